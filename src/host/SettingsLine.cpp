/*
 * Splits at the first colon only, so "a:b:c" gives "b:c".
 */
#include "host/SettingsLine.h"

namespace host {

QString ValueAfterColon(const QString& line) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    return colon < 0 ? line : line.mid(colon + 1);
}

}  // namespace host
