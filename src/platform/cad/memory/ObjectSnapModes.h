#pragma once

#include <QString>

#include <optional>

namespace cad::memory {

// The bits of OSMODE, the running object snaps.
inline constexpr int kSnapEnd = 1;
inline constexpr int kSnapMiddle = 2;
inline constexpr int kSnapCenter = 4;
inline constexpr int kSnapNode = 8;
inline constexpr int kSnapQuadrant = 16;
inline constexpr int kSnapIntersection = 32;
inline constexpr int kSnapInsertion = 64;
inline constexpr int kSnapPerpendicular = 128;
inline constexpr int kSnapTangent = 256;
inline constexpr int kSnapNearest = 512;
inline constexpr int kSnapApparent = 2048;
inline constexpr int kSnapExtension = 4096;
inline constexpr int kSnapParallel = 8192;
// While this bit is set the running snaps are off (F3); the modes stay as they were.
inline constexpr int kSnapSuspended = 16384;
// A new drawing snaps to ends, centres, intersections and extensions.
inline constexpr int kDefaultOsmode = kSnapEnd | kSnapCenter | kSnapIntersection | kSnapExtension;

// The modes a one-off override typed at a point prompt asks for ("END", "mid", "NON" ...):
// 0 for NON (no snap for the next pick), nullopt when the text is no override.
std::optional<int> snapOverride(const QString& typed);

// A list of mode names as typed to OSNAP ("END,MID,CEN", "NONE"): the OSMODE bits, or
// nullopt when a name is unknown (`unknown` then holds it).
std::optional<int> parseSnapModes(const QString& list, QString* unknown = nullptr);

// The modes set, as the command line names them ("End,Cen,Int,Ext"; "None" when none).
QString describeSnapModes(int osmode);

}  // namespace cad::memory
