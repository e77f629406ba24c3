#include "platform/cad/MemberTable.h"

#include "platform/cad/Error.h"

#include <limits>

namespace cad::members {

template <>
std::int16_t valueAs<std::int16_t>(const Variant& value) {
    const int number = value.toInt();
    if (number < std::numeric_limits<std::int16_t>::min() || number > std::numeric_limits<std::int16_t>::max())
        fail(ErrorKind::InvalidInput, QStringLiteral("Overflow: %1").arg(number));
    return static_cast<std::int16_t>(number);
}

}  // namespace cad::members
