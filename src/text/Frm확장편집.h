#pragma once

// The multi-line editor: the picked texts become the lines of one box, top to bottom; the
// user edits, adds or removes lines, and applying replaces the picked texts by one new
// single-line text per line, stacked downwards from the top text's place.
//
// The editor remembers the picked texts by their handles (and the drawing they belong to),
// never by a shared selection set, so no other tool's selection can be erased by it.

#include "forms/ToolForm.h"
#include "platform/cad/Document.h"
#include "platform/cad/SelectionSet.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace text {

class Frm확장편집 : public forms::ToolForm {
public:
    Frm확장편집();

    QPlainTextEdit* Txt창 = nullptr;
    QGroupBox* Frame글자정렬 = nullptr;
    QRadioButton* Opt왼쪽 = nullptr;
    QRadioButton* Opt중앙 = nullptr;
    QRadioButton* Opt오른쪽 = nullptr;
    QGroupBox* Frame줄간격 = nullptr;
    QLabel* Lbl줄간격 = nullptr;
    QLineEdit* Txt줄간격 = nullptr;
    QPushButton* Cmd변경 = nullptr;

    // The picked texts' handles, top to bottom; the first is the reference text whose place,
    // height, rotation, layer, colour and style the new texts take.
    QStringList EditHandles;

    void Form_Load() override;
    // Picks texts and loads them into the box; the window ends shown and on top.
    void Cmd확인_Click() override;
    // Orders the set top to bottom, fills the box with one line per text, shows the window.
    void LoadSelectedTexts(const cad::SelectionSetPtr& set);
    // Applies the box to the drawing.
    void Cmd변경_Click();
    void Opt왼쪽_Click();
    void Opt중앙_Click();
    void Opt오른쪽_Click();

    // The box's text with CR LF between lines, as the host's texts are written.
    QString BoxText() const;
    // The box's alignment as a horizontal alignment code: 0 left, 1 centre, 2 right.
    std::int16_t BoxAlignment() const;

private:
    void SetBoxAlignment(Qt::Alignment alignment);
    // The picked texts, or nothing after telling the user why the pick cannot be used.
    std::vector<cad::EntityPtr> PickedTexts(cad::Document& doc);

    // The drawing the handles belong to.
    std::weak_ptr<cad::Document> editDocument_;
};

}  // namespace text
