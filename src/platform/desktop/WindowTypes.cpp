/*
 * Maps the tools' integer Z-order flag to a ZOrder: -1 topmost, 0 not topmost, else raise.
 */
#include "platform/desktop/WindowTypes.h"

namespace desktop {

ZOrder zOrderFromFlag(int flag) {
    if (flag == -1) return ZOrder::Topmost;
    if (flag == 0) return ZOrder::NotTopmost;
    return ZOrder::Top;
}

}  // namespace desktop
