#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Value types of the desktop's window and system calls. Handles are 32-bit numbers as the
// tools store and show them (in decimal); 0 is "no window".
namespace desktop {

using Handle = std::uint32_t;
inline constexpr Handle NoWindow = 0;

enum class ShowState : int { Normal = 1, Minimised = 2, Maximised = 3 };

// Pixels, screen coordinates; right and bottom are exclusive edges.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// The show state and the normal (restored) rectangle, which is kept while the window is
// minimised or maximised.
struct WindowPlacement {
    ShowState showCmd = ShowState::Normal;
    Rect normalPosition;
    bool operator==(const WindowPlacement&) const = default;
};

// Where SetWindowPos puts a window in the Z order: the topmost band, the top of the ordinary
// windows (leaving the topmost band), or just raised within its band.
enum class ZOrder { Topmost, NotTopmost, Top };

// The tools' flag: -1 topmost, 0 not topmost, anything else raise only.
ZOrder zOrderFromFlag(int flag);

// How a started program shows its first window.
enum class StartStyle { NormalFocus, MinimisedFocus };

enum class StartResult { Started, FileMissing, Failed };

// Memory figures in bytes, 64-bit so that machines with more than 4 GB report truly.
struct MemoryStatus {
    std::uint32_t memoryLoad = 0;  // percent in use
    std::uint64_t totalPhys = 0;
    std::uint64_t availPhys = 0;
    std::uint64_t totalPageFile = 0;
    std::uint64_t availPageFile = 0;
    std::uint64_t totalVirtual = 0;
    std::uint64_t availVirtual = 0;
    bool operator==(const MemoryStatus&) const = default;
};

// Key codes the palette watches (virtual-key numbering; 48-57 digits, 65-90 letters,
// 96-105 the numeric keypad's digits).
namespace vk {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
}  // namespace vk

// The state GetKeyState reports: the high bit while the key is down.
inline constexpr std::uint16_t KeyDownBit = 0x8000;

}  // namespace desktop
