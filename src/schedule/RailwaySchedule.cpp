/*
 * Draws the railway-layout bar schedule from a run's records. RailwayDraw holds the current
 * block's left x, its top y, the next text line, the row count and the weight sums per size.
 * Header starts a block, NextRow advances one row, and Grid draws a block's lines once its rows
 * are known. Blocks hold rowsPerBlock rows and each new block stands 160 units to the right. After
 * the records come a total row and one row for every size with a non-zero sum.
 */
#include "schedule/RailwaySchedule.h"

#include "schedule/UnitWeight.h"

#include "host/BarMarkBubble.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/VbString.h"

#include <cmath>
#include <cstdint>

namespace schedule {

namespace {

// Where one block stands and how far it is filled.
struct RailwayDraw {
    // Holds references only, so a RailwayDraw must not outlive the run and the layout.
    RailwayDraw(ScheduleRun& r, const RailwayLayout& l) : run(r), layout(l) {}

    ScheduleRun& run;
    const RailwayLayout& layout;
    double blockX = 0;
    double y0 = 0;
    double rowY = 0;  // text line of the next row
    int rows = 0;     // rows of the current block
    // The header's lower line is kept so that Grid can repeat it down the block.
    std::shared_ptr<cad::Line> headerLine;
    std::array<float, 7> sums{};  // per size, in kRailwaySizeOrder

    double u() const { return static_cast<double>(run.unit); }
    double h() const { return layout.rowPitch; }
    // x is given in units from blockX; with a unit of 50, xu 143 lies 7150 to the right.
    cad::Point3 At(double xu, double y) const { return {blockX + xu * u(), y, 0}; }

    void Text(const QString& content, double xu, double y, CellAlign align, double height = -1) {
        AddCellText(run, content, At(xu, y), align, height);
    }

    void Header() {
        const std::int16_t frame = run.cell->colour;
        AddColouredLine(At(0, y0), At(143, y0), frame);
        // The header is 1.25 rows tall, 500 for a pitch of 400.
        headerLine = AddColouredLine(At(0, y0 - 1.25 * h()), At(143, y0 - 1.25 * h()), run.bubbleColour);
        const double single = y0 - 0.6 * h();
        // Two-line headings sit at 2/7 and 5/7 of the header's height.
        const double upper = y0 - 1.25 * h() * 2 / 7;
        const double lower = y0 - 1.25 * h() * 5 / 7;
        Text(QStringLiteral("기호"), 6.6, single, CellAlign::Centre);
        Text(QStringLiteral("직 경"), 20.6, upper, CellAlign::Centre);
        Text(QStringLiteral("(mm)"), 20.6, lower, CellAlign::Centre);
        Text(QStringLiteral("길  이"), 38, upper, CellAlign::Centre);
        Text(QStringLiteral("(mm)"), 38, lower, CellAlign::Centre);
        Text(QStringLiteral("갯 수"), 55.6, upper, CellAlign::Centre);
        Text(QStringLiteral("(ea)"), 55.6, lower, CellAlign::Centre);
        Text(QStringLiteral("개당중량"), 75.6, upper, CellAlign::Centre);
        Text(QStringLiteral("(kgf)"), 75.6, lower, CellAlign::Centre);
        Text(QStringLiteral("중 량 계"), 103, upper, CellAlign::Centre);
        Text(QStringLiteral("(kgf)"), 103, lower, CellAlign::Centre);
        Text(QStringLiteral("기  사"), 130.6, single, CellAlign::Centre);
        rows = 0;
        // 1.75h is half a row below the header, which is the middle of the first row.
        rowY = y0 - 1.75 * h();
    }

    void Grid(double yd) {
        const std::int16_t frame = run.cell->colour;
        const std::int16_t inner = run.bubbleColour;
        // Repeats the header's lower line down the block at pitch h, once per row count.
        headerLine->ArrayRectangular(rows, 1, 1, -h(), 0, 0);
        // Half a row above the next text line is the bottom of the last filled row.
        const double yb = rowY + h() / 2;
        AddColouredLine(At(0, yb), At(143, yb), frame)->Update();
        AddColouredLine(At(0, y0), At(0, yb), frame);
        // These three columns stop at yd. At the end yd lies above the total row, so its label has
        // the whole span from 0 to 63.
        for (double x : {13.0, 28.0, 48.0}) AddColouredLine(At(x, y0), At(x, yd), inner);
        for (double x : {63.0, 88.0, 118.0}) AddColouredLine(At(x, y0), At(x, yb), inner);
        AddColouredLine(At(143, y0), At(143, yb), frame)->Update();
        // On the last block column 28 resumes below the total row, dividing the size rows' letter
        // from their sums.
        if (yb != yd) AddColouredLine(At(28, yd - h()), At(28, yb), inner)->Update();
    }

    void NextRow() {
        rowY -= h();
        ++rows;
    }

