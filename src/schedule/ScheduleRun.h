#pragma once

// What the schedule's runs share: the window's values as a run reads them, the state of
// one run (records, layout unit, origin, cell text), and the routines every table uses to
// place its texts and to flag a duplicated bar mark.

#include "platform/cad/Cad.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace schedule {

// The schedule window's values, read from its controls when a run starts (the window is
// hidden while it works, so they cannot change under it).
struct ScheduleParameters {
    bool railway = true;           // Opt철도, else the road layout
    bool generalAllowance = true;  // Opt일반할증, else split by diameter
    QString allowanceRate{};       // Txt할증, percent
    QString splitDiameter{};       // Txt직경, mm
    bool separateTables = false;   // Chk표를각각
    QString radius{};              // Txt원의반지름
    QString rowPitch{};            // Txt칸높이
    QString rowsPerBlock{};        // Txt줄갯수
    QString gradeText{};           // Txt철근규격
    QString quantityText{};        // Txt철근분량
};

// One read bubble; "*" means not found. The circle is found again by its handle.
struct BubbleReading {
    QString Mark = QStringLiteral("*");
    QString Diameter = QStringLiteral("*");
    QString Length = QStringLiteral("*");
    QString Count = QStringLiteral("*");
    QString Handle;
    bool operator==(const BubbleReading&) const = default;
};

// Colour and style of the table texts. They belong to the schedule window: a run that reads
// no mark text keeps those of the window's previous run.
struct CellTextStyle {
    std::int16_t colour = 0;
    QString style;
};

struct ScheduleRun {
    double radius = 0;                   // R
    float unit = 0;                      // u: R / 4, or row pitch / 8 in the converter
    cad::Point3 origin;                  // top left of the first table block
    std::vector<BubbleReading> records;  // in the order of the picked set until a drawer sorts them
    float cellHeight = 0;                // of the first mark text read in this run
    CellTextStyle* cell = nullptr;       // the window's
    std::int16_t bubbleColour = 0;       // of the first picked bubble
    cad::Point3 cellPoint;               // where the next table text goes
};

// The text values read as numbers, as every run reads its boxes.
struct RunNumbers {
    double radius = 0;
    double rowPitch = 0;
    double rowsPerBlock = 0;  // as typed, not rounded
    double splitDiameter = 0;
};
RunNumbers NumbersOf(const ScheduleParameters& p);

// The whole rows of one table block: the typed value rounded half to even. 0 when it rounds
// to nothing or is out of range: no block could ever break, so a run refuses it. A negative
// value never breaks a block either, but passes as the product rule lets it.
int RowsPerBlock(double typed);

// A colour with ByLayer (256) replaced by the colour of the entity's layer.
std::int16_t ResolvedColour(const cad::EntityPtr& entity);

// The run's cell text taken from a text: its height, its style and its resolved colour.
void TakeCellText(ScheduleRun& run, const cad::EntityPtr& text);

// Lengths, counts and weights in whole numbers with thousands grouped.
inline const QString kThousandsPattern = QStringLiteral("#,###");

// Horizontal alignments of PlaceCellText.
enum class CellAlign : std::int16_t { Left = 0, Centre = 1, Right = 2 };

// Aligns a text just added at the run's cell point to that point (vertically middle) and
// gives it the cell text's style and colour; then updates it.
void PlaceCellText(const ScheduleRun& run, const std::shared_ptr<cad::Text>& text, CellAlign align);

// Adds `content` at the cell point with the cell text height and places it.
std::shared_ptr<cad::Text> AddCellText(ScheduleRun& run, const QString& content, const cad::Point3& at, CellAlign align,
                                       double height = -1);

// A line of model space in a colour.
std::shared_ptr<cad::Line> AddColouredLine(const cad::Point3& from, const cad::Point3& to, std::int16_t colour);

// Marks the two bubbles of a duplicated bar mark with the check-mark block (defined first)
// at the top of each circle, scaled u / 3.
void MarkDuplicateBubbles(const ScheduleRun& run, const BubbleReading& first, const BubbleReading& second);

// The duplicate message naming the mark; the user closes it with OK.
void ShowDuplicateMessage(const QString& mark);

// Text order of the sorts and duplicate tests: UTF-16 code units, case counts.
bool MarkLess(const QString& a, const QString& b);

// Sorts the records by mark with neighbour exchanges, pass after pass; stops at the first
// pair of equal marks met and returns its first position (from 0), which has then been
// marked and reported. -1 when the marks are all different (the records are then sorted).
int SortRefusingDuplicates(ScheduleRun& run);

// The selection sets of a run, deleted at its start and in its clean-up.
inline const QString kBubbleSet = QStringLiteral("철근표_TEMP");
inline const QString kMarkSet = QStringLiteral("철근표_TEMP1");
inline const QString kDetailSet = QStringLiteral("철근표_TEMP2");
inline const QString kUnderlineSet = QStringLiteral("밑줄");

}  // namespace schedule
