/*
 * Builds the exception with its message as what() and keeps its kind.
 */
#include "platform/excel/ExcelError.h"

namespace excel {

Error::Error(Kind kind, const QString& message) : std::runtime_error(message.toStdString()), kind_(kind) {}

}  // namespace excel
