#include "host/JoinedText.h"

#include <cstring>

namespace host {

QString JoinedText(std::initializer_list<QStringView> parts) {
    qsizetype size = 0;
    for (const QStringView part : parts) size += part.size();
    QString out(size, Qt::Uninitialized);
    if (size == 0) return out;
    QChar* at = out.data();
    for (const QStringView part : parts) {
        // A null part has no letters to copy from.
        if (part.isEmpty()) continue;
        std::memcpy(at, part.data(), part.size() * sizeof(QChar));
        at += part.size();
    }
    return out;
}

}  // namespace host
