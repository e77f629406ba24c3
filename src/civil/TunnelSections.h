#pragma once

// Families of three-centred tunnel sections: per crown radius Ro one section (radial lines,
// crown and outer crown arcs, a label), with one pair of side arcs per inner radius R1 and
// per outer radius R2 of their ranges. Sections stand side by side, 3 x the largest crown
// radius apart.

#include "platform/cad/Point3.h"

#include <QString>

#include <array>
#include <variant>
#include <vector>

namespace civil {

// π as the tunnel tool writes it.
inline constexpr double TunnelPi = 3.141592;

// A radius box: one value, or from~to.
struct RadiusRange {
    double from = 0;
    double to = 0;
    bool ranged = false;
};
RadiusRange ReadRadiusRange(const QString& text);

struct TunnelInputs {
    QString thickness = QStringLiteral("300");
    QString angle = QStringLiteral("120");
    QString radii[3] = {QStringLiteral("6000~6500"), QStringLiteral("4000~5000"), QStringLiteral("5000~5500")};
    QString steps[3] = {QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")};
};

struct TunnelArc {
    cad::Point3 center;
    double radius = 0;
    double startDegrees = 0;
    double endDegrees = 0;
    int color = 7;
    bool operator==(const TunnelArc&) const = default;
};

struct TunnelLine {
    cad::Point3 from;
    cad::Point3 to;
    int color = 1;
    bool operator==(const TunnelLine&) const = default;
};

struct TunnelSection {
    cad::Point3 center;
    int crownRadius = 0;
    QString label;  // "R=6000", hung centred below the centre
    double labelHeight = 0;
    cad::Point3 zoomFrom;  // the zoom window before the section is drawn
    cad::Point3 zoomTo;
    std::vector<TunnelLine> lines;
    std::vector<TunnelArc> arcs;
};

struct TunnelPlan {
    std::vector<TunnelSection> sections;
    cad::Point3 closingZoomFrom;
    cad::Point3 closingZoomTo;
};

// An input the tool refuses, with the box to show.
struct TunnelInputError {
    QString text;
    QString title;
};

// Whether the tool runs at all: thickness x the first value of each radius box > 0.
bool TunnelInputsUsable(const TunnelInputs& inputs);
// The crown angle, 120 for a value of 0 or less.
double TunnelAngle(const QString& angleText);

// The ranges as whole numbers with their steps; an error for a range whose step is below 1,
// for values outside the 16-bit range, for radii below 1 and for a crown range that yields
// no radius.
struct WholeRange {
    int from = 0;
    int to = 0;
    int step = 1;
    std::vector<int> Values() const;
};
std::variant<std::array<WholeRange, 3>, TunnelInputError> TunnelRanges(const TunnelInputs& inputs);

// The sections for a picked point.
TunnelPlan PlanTunnel(const std::array<WholeRange, 3>& ranges, double thickness, double angle,
                      const cad::Point3& picked);

}  // namespace civil
