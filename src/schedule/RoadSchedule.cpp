/*
 * Draws the road-layout bar schedule. DrawRoadSchedule sorts the run's records, zooms the host
 * window over the expected table, and writes the title and the two texts above it. It then passes
 * each sorted record to a RoadDraw, which holds the drawing position and the running sums. A
 * change of diameter label closes the previous group with a subtotal row. Under the split
 * allowance, the first group below the split value can end the current table and open a new one. A
 * block that fills up is gridded, and the next block starts 200u to its right. Header must run
 * before any row, because it sets rowY, resets rows and creates the headerLine that Grid copies.
 */
#include "schedule/RoadSchedule.h"

#include "schedule/UnitWeight.h"

#include "host/BarMarkBubble.h"
#include "host/HostState.h"
#include "host/NewEntity.h"
#include "host/NumberText.h"
#include "host/VbString.h"

#include <cmath>
#include <utility>

namespace schedule {

namespace {

// Three decimals in tonf. GroupWeight rounds through this pattern, so the value that is summed is
// the value that is written.
const QString kTonf = QStringLiteral("0.000");
// Written in the diameter column in place of a label that repeats the row above.
const QString kDitto = QStringLiteral("\"");

// Drawing state of one table: the current block's top-left corner, the centre y of the next row,
// the rows since the last Header (subtotal and total rows included), and the sums of the current
// group and table.
struct RoadDraw {
    RoadDraw(ScheduleRun& r, const RoadParameters& params) : run(r), p(params) {}

    ScheduleRun& run;
    const RoadParameters& p;
    // Labels whose size is above this value get 6 % and labels below it get 3 %. The first-row
    // remark writes nothing for a size equal to it, but Subtotal applies 1.03 to such a size.
    int split = 0;
    // 0 means a block never breaks, because the test in DrawRoadSchedule skips the modulo.
    int blockSize = 0;
    double blockX = 0;
    double blockY = 0;
    double rowY = 0;
    int rows = 0;
    // Top of the next segment of the 20u column rule. Subtotal ends one segment at its row's top
    // and starts the next at its bottom, so the rule skips the subtotal label.
    double separatorStart = 0;
    QString groupLabel;
    std::int64_t groupLength = 0;
    // Sum of the group weights as they are written. It resets only when a separate table is
    // opened.
    float tableWeight = 0;
    // Summed only under the split allowance, from each subtotal's allowance text read back as a
    // number.
    float tableAllowance = 0;
    // Set once the 3 % remark has been written, so at most one group switches to 3 %.
    bool threePercent = false;
    // The rule under the header, which Grid copies down once per row.
    std::shared_ptr<cad::Line> headerLine;

    double h() const { return p.rowPitch; }
    // Whole multiples of u are formed in single precision, half units in double.
    double U(int k) const { return static_cast<double>(static_cast<float>(k) * run.unit); }
    double U(double k) const { return k * static_cast<double>(run.unit); }
    // dx is measured from the current block's left edge; y is absolute.
    cad::Point3 At(double dx, double y) const { return {blockX + dx, y, 0}; }

    // The default height of -1 makes AddCellText use the run's cell height.
    void Text(const QString& content, double dx, double y, CellAlign align, double height = -1) {
        AddCellText(run, content, At(dx, y), align, height);
    }

