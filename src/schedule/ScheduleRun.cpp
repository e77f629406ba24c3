/*
 * Implements the helpers that all schedule tables share. TakeCellText records a text's height,
 * style and resolved colour in the run and in the window's cell style, and AddCellText applies
 * these to every new table text. The module also parses the window's numbers, rounds the block
 * size, adds coloured lines, and finds, marks and reports a duplicated bar mark.
 */
#include "schedule/ScheduleRun.h"

#include "host/BarMarkBubble.h"
#include "host/HostState.h"
#include "host/NewEntity.h"
#include "host/NumberText.h"
#include "host/TextMembers.h"

#include "platform/ui/Dialogs.h"

#include <cmath>
#include <utility>

namespace schedule {

RunNumbers NumbersOf(const ScheduleParameters& p) {
    return {host::ParseLeadingNumber(p.radius), host::ParseLeadingNumber(p.rowPitch),
            host::ParseLeadingNumber(p.rowsPerBlock), host::ParseLeadingNumber(p.splitDiameter)};
}

int RowsPerBlock(double typed) {
    // NaN, infinity or a value beyond the int32 range gives 0 before any conversion. Otherwise
    // 20.5 gives 20 and 21.5 gives 22.
    if (!std::isfinite(typed) || std::fabs(typed) > 2147483647.0) return 0;
    return static_cast<int>(host::RoundHalfEven<std::int32_t>(typed));
}

std::int16_t ResolvedColour(const cad::EntityPtr& entity) {
    const std::int16_t colour = entity->Color();
    if (colour != cad::ColorByLayer) return colour;
    // The layer is looked up by the entity's layer name.
    return host::Doc().Layers()->Item(entity->Layer())->Color();
}

void TakeCellText(ScheduleRun& run, const cad::EntityPtr& text) {
    run.cellHeight = static_cast<float>(host::HeightOf(text));
    run.cell->style = host::StyleNameOf(text);
    run.cell->colour = ResolvedColour(text);
}

namespace {

void WriteCellProperties(const ScheduleRun& run, cad::Text& text, CellAlign align) {
    text.setHorizontalAlignment(static_cast<std::int16_t>(align));
    text.setVerticalAlignment(cad::VerticalMiddle);
    // The host places an aligned text by this point, so the point is set after the alignments.
    text.setTextAlignmentPoint(run.cellPoint);
    text.setStyleName(run.cell->style);
    text.setColor(run.cell->colour);
}

}  // namespace

void PlaceCellText(const ScheduleRun& run, const std::shared_ptr<cad::Text>& text, CellAlign align) {
    WriteCellProperties(run, *text, align);
    text->Update();
}

std::shared_ptr<cad::Text> AddCellText(ScheduleRun& run, const QString& content, const cad::Point3& at, CellAlign align,
                                       double height) {
    // WriteCellProperties aligns the text to run.cellPoint, so the point is stored before the text
    // is added.
    run.cellPoint = at;
    // Any height of 0 or less, such as the default -1, falls back to the cell height.
    const double h = height > 0 ? height : static_cast<double>(run.cellHeight);
    // A cell text is placed whole or not at all: a half-written one would sit at the wrong
    // place in the wrong style.
    auto text = host::Finished(host::Doc().ModelSpace()->AddText(content, at, h),
                               [&](cad::Text& added) { WriteCellProperties(run, added, align); });
    text->Update();
    return text;
}

std::shared_ptr<cad::Line> AddColouredLine(const cad::Point3& from, const cad::Point3& to, std::int16_t colour) {
    return host::Finished(host::Doc().ModelSpace()->AddLine(from, to),
                          [&](cad::Line& added) { added.setColor(colour); });
}

void MarkDuplicateBubbles(const ScheduleRun& run, const BubbleReading& first, const BubbleReading& second) {
    host::DefineCheckMarkBlock();
    // For example, R = 12 gives u = 3 and a scale of 1.
    const double scale = static_cast<double>(run.unit) / 3;
    std::shared_ptr<cad::BlockReference> last;
    for (const BubbleReading* record : {&first, &second}) {
        const host::PlanPoint centre = host::CentreOf(host::Doc().HandleToObject(record->Handle));
        // Placed at the top of the circle: its centre raised by the radius.
        last = host::InsertCheckMarkAt({centre.x, centre.y + run.radius}, scale);
    }
    last->Update();
}

void ShowDuplicateMessage(const QString& mark) {
    ui::MsgBox({.text = QStringLiteral("【") + mark + QStringLiteral("】철근상세가 중복되어 존재합니다.  "),
                .title = QStringLiteral("기호 중복 오류"),
                .icon = ui::Icon::Information,
                .buttons = ui::Buttons::OK,
                .modality = ui::Modality::System});
}

// Compares code units, so "B10" sorts before "B2".
bool MarkLess(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; }

int SortRefusingDuplicates(ScheduleRun& run) {
    std::vector<BubbleReading>& r = run.records;
    for (std::size_t m = r.size(); m > 0; --m) {
        for (std::size_t i = 0; i + 1 < m; ++i) {
            // Equal marks are tested before any swap, so the reported position is where the pair
            // met during the sort.
            if (r[i].Mark == r[i + 1].Mark) {
                MarkDuplicateBubbles(run, r[i], r[i + 1]);
                ShowDuplicateMessage(r[i].Mark);
                return static_cast<int>(i);
            }
            if (MarkLess(r[i + 1].Mark, r[i].Mark)) std::swap(r[i], r[i + 1]);
        }
    }
    return -1;
}

}  // namespace schedule
