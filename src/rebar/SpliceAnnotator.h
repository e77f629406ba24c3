#pragma once

// The lap splice annotator: from the picked texts of one bar detail (diameter label, length,
// count, and the joint and total length texts when they exist) it works out how many lap
// joints a bar of that length needs when it is made from stock bars, and writes the joint
// text "J=" (joints "x" lap length) and the total length text "L'=" (length plus all laps),
// rewriting the picked ones or adding new ones. It is the OK action of the lap splice window,
// whose lap table, stock length and text offsets it reads.

#include "platform/cad/Point3.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace forms {
class ToolForm;
}

namespace rebar {

class Frm철근이음;

// What one picked text is to the annotator.
enum class DetailKind {
    PassedOver,   // too short, a range ("~"), or nothing the annotator reads
    Joint,        // "J=..."
    TotalLength,  // "L'..."
    Count,        // "N=..."
    Diameter,     // exactly "D13" ... "H32"
    Value,        // "...=" followed by a number: a length candidate
};

struct DetailText {
    DetailKind kind = DetailKind::PassedOver;
    QString size;           // Diameter: the bar size, "13" ... "32"
    float millimetres = 0;  // Value: the number, in millimetres
    bool metres = false;    // Value: written in metres (a decimal point or a fractional part)
};

// Classifies a text by its content as the host returns it (blanks around it are ignored).
// The part after "=" of a value must be a number as a whole ("1,200" and " 5200 " are);
// a text whose part after "=" is no number ("H=", "L=5200mm") is passed over.
DetailText ReadDetailText(const QString& textString);

// Joints of a bar of `length` mm made from stock bars of `stock` m with laps of `lap` mm:
// one per full stock length, and one more when the laps themselves push the bar past the
// next stock length. Throws host::NumberError (Overflow) when the joints or their total lap
// do not fit 16 bits.
std::int16_t JointCount(float length, double stock, std::int16_t lap);

// The texts written: in metres with three decimals when the drawing writes metres
// ("L'=22.710", "J=2x680", "J=1x1.590"), else in millimetres with thousands grouping
// ("L'=13,180", "J=2x1,120").
QString TotalLengthText(float totalLength, bool metres);
QString JointText(std::int16_t joints, std::int16_t lap, bool metres);

// What the action reads from its window.
struct SpliceRequest {
    QString stockLength;                      // Txt제작길이, metres
    QString lx, ly;                           // TxtLx, TxtLy: the total length text's offset
    QString jx, jy;                           // TxtJx, TxtJy: the joint text's offset
    std::function<QString(int size)> lapBox;  // the lap box of a bar size in the chosen position
};

// The action. Nothing at all happens when the stock length is below 8 m. Otherwise the
// window is hidden, the user picks texts and the joint and total length texts are written;
// the run always ends with `close` (the window writes its settings and closes), also after
// a cancelled pick or a failure. Returns whether the run got past the stock length check.
bool AnnotateSplice(forms::ToolForm& window, const SpliceRequest& request, const std::function<void()>& close);

// The lap splice window's OK action (its Cmd확인_Click): the request read from the window,
// and the window's Cancel (settings written, window unloaded, host to the front) as its end.
bool RunSpliceAnnotator(Frm철근이음& window);

}  // namespace rebar
