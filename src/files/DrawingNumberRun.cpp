#include "files/DrawingNumberRun.h"

#include "files/Frm도면번호.h"
#include "files/TitleBlockFrames.h"
#include "files/TitleBlockRules.h"

#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "forms/ProgressStrip.h"
#include "forms/SnapGuard.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/NewEntity.h"
#include "host/NumberText.h"
#include "host/OrderByPosition.h"
#include "host/SelectionHelpers.h"
#include "host/Topmost.h"
#include "platform/cad/Block.h"
#include "platform/cad/Error.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/Text.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <optional>

namespace files {

namespace {

const QString kTemp = QStringLiteral("TEMP");
const QString kTemp1 = QStringLiteral("TEMP1");
constexpr double kPi = 3.14159265358979;

// One text to write: its content, offset box, height box, alignment box and, for numbers 2
// to 4, rotation box.
struct Slot {
    QString text;
    QString offset;
    QString height;
    QString alignment;
    const QLineEdit* rotation = nullptr;
};

// The frame being worked on.
struct Frame {
    cad::Point3 ins;
    float s = 1.0F;
};

void DeleteScratchSets() {
    host::DeleteSelectionSetIfExists(kTemp);
    host::DeleteSelectionSetIfExists(kTemp1);
}

void EraseTextsInWindow(cad::Document& doc, const Frame& f, const QString& w) {
    const std::optional<WindowText> window = ParseWindowText(w);
    if (!window) return;
    const cad::Point3 p1{f.ins.x + f.s * window->x1, f.ins.y + f.s * window->y1, 0.0};
    const cad::Point3 p2{f.ins.x + f.s * window->x2, f.ins.y + f.s * window->y2, 0.0};
    host::DeleteSelectionSetIfExists(kTemp1);
    auto set = doc.SelectionSets()->Add(kTemp1);
    set->Select(cad::SelectWindow, p1, p2, {-4, 0, 0, -4},
                {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"), QStringLiteral("OR>")});
    set->Erase();
    Quietly([&] { set->Delete(); });
}

void ApplyChosenTextStyle(cad::Text& text, const QString& style) {
    try {
        text.setStyleName(style);
    } catch (const cad::Error&) {
        ui::MsgBox(
            {.text = QStringLiteral("\r\n지정된 스타일이 없습니다.    \r\n\r\n현재 스타일로 글자가 쓰여졌습니다.  "),
             .title = QStringLiteral("스타일 에러"),
             .icon = ui::Icon::Information,
             .modality = ui::Modality::System});
    }
    host::BringHostToFront();
    host::BringHostToFront();
}

void WriteSlot(cad::Document& doc, const Frame& f, const Slot& slot, const QString& style) {
    const std::optional<std::pair<double, double>> offset = ParseOffset(slot.offset);
    if (!offset) return;
    const cad::Point3 at{f.ins.x + f.s * offset->first, f.ins.y + f.s * offset->second, 0.0};
    auto text = host::Finished(doc.ModelSpace()->AddText(slot.text, at, f.s * host::ParseLeadingNumber(slot.height)),
                               [&](cad::Text& added) {
                                   added.setHorizontalAlignment(AlignmentCode(slot.alignment));
                                   added.setVerticalAlignment(cad::VerticalMiddle);
                                   added.setTextAlignmentPoint(at);
                                   if (slot.rotation != nullptr)
                                       added.setRotation(host::ParseLeadingNumber(slot.rotation->text()) * kPi / 180);
                               });
    // A style the drawing lacks leaves the text in the current style, with a word to the user.
    ApplyChosenTextStyle(*text, style);
    text->Update();
}

host::OrderDirection Direction(const Frm도면번호& form) {
    if (form.Opt세로->isChecked()) return host::OrderDirection::TopToBottom;
    if (form.Opt세로2->isChecked()) return host::OrderDirection::BottomToTop;
    return host::OrderDirection::LeftToRight;
}

void NumberFrame(Frm도면번호& form, cad::Document& doc, const QString& handle, const QString& pattern) {
    auto insert = std::dynamic_pointer_cast<cad::BlockReference>(doc.HandleToObject(handle));
    if (!insert) return;
    const cad::Point3 p = insert->InsertionPoint();
    const Frame f{{p.x, p.y, 0.0}, static_cast<float>(insert->XScaleFactor())};

    if (form.Chk삭제영역->isChecked()) {
        for (QLineEdit* box : form.Txt삭제영역) {
            const QString w = box->text();
            if (w != QStringLiteral("0,0~0,0") && !w.isEmpty()) EraseTextsInWindow(doc, f, w);
        }
    }

    const QString style = form.Cbo스타일->currentText();
    const QString number1 = form.Txt말머리1->text() + form.Txt증가숫자1->text();
    if (form.Chk도번1->isChecked() && !number1.isEmpty())
        WriteSlot(doc, f, {number1, form.Txt입력좌표1->text(), form.Txt글자크기1->text(), form.Txt정렬1->text()},
                  style);
    for (int k = 0; k < 3; ++k) {
        const QString number = form.Txt말머리N[k]->text() + form.Txt증가숫자N[k]->text();
        if (!form.Chk도번N[k]->isChecked() || number.isEmpty()) continue;
        WriteSlot(doc, f,
                  {number, form.Txt입력좌표N[k]->text(), form.Txt글자크기N[k]->text(), form.Txt정렬N[k]->text(),
                   form.Txt회전N[k]},
                  style);
    }
    if (form.Chk지정글->isChecked()) {
        for (int i = 0; i < 2; ++i) {
            if (form.Txt지정글[i]->text().isEmpty()) continue;
            WriteSlot(doc, f,
                      {form.Txt지정글[i]->text(), form.Txt입력좌표지정글[i]->text(), form.Txt글자크기지정글->text(),
                       form.Txt정렬지정글->text()},
                      style);
        }
    }

    // Writing the box derives the start numbers 2 to 4 for the next frame.
    form.Txt증가숫자1->setText(NextNumber(form.Txt증가숫자1->text(), pattern));
}

}  // namespace

void RunDrawingNumbers(Frm도면번호& form) {
    forms::PaletteAccess* palette = forms::Palette();
    if (palette != nullptr) palette->SetTimer1Enabled(false);
    std::optional<forms::SnapGuard> snaps;
    try {
        host::BringHostToFront();
        host::BringHostToFront();
        Quietly(DeleteScratchSets);
        cad::DocumentPtr doc = host::RereadAcadDoc();
        snaps.emplace(doc);

        host::DeleteSelectionSetIfExists(kTemp);
        auto set = doc->SelectionSets()->Add(kTemp);
        form.hide();
        set->SelectOnScreen({0}, {QStringLiteral("INSERT")});

        const int count = set->Count();
        if (count >= 1) {
            forms::ProgressStrip strip(count);
            const auto ordered = FramesInOrder(*set, Direction(form));
            const QString pattern = ZeroPattern(form.Txt증가숫자1->text());
            for (const host::OrderedHandle& entry : ordered) {
                NumberFrame(form, *doc, entry.handle, pattern);
                strip.Step();
            }
            Quietly(DeleteScratchSets);
        }
    } catch (...) {
        const QString line = forms::FailureLine(std::current_exception());
        if (!line.isEmpty()) forms::ReportFailure(line);
    }

    // The end steps run whatever happened above.
    Quietly(DeleteScratchSets);
    try {
        form.SaveDrawingNumberSettings();
    } catch (...) {
        forms::ReportFailure(forms::FailureLine(std::current_exception()));
    }
    if (palette != nullptr) palette->SetTimer1Enabled(true);
    Quietly([] {
        host::BringHostToFront();
        host::BringHostToFront();
    });
    if (palette != nullptr) palette->SetProgressVisible(false);
    Quietly([&] {
        if (snaps) snaps->Restore();
    });
    form.show();
    if (form.Chk항상위->isChecked()) Quietly([&] { host::SetTopmost(&form, -1); });
}

}  // namespace files
