#pragma once

#include <QHash>
#include <QString>

namespace cad::memory {

// Positions in a table by name, without regard to case, found in constant time (drawings
// with tens of thousands of layers open as fast as small ones).
class NameIndex {
public:
    // -1 when the name is not there.
    qsizetype find(const QString& name) const { return positions_.value(name.toCaseFolded(), -1); }
    void add(const QString& name, qsizetype position) { positions_.insert(name.toCaseFolded(), position); }
    void clear() { positions_.clear(); }

private:
    QHash<QString, qsizetype> positions_;
};

}  // namespace cad::memory