    void SizeRow(const QString& letter, int size, float sum) {
        Text(letter + QString::number(size), 14, rowY, CellAlign::Centre);
        // Each size's sum is written rounded to a whole number.
        const auto whole = static_cast<std::int64_t>(std::llround(static_cast<double>(sum)));
        Text(host::FormatByPattern(whole, kThousandsPattern), 108, rowY, CellAlign::Right);
        Text(host::FormatByPattern(UnitWeightOf(QString::number(size)), QStringLiteral("0.###kgf/m")), 130.5, rowY,
             CellAlign::Centre);
        NextRow();
    }
};

}  // namespace

float PieceWeight(const QString& diameter, const QString& length) {
    // Unit weight times length in metres, so a 4500 mm bar weighs 4.5 times the unit weight.
    return static_cast<float>(static_cast<double>(UnitWeightOf(diameter)) * host::ParseLeadingNumber(length) / 1000);
}

float RowWeight(float piece, const QString& count) {
    return static_cast<float>(static_cast<double>(piece) * host::ParseLeadingNumber(count));
}

// Rounds to whole kgf through the "#" pattern; the size sums add these rounded row weights.
double RoundedKgf(float weight) { return host::ParseLeadingNumber(host::FormatByPattern(weight, QStringLiteral("#"))); }

bool DrawRailwaySchedule(ScheduleRun& run, const RailwayLayout& layout) {
    // A result of 0 or more stops the draw before anything is added, and false is returned.
    if (SortRefusingDuplicates(run) >= 0) return false;

    RailwayDraw d{run, layout};
    const double x0 = run.origin.x;
    d.blockX = x0;
    d.y0 = run.origin.y;
    const double h = layout.rowPitch;
    const double u = d.u();
    const auto n = static_cast<double>(run.records.size());
    // 85 records with 40 typed rows give 3 blocks; the value only widens the zoom window, by 200
    // units per block.
    const double blocks = std::floor(n / layout.rowsTyped) + 1;
    host::ZoomHostWindow({x0 - 3 * h, d.y0 + 3 * h, 0}, {x0 + 200 * u * blocks, d.y0 - (layout.rowsTyped + 8) * h, 0});

    d.Text(QStringLiteral("철  근  표"), 71.6, d.y0 + 10 * u, CellAlign::Centre, 7 * u);
    d.Text(QStringLiteral("(전체분)"), 141.6, d.y0 + 3 * u, CellAlign::Right);
    d.Header();

    for (const BubbleReading& r : run.records) {
        d.Text(r.Mark, 6.5, d.rowY, CellAlign::Centre);
        d.Text(r.Diameter, 20.5, d.rowY, CellAlign::Centre);
        d.Text(host::FormatByPattern(r.Length, kThousandsPattern), 44, d.rowY, CellAlign::Right);
        d.Text(host::FormatByPattern(r.Count, kThousandsPattern), 60, d.rowY, CellAlign::Right);
        const float piece = PieceWeight(r.Diameter, r.Length);
        d.Text(host::FormatByPattern(piece, QStringLiteral("0.000")), 82, d.rowY, CellAlign::Right);
        const float weight = RowWeight(piece, r.Count);
        d.Text(host::FormatByPattern(weight, kThousandsPattern), 108, d.rowY, CellAlign::Right);
        // "D22" gives "22"; a diameter whose last two characters match no listed size adds to no
        // sum.
        const QString size = host::Right(r.Diameter, 2);
        for (std::size_t s = 0; s < kRailwaySizeOrder.size(); ++s)
            if (size == QString::number(kRailwaySizeOrder[s]))
                d.sums[s] = static_cast<float>(static_cast<double>(d.sums[s]) + RoundedKgf(weight));
        d.NextRow();
        // A full block gets its grid, and the next header starts at the same top y, 160 units to
        // the right.
        if (d.rows == layout.rowsPerBlock) {
            d.Grid(d.rowY + h / 2);
            d.blockX += 160 * u;
            d.Header();
        }
    }

    const double yd = d.rowY + h / 2;
    d.Text(QStringLiteral("합      계"), 31.5, d.rowY, CellAlign::Centre);
    float total = 0;
    // Sums are added from the last size to the first, in single precision.
    for (std::size_t s = kRailwaySizeOrder.size(); s-- > 0;) total += d.sums[s];
    d.Text(host::FormatByPattern(total, kThousandsPattern), 108, d.rowY, CellAlign::Right);
    d.NextRow();

    // All size rows take the first record's diameter letter, or "*" when there are no records.
    const QString letter = run.records.empty() ? QStringLiteral("*") : host::Left(run.records.front().Diameter, 1);
    for (std::size_t s = 0; s < kRailwaySizeOrder.size(); ++s)
        if (d.sums[s] > 0) d.SizeRow(letter, kRailwaySizeOrder[s], d.sums[s]);

    // The final grid uses yd taken above the total row, so the total and size rows share the outer
    // lines only.
    d.Grid(yd);
    return true;
}

}  // namespace schedule
