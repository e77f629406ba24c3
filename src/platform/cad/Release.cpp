#include "platform/cad/Release.h"

namespace cad {

double releaseNumber(const QString& version) {
    // Leading blanks are skipped as a numeric conversion of the text would; then digits with
    // at most one decimal point.
    int i = 0;
    while (i < version.size() && version.at(i) == QLatin1Char(' ')) ++i;
    const int start = i;
    bool point = false;
    while (i < version.size()) {
        const QChar c = version.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            ++i;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            ++i;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = version.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0.0;
}

}  // namespace cad
