#include "text/TextPaletteRows.h"

#include "forms/PaletteAccess.h"
#include "forms/PaletteFillers.h"
#include "forms/PaletteRows.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "text/Frm같은글자.h"
#include "text/Frm글자1증가.h"
#include "text/Frm글자간격.h"
#include "text/Frm글자내용복사.h"
#include "text/Frm글자다중.h"
#include "text/Frm글자띄어쓰기.h"
#include "text/Frm글자말머리.h"
#include "text/Frm글자부분삭제.h"
#include "text/Frm글자분할.h"
#include "text/Frm글자스타일.h"
#include "text/Frm글자연산.h"
#include "text/Frm글자정렬.h"
#include "text/Frm글자치환.h"
#include "text/Frm글자콤마.h"
#include "text/Frm글자크기.h"
#include "text/Frm글자폭.h"
#include "text/Frm글자합.h"
#include "text/Frm글자회전.h"
#include "text/Frm확장편집.h"

#include <QComboBox>

namespace text {

namespace {

const QString StyleButton = QStringLiteral("Cmd문자스타일");

void FillStyles(Frm글자스타일& form, QWidget* button) {
    forms::Cmd문자스타일_click(form, *form.Cbo스타일, host::Doc(), button);
}

}  // namespace

void AddTextPaletteRows(forms::PaletteRows& rows) {
    // " 글자 "
    rows.Beside<Frm글자크기>(QStringLiteral("Cmd글자크기"), QStringLiteral("Txt글자크기"));
    rows.Beside<Frm글자폭>(QStringLiteral("Cmd글자폭"), QStringLiteral("Txt글자폭"));
    rows.Beside<Frm글자치환>(QStringLiteral("Cmd글자치환"), QStringLiteral("Txt찾을글자"));
    rows.Beside<Frm글자띄어쓰기>(QStringLiteral("Cmd띄어쓰기"));
    rows.Beside<Frm글자다중>(QStringLiteral("Cmd다중글자"));
    rows.VisibleOnly<Frm확장편집>(QStringLiteral("Cmd확장편집"));
    rows.Custom(QStringLiteral("Cmd숫자연산"), [](QWidget* button) {
        auto& form = forms::Forms().Get<Frm글자연산>();
        // The defaults come first: the window stays up when reaching the host fails, and without
        // them the next press would write the pattern prompt into every text.
        form.ApplyButtonDefaults();
        forms::ShowToolForm(form, button);
    });
    rows.Beside<Frm글자합>(QStringLiteral("Cmd숫자합"));
    rows.Beside<Frm글자1증가>(QStringLiteral("Cmd글자1증가"));
    rows.Custom(StyleButton, [](QWidget* button) { FillStyles(forms::Forms().Get<Frm글자스타일>(), button); });
    rows.Beside<Frm글자정렬>(QStringLiteral("Cmd글자정렬"));
    rows.OneClick<Frm글자회전>(QStringLiteral("Cmd회전"));
    rows.Beside<Frm글자말머리>(QStringLiteral("Cmd말머리"), QStringLiteral("Txt말머리"));
    rows.Beside<Frm글자부분삭제>(QStringLiteral("Cmd글자부분삭제"));
    rows.Beside<Frm글자콤마>(QStringLiteral("Cmd콤마삽입"));
    rows.Beside<Frm글자간격>(QStringLiteral("Cmd간격"), QStringLiteral("Cbo간격"));
    rows.Beside<Frm글자분할>(QStringLiteral("Cmd분할"), QStringLiteral("Txt기준글자1"));
    // The content copy cancels the running command before its window opens.
    rows.Custom(QStringLiteral("Cmd내용복사"), [](QWidget* button) {
        host::CancelHostCommand();
        forms::ShowToolForm(forms::Forms().Get<Frm글자내용복사>(), button);
    });
    rows.Beside<Frm같은글자>(QStringLiteral("Cmd같은글자"));
    // "배근도"
    rows.Beside<Frm글자합>(QStringLiteral("Cmd숫자합단축"));

    // The style list's refresh item calls the filler back; without a palette it does nothing.
    Frm글자스타일::SetStyleListFiller([](Frm글자스타일& form) {
        if (forms::Palette() != nullptr) FillStyles(form, forms::PaletteButton(StyleButton));
    });
}

}  // namespace text
