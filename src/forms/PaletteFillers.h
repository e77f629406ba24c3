#pragma once

// The palette's list fillers: the Click handlers of the palette buttons whose tool windows
// offer the drawing's text styles, layers or block names in a drop-down list. Each fills its
// window's lists that hold no entry, from the tables of the given drawing, ends every list
// with a refresh item, and shows the window beside its button. A tool window whose user
// chooses the refresh item empties the list and calls the same filler again
// (RefreshNameList), which reads the table afresh.
//
// They catch nothing: a drawing table that cannot be read ends the filler and the failure
// reaches the handler guard of the button or of the tool window's list, which hides the
// progress strip and switches the polling timer back on. The list is then left as it was,
// never half filled, so the next opening reads it again.
//
// Each returns false when the attach at the end of ShowToolForm found no host and the
// program ends; the caller then stops at once.

#include <QString>

#include <functional>

class QComboBox;
class QWidget;

namespace cad {
class Document;
}
namespace forms {

class ToolForm;

// The drawing tables the lists are read from.
enum class NameTable { TextStyles, Layers, Blocks };

// The refresh items, compared by the tool windows as exact texts.
inline const QString StyleRefreshItem = QStringLiteral("스타일 정보 갱신");
inline const QString LayerRefreshItem = QStringLiteral("레이어 정보 갱신");
inline const QString BlockRefreshItem = QStringLiteral("블럭 정보 갱신");
inline const QString TickLayerRefreshItem = QStringLiteral("*정보갱신*");
// The block list's first entry.
inline const QString AllBlocksItem = QStringLiteral("모든 블럭");

// Fills `list` when it holds no entry: every name of the table in table order (the block
// list begins with "모든 블럭" and passes over names that are empty or begin with "*"), then
// the refresh item. A list that holds entries is left as it is. With `progress` the
// palette's strip grows per table item. Adding entries changes neither the list's text nor
// its selection.
void FillNameList(QComboBox& list, cad::Document& doc, NameTable table, const QString& refreshItem, bool progress);

// Fills Frm도면번호's text style list Cbo스타일 and shows the window at Cmd도면번호.
bool Cmd도면번호_Click(ToolForm& Frm도면번호, QComboBox& Cbo스타일, cad::Document& doc, QWidget* Cmd도면번호);
// Shows frm선길이 at Cmd선길이 and puts the focus into its Txt글자크기; fills nothing.
bool Cmd선길이_Click(ToolForm& frm선길이, QWidget* Txt글자크기, QWidget* Cmd선길이);
// Fills Frm글자스타일's text style list Cbo스타일 and shows the window at Cmd문자스타일.
bool Cmd문자스타일_click(ToolForm& Frm글자스타일, QComboBox& Cbo스타일, cad::Document& doc, QWidget* Cmd문자스타일);
// Fills Frm철근표시's two layer lists (the empty ones only; no progress strip) and shows the
// window at Cmd철근표시.
bool Cmd철근표시_Click(ToolForm& Frm철근표시, QComboBox& Cbo표시레이어, QComboBox& Cbo선택레이어, cad::Document& doc,
                       QWidget* Cmd철근표시);
// Fills Frm필터Block's block list Cbo블럭이름 and shows the window at Cmd필터Block.
bool Cmd필터Block_Click(ToolForm& Frm필터Block, QComboBox& Cbo블럭이름, cad::Document& doc, QWidget* Cmd필터Block);
// Fills Frm필터Layer's layer list Cbo레이어, selects its first entry when none is selected, and
// shows the window at Cmd필터Layer.
bool Cmd필터Layer_Click(ToolForm& Frm필터Layer, QComboBox& Cbo레이어, cad::Document& doc, QWidget* Cmd필터Layer);

// What a tool window's list does when the user chooses an entry: nothing unless the entry is
// the refresh item; then the list is emptied, `filler` (the palette's filler for the window)
// refills it, its first entry is selected and, for the text style lists, its text becomes
// the current TEXTSTYLE of AcadDoc (which the filler's attach has just read again). Returns true when
// the list was refreshed.
bool RefreshNameList(QComboBox& list, const QString& refreshItem, const std::function<void()>& filler,
                     bool showCurrentTextStyle);

// Gives a list the text: an editable list shows it as typed; a list without an edit box
// selects the entry of exactly that text, if it has one.
void SetListText(QComboBox& list, const QString& text);

}  // namespace forms
