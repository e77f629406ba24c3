#include "platform/cad/memory/ObjectSnapModes.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace cad::memory {

namespace {

struct SnapName {
    const char* full;   // typed as its first three letters or more ("END", "ENDP", "ENDPOINT")
    const char* shown;  // how the command line lists it
    int bit;
};

// In OSMODE's bit order, which is the order the command line lists them in.
constexpr std::array<SnapName, 13> kSnapNames{{{"ENDPOINT", "End", kSnapEnd},
                                               {"MIDPOINT", "Mid", kSnapMiddle},
                                               {"CENTER", "Cen", kSnapCenter},
                                               {"NODE", "Nod", kSnapNode},
                                               {"QUADRANT", "Qua", kSnapQuadrant},
                                               {"INTERSECTION", "Int", kSnapIntersection},
                                               {"INSERTION", "Ins", kSnapInsertion},
                                               {"PERPENDICULAR", "Per", kSnapPerpendicular},
                                               {"TANGENT", "Tan", kSnapTangent},
                                               {"NEAREST", "Nea", kSnapNearest},
                                               {"APPINT", "App", kSnapApparent},
                                               {"EXTENSION", "Ext", kSnapExtension},
                                               {"PARALLEL", "Par", kSnapParallel}}};

// Modes a single pick can be told to use: the ones the host finds points for.
constexpr int kOverrideModes = kSnapEnd | kSnapMiddle | kSnapCenter | kSnapNode | kSnapQuadrant |
                               kSnapIntersection | kSnapInsertion | kSnapPerpendicular | kSnapNearest;

// The bit a typed name stands for (three letters or more of the mode's name, as "END" or
// "ENDP"), 0 for NON/NONE/OFF, nullopt when it names no mode.
std::optional<int> modeOf(const QString& typed) {
    QString name = typed.trimmed().toUpper();
    while (name.startsWith(QLatin1Char('_')) || name.startsWith(QLatin1Char('\''))) name.remove(0, 1);
    if (name.size() < 3) return std::nullopt;
    if (name == QLatin1String("OFF") || QStringLiteral("NONE").startsWith(name)) return 0;
    for (const SnapName& n : kSnapNames) {
        if (QLatin1String(n.full).startsWith(name)) return n.bit;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> snapOverride(const QString& typed) {
    const std::optional<int> mode = modeOf(typed);
    if (!mode || (*mode != 0 && (*mode & kOverrideModes) == 0)) return std::nullopt;
    return mode;
}

std::optional<int> parseSnapModes(const QString& list, QString* unknown) {
    int bits = 0;
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& name : list.split(separators, Qt::SkipEmptyParts)) {
        const std::optional<int> mode = modeOf(name);
        if (!mode) {
            if (unknown) *unknown = name;
            return std::nullopt;
        }
        // NONE clears what came before it.
        bits = *mode == 0 ? 0 : bits | *mode;
    }
    return bits;
}

QString describeSnapModes(int osmode) {
    QStringList names;
    for (const SnapName& n : kSnapNames)
        if (osmode & n.bit) names << QLatin1String(n.shown);
    return names.isEmpty() ? QStringLiteral("None") : names.join(QLatin1Char(','));
}

}  // namespace cad::memory
