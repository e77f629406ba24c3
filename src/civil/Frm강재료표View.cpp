#include "civil/Frm강재료표View.h"

#include "forms/HandlerGuard.h"
#include "host/NumberText.h"
#include "platform/ui/FlexGrid.h"

#include <QLabel>
#include <QPushButton>

#include <vector>

namespace civil {

namespace {

struct Column {
    const char* header;
    double width;
    int alignment;
};

constexpr int C = ui::FlexGrid::AlignCenterCenter;
constexpr int Rt = ui::FlexGrid::AlignRightCenter;

const std::vector<Column> kPlateColumns = {{"두  께", 1100, C}, {"재  질", 1100, C}, {"중량 (kg)", 1100, Rt}};
const std::vector<Column> kSectionColumns = {{"규    격", 2200, C}, {"중량 (kg)", 1100, Rt}};
const std::vector<Column> kFastenerColumns = {
    {"구  분", 900, C}, {"규  격", 900, C}, {"수량", 750, Rt}, {"비고", 750, C}};
const std::vector<Column> kDivisionColumns = {{"구    분", 2200, C}, {"중량 (kg)", 1100, Rt}};

// Grid width: its columns, the row headers' absence and room for a scroll bar.
double GridWidth(const std::vector<Column>& columns) {
    double width = 0;
    for (const Column& c : columns) width += c.width;
    return width + 330;
}

ui::FlexGrid* MakeGrid(QWidget* parent, const QString& name, const QRectF& place) {
    auto* grid = new ui::FlexGrid(parent);
    grid->setObjectName(name);
    grid->setFixedCols(0);
    grid->setLeft(place.left());
    grid->setTop(place.top());
    grid->setWidth(place.width());
    grid->setHeight(place.height());
    return grid;
}

QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& caption, const QRectF& place) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    forms::ToolForm::Place(label, place);
    return label;
}

void SetUp(ui::FlexGrid& grid, const std::vector<Column>& columns) {
    grid.setCols(static_cast<int>(columns.size()));
    grid.setRows(2);
    grid.Clear();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const Column& column = columns[static_cast<std::size_t>(c)];
        grid.setTextMatrix(0, c, QString::fromUtf8(column.header));
        grid.setColAlignmentFixed(c, C);
        grid.setColWidth(c, column.width);
        grid.setColAlignment(c, column.alignment);
    }
}

void Put(ui::FlexGrid& grid, const SummaryRows& rows) {
    grid.setRows(static_cast<int>(rows.size()) + 2);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()) && c < grid.Cols(); ++c)
            grid.setTextMatrix(r + 1, c, row[static_cast<std::size_t>(c)]);
    }
}

}  // namespace

Frm강재료표View::Frm강재료표View() : forms::ToolForm(QStringLiteral("Frm강재료표View")) {
    setCaption(QStringLiteral("View"));
    const double left = 120;
    const double right = left + GridWidth(kSectionColumns) + 240;
    const double gridHeight = 2400;
    const double lower = 300 + gridHeight + 420;

    LblPlate = MakeCaption(this, QStringLiteral("LblPlate"), QStringLiteral("PLATE"), {left, 60, 3000, 255});
    Grid = MakeGrid(this, QStringLiteral("Grid"), {left, 330, GridWidth(kPlateColumns), gridHeight});
    Lbl형강 = MakeCaption(this, QStringLiteral("Lbl형강"), QStringLiteral("형강 (SS400)"), {right, 60, 3000, 255});
    Grid형강 = MakeGrid(this, QStringLiteral("Grid형강"), {right, 330, GridWidth(kSectionColumns), gridHeight});
    Lbl볼트 = MakeCaption(this, QStringLiteral("Lbl볼트"), QStringLiteral("STUD && BOLT"), {left, lower, 3000, 255});
    Lbl볼트->setTextFormat(Qt::PlainText);
    Lbl볼트->setText(QStringLiteral("STUD & BOLT"));
    Grid볼트 = MakeGrid(this, QStringLiteral("Grid볼트"), {left, lower + 270, GridWidth(kFastenerColumns), gridHeight});
    Lbl구분 =
        MakeCaption(this, QStringLiteral("Lbl구분"), QStringLiteral("구분별 중량집계"), {right, lower, 3000, 255});
    Grid구분 =
        MakeGrid(this, QStringLiteral("Grid구분"), {right, lower + 270, GridWidth(kDivisionColumns), gridHeight});

    const double bottom = lower + 270 + gridHeight + 180;
    Lbl전체강중량 =
        MakeCaption(this, QStringLiteral("Lbl전체강중량"), QStringLiteral("강전체중량"), {left, bottom, 4000, 255});
    Lbl도장면적 = MakeCaption(this, QStringLiteral("Lbl도장면적"), QStringLiteral("PLATE 도장면적"),
                              {left, bottom + 330, 1500, 255});
    Lbl도장합계 = MakeCaption(this, QStringLiteral("Lbl도장합계"), QStringLiteral("도장합계값"),
                              {left + 1560, bottom + 330, 2400, 255});
    const double rightEdge = right + GridWidth(kSectionColumns);
    CmdOK = MakeButton(QStringLiteral("CmdOK"), QStringLiteral("OK"), {rightEdge - 1200, bottom, 1200, 450},
                       [this] { CmdOK_Click(); });
    setWidth(rightEdge + 240);
    setHeight(bottom + 450 + 600);
}

void Frm강재료표View::Form_Load() {
    SetUp(*Grid, kPlateColumns);
    SetUp(*Grid형강, kSectionColumns);
    SetUp(*Grid볼트, kFastenerColumns);
    SetUp(*Grid구분, kDivisionColumns);
}

void Frm강재료표View::CmdOK_Click() { hide(); }

void Frm강재료표View::Fill(const SteelSummary& summary) {
    Put(*Grid, summary.plates);
    Put(*Grid형강, summary.sections);
    Put(*Grid볼트, summary.fasteners);
    Put(*Grid구분, summary.divisions);
    // The TOTAL rows end the other grids; their empty row goes.
    for (ui::FlexGrid* grid : {Grid, Grid형강, Grid구분}) grid->setRows(grid->Rows() - 1);
    Lbl전체강중량->setText(summary.totalWeightCaption);
}

SummaryRows Frm강재료표View::PlateRows() const {
    SummaryRows rows;
    for (int r = 1; r < Grid->Rows(); ++r) {
        std::vector<QString> row;
        for (int c = 0; c < Grid->Cols(); ++c) row.push_back(Grid->TextMatrix(r, c));
        rows.push_back(row);
    }
    return rows;
}

void Frm강재료표View::SetPaintArea(float squareMetres) {
    Lbl도장합계->setText(host::FormatByPattern(squareMetres, QStringLiteral("#,###")) + QStringLiteral(" (m²)"));
}

}  // namespace civil
