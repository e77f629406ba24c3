/*
 * Moves coordinates between drawing objects and a spreadsheet by way of its active cell.
 * WriteCoordinateTable walks down the sheet by moving the selection, so each write lands wherever
 * the previous NextRow left the active cell, and the layout depends on that order. Reading runs
 * the other way. CountFilledRows finds how many rows are filled below a first cell.
 * PolylineVerticesFrom then reads that many rows of displayed text through CellNumber and offsets
 * each pair by a base point.
 */
#include "geometry/ObjectCoordinates.h"

#include "host/NumberText.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/entities/PointEntity.h"
#include "platform/cad/entities/Text.h"
#include "platform/excel/Application.h"
#include "platform/excel/Range.h"

namespace geometry {

namespace {

// The selected cell acts as the write cursor, and this moves it one row down.
void NextRow(excel::Application& sheet) { sheet.ActiveCell().Offset(1, 0).Select(); }

// X, Y and Z go into the given cell and the two cells to its right.
void WritePoint(const excel::Range& cell, const cad::Point3& p) {
    cell.setValue(p.x);
    cell.Offset(0, 1).setValue(p.y);
    cell.Offset(0, 2).setValue(p.z);
}

}  // namespace

cad::Point3 ExportPointOfText(const cad::EntityPtr& text) {
    // A single-line text uses its insertion point when left aligned and its alignment point for
    // any other alignment.
    if (auto single = cad::entityAs<cad::Text>(text))
        return single->HorizontalAlignment() == cad::HorizontalLeft ? single->InsertionPoint()
                                                                    : single->TextAlignmentPoint();
    if (auto multi = cad::entityAs<cad::MText>(text)) return multi->InsertionPoint();
    // An object that is neither kind of text gives a default point.
    return {};
}

void WriteCoordinateTable(excel::Application& sheet, ExportKind kind, const QString& banner,
                          const std::vector<cad::EntityPtr>& objects, const std::function<void()>& step) {
    sheet.ActiveCell().setValue(banner);
    NextRow(sheet);
    // The second move leaves an empty row between the banner and the header.
    NextRow(sheet);
    const excel::Range header = sheet.ActiveCell();
    header.setValue(QStringLiteral("X"));
    header.Offset(0, 1).setValue(QStringLiteral("Y"));
    // Polylines have no Z column because their vertices come as flat X, Y pairs.
    if (kind != ExportKind::Polylines) header.Offset(0, 2).setValue(QStringLiteral("Z"));
    if (kind == ExportKind::Texts) header.Offset(0, 3).setValue(QStringLiteral("Text"));
    NextRow(sheet);

    for (const cad::EntityPtr& object : objects) {
        // The callback runs once per object, before that object's rows are written.
        if (step) step();
        switch (kind) {
        case ExportKind::Texts: {
            const excel::Range cell = sheet.ActiveCell();
            WritePoint(cell, ExportPointOfText(object));
            const auto single = cad::entityAs<cad::Text>(object);
            const auto multi = cad::entityAs<cad::MText>(object);
            // The text column is left empty when the object is neither kind of text.
            cell.Offset(0, 3).setValue(single ? single->TextString() : multi ? multi->TextString() : QString());
            NextRow(sheet);
            break;
        }
        case ExportKind::Points:
            // An object that is not a point still takes a row, left blank, so each object keeps
            // one row.
            if (auto point = cad::entityAs<cad::Point>(object)) WritePoint(sheet.ActiveCell(), point->Coordinates());
            NextRow(sheet);
            break;
        case ExportKind::Polylines: {
            const auto polyline = cad::entityAs<cad::LWPolyline>(object);
            const std::vector<double> xy = polyline ? polyline->Coordinates() : std::vector<double>{};
            // The test i + 1 < size reads whole pairs only, so a trailing odd value is skipped.
            // Example: 6 values give 3 rows.
            for (std::size_t i = 0; i + 1 < xy.size(); i += 2) {
                const excel::Range cell = sheet.ActiveCell();
                cell.setValue(xy[i]);
                cell.Offset(0, 1).setValue(xy[i + 1]);
                NextRow(sheet);
            }
            // One empty row follows each polyline, including an object that yielded no vertices.
            NextRow(sheet);
            break;
        }
        }
    }
}

double CellNumber(const QString& shown) {
    try {
        // A strict parse is tried first. On failure the leading number is used, so "12m" gives 12.
        return host::ParseNumberStrict<double>(shown);
    } catch (const host::NumberError&) {
        return host::ParseLeadingNumber(shown);
    }
}

int CountFilledRows(const excel::Range& first) {
    int rows = 0;
    while (!first.Offset(rows, 0).Text().isEmpty()) ++rows;
    return rows;
}

std::vector<double> PolylineVerticesFrom(const excel::Range& first, int rows, const cad::Point3& base,
                                         const std::function<void()>& step) {
    std::vector<double> xy;
    xy.reserve(2 * static_cast<std::size_t>(rows));
    for (int k = 0; k < rows; ++k) {
        // Example: base (100,200) with row texts "1,000" and "5" gives the vertex 1100, 205.
        xy.push_back(base.x + CellNumber(first.Offset(k, 0).Text()));
        xy.push_back(base.y + CellNumber(first.Offset(k, 1).Text()));
        if (step) step();
    }
    return xy;
}

}  // namespace geometry
