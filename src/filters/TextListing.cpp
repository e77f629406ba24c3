/*
 * Lists the picked texts in four steps: it reads each text's insertion Y and handle, sorts those
 * records highest Y first, fetches each text again by its handle and writes its TextString. The
 * window is emptied before any read, so a failing read leaves it empty.
 */
#include "filters/TextListing.h"

#include "host/TextListWindow.h"
#include "platform/cad/Error.h"
#include "platform/desktop/CurrentDesktop.h"

#include <QWidget>

#include <utility>

namespace filters {

void SortByYDescending(std::vector<TextRecord>& records) {
    const std::size_t n = records.size();
    // For Y values [1, 3, 2], the pass for i=2 swaps twice to reach [3, 2, 1] and the pass for i=1
    // swaps nothing. With fewer than two records, no pass runs.
    for (std::size_t i = n; i-- > 1;) {
        for (std::size_t j = 0; j < i; ++j) {
            if (records[j + 1].y > records[j].y) std::swap(records[j], records[j + 1]);
        }
    }
}

std::vector<TextRecord> ReadTextRecords(cad::SelectionSet& set) {
    std::vector<TextRecord> records;
    const int count = set.Count();
    records.reserve(count);
    for (int k = 0; k < count; ++k) {
        const cad::EntityPtr text = set.Item(k);
        records.push_back({text->Property(QStringLiteral("InsertionPoint")).toPoint().y, text->Handle()});
    }
    return records;
}

QString TextLines(cad::Document& doc, const std::vector<TextRecord>& records) {
    QString lines;
    for (const TextRecord& record : records) {
        lines += doc.HandleToObject(record.handle)->Property(QStringLiteral("TextString")).toText();
        // Every line ends with CR LF, the last one included.
        lines += QStringLiteral("\r\n");
    }
    return lines;
}

void ListTextsInTextWindow(cad::Document& doc, cad::SelectionSet& set) {
    host::TextListWindow* list = host::TextList();
    if (list != nullptr) list->SetText(QString());
    std::vector<TextRecord> records = ReadTextRecords(set);
    SortByYDescending(records);
    const QString lines = TextLines(doc, records);
    // The records are read and sorted even when there is no window, so their failures still reach
    // the caller.
    if (list == nullptr) return;
    list->SetText(lines);
    list->Window()->show();
}

void BringTextListToFront() { desktop::current().AppActivate(TextListCaption); }

}  // namespace filters
