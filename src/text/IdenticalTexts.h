#pragma once

// How often each distinct text occurs, in the order in which each was first met. Texts are
// compared exactly: letter case and blanks count.

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace text {

struct TextCount {
    QString text;
    std::int64_t count = 0;
};

class IdenticalTexts {
public:
    void Add(const QString& text);
    const std::vector<TextCount>& Entries() const { return entries_; }

private:
    std::vector<TextCount> entries_;
    QHash<QString, std::size_t> index_;
};

}  // namespace text
