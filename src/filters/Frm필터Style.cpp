/*
 * Builds the text style filter window, which fills its own combo box from the drawing's text
 * styles instead of relying on the palette. Style_init runs at load, again on each press of the
 * palette button, and when the refresh entry is chosen. An empty list is filled; any other list is
 * read no further. Cancel only hides the window, so the list and the chosen name last between
 * uses.
 */
#include "filters/Frm필터Style.h"

#include "forms/FormControls.h"
#include "forms/PaletteFillers.h"
#include "forms/ProgressStrip.h"
#include "host/HostState.h"
#include "platform/cad/TextStyles.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

namespace filters {

namespace {

// The drawing's current text style, read from the TEXTSTYLE system variable.
QString currentTextStyle() { return host::Doc().GetVariable(QStringLiteral("TEXTSTYLE")).toText(); }

}  // namespace

Frm필터Style::Frm필터Style() : FilterForm(QStringLiteral("Frm필터Style"), QStringLiteral("택선  일타스  자글")) {
    QStringList help{QStringLiteral("도움말"),
                     QStringLiteral("지정한 스타일의 글자만"),
                     QStringLiteral("선택합니다."),
                     QStringLiteral("사용법"),
                     QStringLiteral("1. 스타일 이름 지정"),
                     QStringLiteral("2. 확인버튼 클릭"),
                     QStringLiteral("3. 캐드화면내에서 범위선택"),
                     QStringLiteral("4. 그 스타일의 글자만 선택됨")};
    help << HandOverLines(5, QStringLiteral("글자"));
    Frame스타일종류 = BuildInputFirst(QStringLiteral("Frame스타일종류"), QStringLiteral("스타일 종류"), 1020, help,
                                      HelpHeight(help.size()));
    Lbl스타일이름 = forms::MakeLabel(Frame스타일종류, QStringLiteral("Lbl스타일이름"),
                                     QStringLiteral("필터링될 스타일 이름"), {120, 300, 2520, 255});
    Cbo스타일 = forms::MakeComboBox(Frame스타일종류, QStringLiteral("Cbo스타일"), {}, {120, 600, 2520, 315});
    OnNameChosen(Cbo스타일, [this] { Cbo스타일_Click(); });
    setCancelHides(true);
}

FilterPairs Frm필터Style::Filter() const { return StyleFilter(Cbo스타일->currentText()); }

void Frm필터Style::Form_Load() { Style_init(); }

void Frm필터Style::Style_init() {
    // A filled list is not read again: with 3 styles it holds 4 entries and returns at once.
    if (Cbo스타일->count() > 1) return;
    // With exactly one entry nothing is read, but an empty box still gets the current style below.
    const bool fill = Cbo스타일->count() == 0;
    std::shared_ptr<cad::TextStyles> styles;
    int count = 0;
    if (fill) {
        styles = host::Doc().TextStyles();
        count = styles->Count();
    }
    // The strip is created even when nothing is read, with a count of 0.
    forms::ProgressStrip strip(count);
    if (fill) {
        QStringList names;
        for (int i = 0; i < count; ++i) {
            strip.Step();
            names << styles->Item(i)->Name();
        }
        // The refresh entry always comes last.
        names << forms::StyleRefreshItem;
        // Adding entries keeps the box's text as it was.
        const QString text = Cbo스타일->currentText();
        // Signals are blocked so that filling the list does not count as a choice and run
        // Cbo스타일_Click.
        const QSignalBlocker quiet(Cbo스타일);
        Cbo스타일->addItems(names);
        // Clearing the index drops the first style, which addItems selects in an empty combo box.
        Cbo스타일->setCurrentIndex(-1);
        Cbo스타일->setEditText(text);
    }
    // Only an empty box takes the current style, so a typed or chosen name stays.
    if (Cbo스타일->currentText().isEmpty()) Cbo스타일->setEditText(currentTextStyle());
}

void Frm필터Style::Cbo스타일_Click() {
    // Here the list is refilled by Style_init itself, not by the palette.
    forms::RefreshNameList(
        *Cbo스타일, forms::StyleRefreshItem, [this] { Style_init(); }, true);
}

}  // namespace filters
