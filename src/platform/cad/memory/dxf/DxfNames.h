#pragma once

#include <QSet>
#include <QString>

#include <vector>

namespace cad::dxf {

// Names in first-use order, each once without regard to case (as the tables compare them).
// Names known beforehand are never added.
class FoldedNames {
public:
    FoldedNames() = default;
    explicit FoldedNames(QSet<QString> knownFolded) : seen_(std::move(knownFolded)) {}

    // False when the name is empty or already there.
    bool add(const QString& name) {
        if (name.isEmpty()) return false;
        const QString key = name.toCaseFolded();
        if (seen_.contains(key)) return false;
        seen_.insert(key);
        names_.push_back(name);
        return true;
    }
    bool contains(const QString& name) const { return seen_.contains(name.toCaseFolded()); }
    const std::vector<QString>& names() const { return names_; }

private:
    QSet<QString> seen_;
    std::vector<QString> names_;
};

}  // namespace cad::dxf
