#pragma once

// The text filter's listing: the picked texts, top to bottom, one line each (the text as
// stored, format codes included), for the shared text list window.

#include "platform/cad/Document.h"
#include "platform/cad/SelectionSet.h"

#include <QString>

#include <vector>

namespace filters {

struct TextRecord {
    double y = 0;    // Y of the insertion point
    QString handle;  // the text is fetched again by it
};

// Highest Y first by neighbour exchanges that swap only when the lower one is strictly
// higher, so texts of equal Y keep their order in the set.
void SortByYDescending(std::vector<TextRecord>& records);

// The set's texts as records, in the set's order.
std::vector<TextRecord> ReadTextRecords(cad::SelectionSet& set);

// Each record's TextString followed by CR LF, in the records' order.
QString TextLines(cad::Document& doc, const std::vector<TextRecord>& records);

// The text list window's caption, by which it is brought to the front.
inline const QString TextListCaption = QStringLiteral("글자 보기");

// Empties the text list window, writes the set's texts into it top to bottom and makes it
// visible.
void ListTextsInTextWindow(cad::Document& doc, cad::SelectionSet& set);
// Activates the text list window by its caption.
void BringTextListToFront();

}  // namespace filters
