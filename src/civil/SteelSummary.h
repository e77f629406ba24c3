#pragma once

// The steel schedule summed four ways: plate weights by thickness and material, section
// weights by size text, stud and bolt counts by size and length, and weights by division; with
// the total steel weight and the painted area of the plates. The tables come out as the
// summary window's grids show them: data rows, then the "TOTAL" row (none for studs and
// bolts), every cell a text.

#include "civil/ScheduleCells.h"

#include <QString>

#include <vector>

namespace civil {

// Rows of cells below a grid's header row.
using SummaryRows = std::vector<std::vector<QString>>;

struct SteelSummary {
    SummaryRows plates;          // thickness, material, weight; then TOTAL
    SummaryRows sections;        // sizeText, weight; then TOTAL
    SummaryRows fasteners;       // kind, size and length, quantity, material
    SummaryRows divisions;       // division, weight; then TOTAL
    QString totalWeightCaption;  // "전체강중량   " ... " (kg)"
    QString paintAreaCaption;    // ... " (m²)"
};

// The ditto marks of plate and bolt rows resolve to the latest material seen, kept by the
// editor window from one summary to the next.
struct RememberedMaterials {
    QString LastPlateMaterial;
    QString LastBoltMaterial;
};

SteelSummary BuildSteelSummary(const ScheduleCells& cells, RememberedMaterials& remembered);

// The paint area of the plate rows of a summary (both faces, square metres), from the
// rounded weight and thickness; plates of no thickness are left out.
float PlatePaintArea(const SummaryRows& plates);

}  // namespace civil
