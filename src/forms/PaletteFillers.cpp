#include "forms/PaletteFillers.h"

#include "forms/ProgressStrip.h"
#include "forms/ShowToolForm.h"
#include "forms/ToolForm.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "platform/cad/Block.h"
#include "platform/cad/Blocks.h"
#include "platform/cad/Document.h"
#include "platform/cad/Layers.h"
#include "platform/cad/TextStyles.h"

#include <QComboBox>
#include <QStringList>

#include <optional>

namespace forms {

namespace {

QString currentTextStyle(cad::Document& doc) { return doc.GetVariable(QStringLiteral("TEXTSTYLE")).toText(); }

int tableCount(cad::Document& doc, NameTable table) {
    switch (table) {
    case NameTable::TextStyles: return doc.TextStyles()->Count();
    case NameTable::Layers: return doc.Layers()->Count();
    case NameTable::Blocks: return doc.Blocks()->Count();
    }
    return 0;
}

QString tableName(cad::Document& doc, NameTable table, int index) {
    switch (table) {
    case NameTable::TextStyles: return doc.TextStyles()->Item(index)->Name();
    case NameTable::Layers: return doc.Layers()->Item(index)->Name();
    case NameTable::Blocks: return doc.Blocks()->Item(index)->Name();
    }
    return {};
}

// Model and paper space and the anonymous blocks all begin with "*".
bool listedBlock(const QString& name) { return !name.isEmpty() && !name.startsWith(QLatin1Char('*')); }

// Reads the names (and drives the strip) before the list is touched, so a table that fails
// half way leaves the list empty for the next opening rather than short of entries.
QStringList readNames(cad::Document& doc, NameTable table, bool progress, std::optional<ProgressStrip>& strip) {
    QStringList names;
    if (table == NameTable::Blocks) names << AllBlocksItem;
    const int count = tableCount(doc, table);
    if (progress) strip.emplace(count);
    for (int index = 0; index < count; ++index) {
        if (strip) strip->Step();
        const QString name = tableName(doc, table, index);
        if (table == NameTable::Blocks && !listedBlock(name)) continue;
        names << name;
    }
    return names;
}

void addKeepingText(QComboBox& list, const QStringList& entries) {
    // A list keeps its text and its selection while entries are added to it (the toolkit
    // would otherwise select the first entry of a list that was empty).
    const QString text = list.currentText();
    const int selected = list.currentIndex();
    const QSignalBlocker quiet(list);
    list.addItems(entries);
    list.setCurrentIndex(selected);
    if (list.isEditable()) list.setEditText(text);
}

// The strip, when asked for, stays shown until the caller has shown the tool window.
void fill(QComboBox& list, cad::Document& doc, NameTable table, const QString& refreshItem, bool progress,
          std::optional<ProgressStrip>& strip) {
    if (list.count() > 0) return;
    QStringList entries = readNames(doc, table, progress, strip);
    entries << refreshItem;
    addKeepingText(list, entries);
}

void defaultToCurrentStyle(QComboBox& list, cad::Document& doc) {
    if (list.currentText().isEmpty()) SetListText(list, currentTextStyle(doc));
}

// The fillers with a single list and the strip: fill, default, show, hide the strip.
bool fillAndShow(ToolForm& form, QComboBox& list, cad::Document& doc, NameTable table, const QString& refreshItem,
                 QWidget* button, const std::function<void()>& defaults) {
    host::CancelHostCommand();
    std::optional<ProgressStrip> strip;
    fill(list, doc, table, refreshItem, true, strip);
    if (defaults) defaults();
    const bool attached = ShowToolForm(form, button);
    if (strip) strip->Hide();
    return attached;
}

}  // namespace

void FillNameList(QComboBox& list, cad::Document& doc, NameTable table, const QString& refreshItem, bool progress) {
    std::optional<ProgressStrip> strip;
    fill(list, doc, table, refreshItem, progress, strip);
}

void SetListText(QComboBox& list, const QString& text) {
    if (list.isEditable()) {
        list.setEditText(text);
        return;
    }
    const int index = list.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) list.setCurrentIndex(index);
}

bool Cmd도면번호_Click(ToolForm& Frm도면번호, QComboBox& Cbo스타일, cad::Document& doc, QWidget* Cmd도면번호) {
    return fillAndShow(Frm도면번호, Cbo스타일, doc, NameTable::TextStyles, StyleRefreshItem, Cmd도면번호,
                       [&] { defaultToCurrentStyle(Cbo스타일, doc); });
}

bool Cmd선길이_Click(ToolForm& frm선길이, QWidget* Txt글자크기, QWidget* Cmd선길이) {
    if (!ShowToolForm(frm선길이, Cmd선길이)) return false;
    if (Txt글자크기 != nullptr) Txt글자크기->setFocus();
    return true;
}

bool Cmd문자스타일_click(ToolForm& Frm글자스타일, QComboBox& Cbo스타일, cad::Document& doc, QWidget* Cmd문자스타일) {
    return fillAndShow(Frm글자스타일, Cbo스타일, doc, NameTable::TextStyles, StyleRefreshItem, Cmd문자스타일,
                       [&] { defaultToCurrentStyle(Cbo스타일, doc); });
}

bool Cmd철근표시_Click(ToolForm& Frm철근표시, QComboBox& Cbo표시레이어, QComboBox& Cbo선택레이어, cad::Document& doc,
                       QWidget* Cmd철근표시) {
    host::CancelHostCommand();
    std::optional<ProgressStrip> noStrip;
    fill(Cbo표시레이어, doc, NameTable::Layers, TickLayerRefreshItem, false, noStrip);
    fill(Cbo선택레이어, doc, NameTable::Layers, TickLayerRefreshItem, false, noStrip);
    return ShowToolForm(Frm철근표시, Cmd철근표시);
}

bool Cmd필터Block_Click(ToolForm& Frm필터Block, QComboBox& Cbo블럭이름, cad::Document& doc, QWidget* Cmd필터Block) {
    return fillAndShow(Frm필터Block, Cbo블럭이름, doc, NameTable::Blocks, BlockRefreshItem, Cmd필터Block, {});
}

bool Cmd필터Layer_Click(ToolForm& Frm필터Layer, QComboBox& Cbo레이어, cad::Document& doc, QWidget* Cmd필터Layer) {
    return fillAndShow(Frm필터Layer, Cbo레이어, doc, NameTable::Layers, LayerRefreshItem, Cmd필터Layer, [&] {
        if (Cbo레이어.currentIndex() < 0 && Cbo레이어.count() > 0) Cbo레이어.setCurrentIndex(0);
    });
}

bool RefreshNameList(QComboBox& list, const QString& refreshItem, const std::function<void()>& filler,
                     bool showCurrentTextStyle) {
    if (list.currentText() != refreshItem) return false;
    list.clear();
    filler();
    if (list.count() > 0) list.setCurrentIndex(0);
    if (showCurrentTextStyle) SetListText(list, currentTextStyle(host::Doc()));
    return true;
}

}  // namespace forms