    // The header is 1.25h deep. Two-line labels sit at 2/7 and 5/7 of it, and one-line labels sit
    // 0.6h down. The first row's centre is 1.25h + h/2 below the top. For example, with h = 10 the
    // header ends at blockY - 12.5 and the first row is centred at blockY - 17.5.
    void Header() {
        rows = 0;
        separatorStart = blockY;
        AddColouredLine(At(0, blockY), At(U(180), blockY), run.cell->colour);
        headerLine = AddColouredLine(At(0, blockY - 1.25 * h()), At(U(180), blockY - 1.25 * h()), run.bubbleColour);
        const double single = blockY - h() * 1.2 / 2;
        const double upper = blockY - 1.25 * h() * 2 / 7;
        const double lower = blockY - 1.25 * h() * 5 / 7;
        Text(QStringLiteral("번  호"), U(10), single, CellAlign::Centre);
        Text(QStringLiteral("직  경"), U(30), single, CellAlign::Centre);
        Text(QStringLiteral("비  고"), U(167.5), single, CellAlign::Centre);
        Text(QStringLiteral("길  이"), U(52.5), upper, CellAlign::Centre);
        Text(QStringLiteral("갯  수"), U(75), upper, CellAlign::Centre);
        Text(QStringLiteral("총 길 이"), U(97.5), upper, CellAlign::Centre);
        Text(QStringLiteral("단위중량"), U(120), upper, CellAlign::Centre);
        Text(QStringLiteral("총 중 량"), U(142.5), upper, CellAlign::Centre);
        Text(QStringLiteral("(mm)"), U(52.5), lower, CellAlign::Centre);
        Text(QStringLiteral("(ea)"), U(75), lower, CellAlign::Centre);
        Text(QStringLiteral("(mm)"), U(97.5), lower, CellAlign::Centre);
        Text(QStringLiteral("(kgf/m)"), U(120), lower, CellAlign::Centre);
        Text(QStringLiteral("(tonf)"), U(142.5), lower, CellAlign::Centre);
        rowY = blockY - 1.75 * h();
    }

    // Copies the header rule into `rows` rows, each h lower than the last, so every row boundary
    // gets a rule. rowY already points at the next row, so rowY + h/2 is the bottom edge of the
    // last written row. The outer edges use the cell colour and the inner columns use the bubble
    // colour. The 20u column is left to Separator.
    void Grid() {
        headerLine->ArrayRectangular(rows, 1, 1, -h(), 0, 0);
        const double bottom = rowY + h() / 2;
        AddColouredLine(At(0, bottom), At(U(180), bottom), run.cell->colour)->Update();
        AddColouredLine(At(0, blockY), At(0, bottom), run.cell->colour);
        for (int x : {40, 65, 85, 110, 130, 155}) AddColouredLine(At(U(x), blockY), At(U(x), bottom), run.bubbleColour);
        AddColouredLine(At(U(180), blockY), At(U(180), bottom), run.cell->colour)->Update();
    }

    void Separator(double to) { AddColouredLine(At(U(20), separatorStart), At(U(20), to), run.bubbleColour); }

    void NextRow() {
        rowY -= h();
        ++rows;
    }

    // The factor under the general allowance is the typed rate, so "5" gives 1.05. Under the split
    // allowance, with a split diameter of 20 the split value is 19: D22 gives 1.06 and D19 gives
    // 1.03. The allowance text is parsed back before it is summed, so the total matches the
    // written subtotals.
    void Subtotal() {
        Text(QStringLiteral("소     계"), U(20), rowY, CellAlign::Centre);
        Text(host::FormatByPattern(groupLength, kThousandsPattern), U(108), rowY, CellAlign::Right);
        Text(host::FormatByPattern(UnitWeightOf(groupLabel), kTonf), U(128), rowY, CellAlign::Right);
        const float weight = GroupWeight(groupLabel, groupLength);
        Text(host::FormatByPattern(weight, kTonf), U(153), rowY, CellAlign::Right);
        double factor = 0;
        if (p.generalAllowance)
            factor = host::ParseLeadingNumber(p.allowanceRate) / 100 + 1;
        else
            factor = LabelSize(groupLabel) > split ? 1.06 : 1.03;
        const QString allowance = host::FormatByPattern(static_cast<double>(weight) * factor, kTonf);
        Text(allowance, U(178), rowY, CellAlign::Right);
        Separator(rowY + h() / 2);
        separatorStart = rowY - h() / 2;
        tableWeight += weight;
        if (!p.generalAllowance)
            tableAllowance =
                static_cast<float>(static_cast<double>(tableAllowance) + host::ParseLeadingNumber(allowance));
        groupLength = 0;
        NextRow();
    }

