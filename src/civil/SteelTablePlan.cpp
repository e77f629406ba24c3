#include "civil/SteelTablePlan.h"

#include "host/AlignedText.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/VbString.h"
#include "platform/cad/Cad.h"

namespace civil {

namespace {

constexpr double kTableWidth = 195;
constexpr double kTableStep = 220;
constexpr double kColumnEdges[] = {0, 50, 95, 115, 130, 150, 175, 195};
const QString kTablePattern = QStringLiteral("#,###");

class Planner {
public:
    Planner(const TableSettings& settings) : s_(settings), x_(settings.x), y_(settings.y) {}

    std::vector<TableStep> Run(const ScheduleCells& cells) {
        Header();
        const int rows = cells.Rows() - 2;
        for (int i = 1; i <= rows; ++i) {
            const QString division = cells.TextMatrix(i, ColDivision);
            if (i > 1 && !host::Trim(division).isEmpty()) Subtotal();
            y_ -= Half();
            if (!division.isEmpty()) Text(division, 3, TextAnchor::MiddleLeft);
            Text(cells.TextMatrix(i, ColSize), 53, TextAnchor::MiddleLeft);
            Text(host::FormatByPattern(cells.TextMatrix(i, ColLength), kTablePattern), 112, TextAnchor::MiddleRight);
            Text(host::FormatByPattern(cells.TextMatrix(i, ColQuantity), kTablePattern), 128, TextAnchor::MiddleRight);
            const QString weight = cells.TextMatrix(i, ColWeight);
            if (!weight.isEmpty()) Text(weight, 148, TextAnchor::MiddleRight);
            const QString material = cells.TextMatrix(i, ColMaterial);
            if (!material.isEmpty()) Text(material, 162.5, TextAnchor::MiddleCenter);
            const QString remark = cells.TextMatrix(i, ColRemark);
            if (!remark.isEmpty()) Text(remark, 185, TextAnchor::MiddleCenter);
            subtotal_ += WholeNumber(weight);
            ++count_;
            steps_.push_back(RowDrawn{});
            // A table is closed once its rows reach the limit, also when a subtotal row
            // took it there.
            if (s_.rowLimit >= 1 && count_ >= s_.rowLimit) {
                RowLine(0);
                ColumnLines();
                x_ += kTableStep * s_.scale;
                y_ = s_.y;
                count_ = 0;
                Header();
            } else {
                RowLine(50);
            }
        }
        Subtotal();
        y_ -= Half();
        Text(QStringLiteral("총    계"), 25, TextAnchor::MiddleCenter);
        Text(host::FormatByPattern(total_, kTablePattern), 148, TextAnchor::MiddleRight);
        RowLine(0);
        ColumnLines();
        return std::move(steps_);
    }

private:
    double Half() const { return static_cast<double>(s_.rowHeight) / 2; }
    cad::Point3 At(double column) const { return {x_ + column * s_.scale, y_, 0}; }

    void Text(const QString& text, double column, TextAnchor anchor) {
        steps_.push_back(PlannedText{text, At(column), anchor});
    }

    void Header() {
        steps_.push_back(PlannedLine{{x_, s_.y, 0}, {x_ + kTableWidth * s_.scale, s_.y, 0}, false});
        y_ = s_.y - Half();
        static const std::pair<const char*, double> headers[] = {
            {"구    분", 25}, {"규    격", 72.5}, {"길   이", 105}, {"수 량", 122.5},
            {"중  량", 140},  {"재  질", 162.5},  {"비  고", 185},
        };
        for (const auto& [text, column] : headers) Text(QString::fromUtf8(text), column, TextAnchor::MiddleCenter);
        RowLine(0);
    }

    // A line under the row: across the table, or from the size text column on so that a
    // division's cell spans its rows.
    void RowLine(double fromColumn) {
        y_ -= Half();
        steps_.push_back(PlannedLine{At(fromColumn), At(kTableWidth), true});
    }

    void Subtotal() {
        y_ -= Half();
        Text(QStringLiteral("소    계"), 72.5, TextAnchor::MiddleCenter);
        Text(host::FormatByPattern(subtotal_, kTablePattern), 148, TextAnchor::MiddleRight);
        RowLine(0);
        total_ += subtotal_;
        subtotal_ = 0;
        ++count_;
    }

    void ColumnLines() {
        for (double edge : kColumnEdges)
            steps_.push_back(PlannedLine{{x_ + edge * s_.scale, s_.y, 0}, {x_ + edge * s_.scale, y_, 0}, false});
    }

    const TableSettings& s_;
    double x_;
    double y_;
    float subtotal_ = 0;
    float total_ = 0;
    int count_ = 0;
    std::vector<TableStep> steps_;
};

}  // namespace

std::vector<TableStep> PlanSteelTable(const ScheduleCells& cells, const TableSettings& settings) {
    return Planner(settings).Run(cells);
}

void DrawSteelTable(const std::vector<TableStep>& steps, float textHeight, const std::function<void()>& onRow) {
    cad::Document& doc = host::Doc();
    for (const TableStep& step : steps) {
        if (const auto* line = std::get_if<PlannedLine>(&step)) {
            auto added = doc.ModelSpace()->AddLine(line->from, line->to);
            if (line->update) added->Update();
        } else if (const auto* text = std::get_if<PlannedText>(&step)) {
            switch (text->anchor) {
            case TextAnchor::MiddleLeft: host::AddTextMiddleLeft(text->text, text->at, textHeight); break;
            case TextAnchor::MiddleRight: host::AddTextMiddleRight(text->text, text->at, textHeight); break;
            case TextAnchor::MiddleCenter: host::AddTextMiddleCenter(text->text, text->at, textHeight); break;
            }
        } else if (onRow) {
            onRow();
        }
    }
}

}  // namespace civil
