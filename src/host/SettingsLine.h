#pragma once

// Settings files keep one value a line, most of them behind a key and a colon
// ("원의반지름:200"). The key is written for the reader of the file, never compared.

#include <QString>

namespace host {

// Everything after the first colon; a line without one is its own value.
QString ValueAfterColon(const QString& line);

}  // namespace host