    // The total row, the block closed under it and the "T" marks; returns the marks' y.
    double Total() {
        Text(QStringLiteral("합     계"), U(20), rowY, CellAlign::Centre);
        Text(host::FormatByPattern(tableWeight, kTonf), U(153), rowY, CellAlign::Right);
        const double allowance = p.generalAllowance ? static_cast<double>(tableWeight) *
                                                          (host::ParseLeadingNumber(p.allowanceRate) / 100 + 1)
                                                    : static_cast<double>(tableAllowance);
        Text(host::FormatByPattern(allowance, kTonf), U(178), rowY, CellAlign::Right);
        // The T marks sit half a cell height above the total row's centre. The caller uses this y
        // to place the next table 2h below it.
        const double marksY = rowY + static_cast<double>(run.cellHeight) / 2;
        // Same step as NextRow. It must come before Grid so that the total row falls inside the
        // grid.
        ++rows;
        rowY -= h();
        Grid();
        const double markHeight = 0.7 * static_cast<double>(run.cellHeight);
        Text(QStringLiteral("T"), U(145.5), marksY, CellAlign::Centre, markHeight);
        Text(QStringLiteral("T"), U(170.5), marksY, CellAlign::Centre, markHeight);
        return marksY;
    }

    void Row(const BubbleReading& r, bool ditto) {
        Text(r.Mark, U(10), rowY, CellAlign::Centre);
        Text(ditto ? kDitto : r.Diameter, U(30), rowY, CellAlign::Centre);
        Text(host::FormatByPattern(r.Length, kThousandsPattern), U(63), rowY, CellAlign::Right);
        Text(host::FormatByPattern(r.Count, kThousandsPattern), U(83), rowY, CellAlign::Right);
        // Added to the group, which Subtotal turns into tonf and then resets.
        const std::int64_t total = RowTotal(r.Length, r.Count);
        groupLength += total;
        Text(host::FormatByPattern(total, kThousandsPattern), U(108), rowY, CellAlign::Right);
        NextRow();
    }
};

// Neighbour exchanges, pass after pass; equal marks stop it when the variant refuses them.
bool SortRoadRows(ScheduleRun& run, const RoadVariant& variant) {
    std::vector<BubbleReading>& r = run.records;
    for (std::size_t m = r.size(); m > 0; --m) {
        for (std::size_t i = 0; i + 1 < m; ++i) {
            // Only neighbours are compared as they stand. On refusal the records are left partly
            // sorted and nothing is drawn.
            if (variant.refusesDuplicates && r[i].Mark == r[i + 1].Mark) {
                MarkDuplicateBubbles(run, r[i], r[i + 1]);
                ShowDuplicateMessage(r[i].Mark);
                return false;
            }
            if (RoadRowBefore(r[i + 1], r[i])) std::swap(r[i], r[i + 1]);
        }
    }
    return true;
}

}  // namespace

RoadParameters RoadParametersOf(const ScheduleParameters& p) {
    return {p.generalAllowance,
            p.allowanceRate,
            host::ParseLeadingNumber(p.splitDiameter),
            p.separateTables,
            host::ParseLeadingNumber(p.rowPitch),
            host::ParseLeadingNumber(p.rowsPerBlock),
            p.gradeText,
            p.quantityText};
}

// For example, 20 gives 19, and 20.5 gives 19.5, which rounds half to even to 20.
int SplitValue(double splitDiameter) { return host::RoundHalfEven<std::int16_t>(splitDiameter - 1); }

double LabelSize(const QString& label) { return host::ParseLeadingNumber(host::Right(label, 2)); }

bool RoadRowBefore(const BubbleReading& a, const BubbleReading& b) {
    // This compares the label text, not the size, so "D9" sorts before "D13" because '9' is
    // greater than '1'.
    const int byLabel = QString::compare(a.Diameter, b.Diameter, Qt::CaseSensitive);
    if (byLabel != 0) return byLabel > 0;
    return MarkLess(a.Mark, b.Mark);
}

std::int64_t RowTotal(const QString& length, const QString& count) {
    // For example, 1250 mm × 3 gives 3750. A product of 1250.5 rounds to 1250.
    const double product = host::ParseLeadingNumber(length) * host::ParseLeadingNumber(count);
    return static_cast<std::int64_t>(host::RoundHalfEven<double>(product));
}

float GroupWeight(const QString& label, std::int64_t groupLength) {
    // kgf/m × mm / 1 000 000 gives tonf. For example, 3.04 × 12000 gives 0.03648, which is written
    // and summed as 0.036.
    const double weight = static_cast<double>(UnitWeightOf(label)) * static_cast<double>(groupLength) / 1000000.0;
    return static_cast<float>(host::ParseLeadingNumber(host::FormatByPattern(weight, kTonf)));
}

bool DrawRoadSchedule(ScheduleRun& run, const RoadParameters& p, const RoadVariant& variant) {
    if (!SortRoadRows(run, variant)) return false;

    RoadDraw d{run, p};
    d.split = SplitValue(p.splitDiameter);
    d.blockSize = RowsPerBlock(p.rowsTyped);
    const double h = p.rowPitch;
    const double x0 = run.origin.x;
    const double y0 = run.origin.y;
    const auto n = static_cast<double>(run.records.size());
    const double ratio = n / p.rowsTyped;
    // For example, 45 records with 20 typed rows gives 2.25, which becomes 2 + 1 = 3 blocks, and
    // the zoom then spans 3 × 200u.
    const double blocks = (variant.roundedZoom ? host::RoundHalfEven<double>(ratio) : std::floor(ratio)) + 1;
    host::ZoomHostWindow({x0 - 3 * h, y0 + 3 * h, 0}, {x0 + blocks * d.U(200), y0 - (p.rowsTyped + 8) * h, 0});

    d.blockX = x0;
    d.blockY = y0;
    d.Text(QStringLiteral("철 근 집 계 표"), d.U(90), y0 + d.U(15), CellAlign::Centre,
           7 * static_cast<double>(run.unit));
    auto space = host::Doc().ModelSpace();
    host::Finished(space->AddText(p.gradeText, d.At(0, y0 + d.U(2)), static_cast<double>(run.cellHeight)),
                   [&](cad::Text& grade) { grade.setColor(run.cell->colour); });
    host::Finished(space->AddText(p.quantityText, d.At(d.U(180), y0 + d.U(2)), static_cast<double>(run.cellHeight)),
                   [&](cad::Text& quantity) {
                       quantity.setHorizontalAlignment(cad::HorizontalRight);
                       // The point is set again after the right alignment, because a right-aligned
                       // text sits at its alignment point.
                       quantity.setTextAlignmentPoint(d.At(d.U(180), y0 + d.U(2)));
                       quantity.setColor(run.cell->colour);
                   });
    d.Header();

    const QString kAdd3 = QStringLiteral("ADD 3%");
    bool first = true;
    for (const BubbleReading& r : run.records) {
        bool ditto = false;
        // The first record opens the first group, and its remark goes on the first row.
        if (first) {
            first = false;
            d.groupLabel = r.Diameter;
            d.groupLength = 0;
            QString remark;
            if (p.generalAllowance) {
                remark = QStringLiteral("ADD ") + p.allowanceRate + QStringLiteral("%");
            } else if (LabelSize(r.Diameter) > d.split) {
                remark = QStringLiteral("ADD 6%");
            } else if (LabelSize(r.Diameter) < d.split) {
                remark = kAdd3;
                d.threePercent = true;
            }
            d.Text(remark, d.U(167), d.rowY, CellAlign::Centre);
        } else if (r.Diameter == d.groupLabel) {
            ditto = true;
        } else {
            d.Subtotal();
            d.groupLabel = r.Diameter;
            // Happens only under the split allowance, once, and for the first group whose size is
            // below the split. With separate tables, the first table is closed and its sums are
            // reset, and the new table starts 2h below the T marks at the same x.
            if (!p.generalAllowance && !d.threePercent && LabelSize(r.Diameter) < d.split) {
                if (p.separateTables) {
                    const double marksY = d.Total();
                    d.tableWeight = 0;
                    d.tableAllowance = 0;
                    d.blockY = marksY - 2 * h;
                    d.Header();
                }
                d.Text(kAdd3, d.U(167), d.rowY, CellAlign::Centre);
                d.threePercent = true;
            }
        }
        d.Row(r, ditto);
        // rows counts subtotal rows too. After the break, the new block keeps blockY and the same
        // running sums.
        if (d.blockSize != 0 && d.rows % d.blockSize == 0) {
            d.Grid();
            d.Separator(d.rowY + h / 2);
            d.blockX += d.U(200);
            d.Header();
        }
    }

    // The last group and the table are closed only here.
    d.Subtotal();
    d.Total();
    return true;
}

}  // namespace schedule
