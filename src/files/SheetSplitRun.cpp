/*
 * Runs the sheet split from the first check to the last clean-up. RunSheetSplit first checks the
 * name window and the output folder. It then picks inserts into "TEMP" and walks them in position
 * order. For each one it derives the sheet window from the insertion point, the X scale and the
 * offset and size boxes, zooms there, names the sheet and hands it to WriteSheet. WriteSheet
 * writes the crossing selection with Wblock and marks success with a red frame. Failures collect
 * in SheetFailures for one summary, and Extent gathers every visited window for the final zoom.
 * The closing steps after the try block run whether the loop finished, broke off or threw.
 */
#include "files/SheetSplitRun.h"

#include "files/Frm각장으로.h"
#include "files/SheetNames.h"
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
#include "host/VbString.h"
#include "platform/cad/Application.h"
#include "platform/cad/Block.h"
#include "platform/cad/HostFileFormat.h"
#include "platform/cad/SelectionSet.h"
#include "platform/cad/SelectionSets.h"
#include "platform/cad/Viewport.h"
#include "platform/cad/entities/BlockReference.h"
#include "platform/cad/entities/LWPolyline.h"
#include "platform/cad/entities/MText.h"
#include "platform/cad/Utility.h"
#include "platform/cad/entities/Text.h"
#include "platform/desktop/DrivePaths.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>

#include <optional>

namespace files {

namespace {

// Names of the scratch selection sets: the picked frames, the name-window text and the sheet being
// written.
const QString kSplitTemp = QStringLiteral("TEMP");
const QString kSplitTemp1 = QStringLiteral("TEMP1");
const QString kWblockSet = QStringLiteral("TEMP_Wblock");
// Returned when no name text is found; a sheet with this name is not written.
const QString kNoName = QStringLiteral("noname");

void DeleteSplitScratchSets() {
    // Each set is deleted only when present, so this can run both before and after a run.
    for (const QString& name : {kSplitTemp, kSplitTemp1, kWblockSet}) host::DeleteSelectionSetIfExists(name);
}

void Tell(const QString& line) { forms::ReportFailure(line); }

// Sheets that could not be written. Each is said whole on the host's command line at once
// (the palette's message line is too narrow for a path); the message line gets one summary
// at the end of the run, naming the folder when it is the folder that is missing.
class SheetFailures {
public:
    void Add(cad::Document& doc, const QString& line, const QString& missingFolder = {}) {
        lines_ << line;
        // Only the latest non-empty missing folder is kept.
        if (!missingFolder.isEmpty()) missingFolder_ = missingFolder;
        try {
            // A failing prompt is swallowed, so the failure is still counted for the summary.
            doc.Utility()->Prompt(QStringLiteral("\n") + line + QStringLiteral("\n"));
        } catch (...) {
            // The message line still gets the summary.
        }
    }
    void Summarise() const {
        if (lines_.isEmpty()) return;
        // A missing folder outranks the per-sheet lines. Otherwise one failure is shown whole, and
        // several show the last line plus the count of the rest: three failures give the third
        // line followed by " 외 2건".
        if (!missingFolder_.isEmpty()) {
            Tell(QStringLiteral("폴더 %1 이(가) 없어 도면 %2장을 쓰지 못했습니다 (명령줄 참조)")
                     .arg(missingFolder_)
                     .arg(lines_.size()));
        } else if (lines_.size() == 1) {
            Tell(lines_.front());
        } else {
            Tell(lines_.back() + QStringLiteral(" 외 %1건 (명령줄 참조)").arg(lines_.size() - 1));
        }
    }

private:
    QStringList lines_;
    QString missingFolder_;
};

// The typed folder when the folder a sheet's file goes into does not exist; empty otherwise.
QString MissingFolderOf(const QString& localPath, const QString& typedFolder) {
    // Checks the parent folder of the resolved path but reports the typed folder text.
    if (QFileInfo(QFileInfo(localPath).absolutePath()).isDir()) return {};
    return typedFolder;
}

void Zoom(cad::Document& doc, const cad::Point3& lowerLeft, const cad::Point3& upperRight) {
    // Release 15 and later zoom through the application object; earlier releases zoom through the
    // active viewport.
    if (host::ReleaseNumber() >= 15) {
        host::App().ZoomWindow(lowerLeft, upperRight);
    } else {
        doc.ActiveViewport()->ZoomWindow(lowerLeft, upperRight);
    }
}

// The name the text in the sheet's name window gives ("noname" when there is none); a
// multi-line text's format codes do not belong to it.
QString ReadNameWindow(Frm각장으로& form, cad::Document& doc, const cad::Point3& p1, float s) {
    // The window text is relative to the frame and scaled. With p1 (1000, 2000), s 2 and
    // "10,20~30,40", the window runs from (1020, 2040) to (1060, 2080).
    const std::optional<WindowText> w = ParseWindowText(form.Txt좌표->text());
    QString name = kNoName;
    // An unreadable window text gives "noname" without any selection, so the sheet is skipped.
    if (!w) return name;
    host::DeleteSelectionSetIfExists(kSplitTemp1);
    auto set = doc.SelectionSets()->Add(kSplitTemp1);
    // The -4 codes bracket an OR, so only TEXT or MTEXT objects are taken.
    set->Select(cad::SelectWindow, {p1.x + s * w->x1, p1.y + s * w->y1, 0.0}, {p1.x + s * w->x2, p1.y + s * w->y2, 0.0},
                {-4, 0, 0, -4},
                {QStringLiteral("<OR"), QStringLiteral("TEXT"), QStringLiteral("MTEXT"), QStringLiteral("OR>")});
    if (set->Count() >= 1) {
        // Only the first object the host returns is used; any others in the window are ignored.
        cad::EntityPtr first = set->Item(0);
        if (auto text = std::dynamic_pointer_cast<cad::Text>(first)) {
            name = text->TextString();
        } else if (auto mtext = std::dynamic_pointer_cast<cad::MText>(first)) {
            name = PlainMultiLineText(mtext->TextString());
        }
    }
    if (form.Chk공백제거->isChecked()) name = WithoutBlanks(name);
    Quietly([&] { set->Delete(); });
    return name;
}

void DrawRedFrame(cad::Document& doc, const cad::Point3& p1, const cad::Point3& p2, float s) {
    // The width follows the frame's scale: s 2 gives segments 10 wide at both ends.
    const float width = 5 * s;
    auto frame =
        host::Finished(doc.ModelSpace()->AddLightWeightPolyline({p1.x, p1.y, p2.x, p1.y, p2.x, p2.y, p1.x, p2.y}),
                       [width](cad::LWPolyline& added) {
                           added.setClosed(true);
                           for (int segment = 0; segment < 4; ++segment) added.SetWidth(segment, width, width);
                           // Colour index 1 is red.
                           added.setColor(1);
                       });
    frame->Update();
}

// Writes one sheet; false when it was not written (declined, unsafe name, write failure).
bool WriteSheet(Frm각장으로& form, cad::Document& doc, const QString& name, const cad::Point3& p1,
                const cad::Point3& p2, float s, SheetFailures& failures) {
    const std::optional<QString> safe = SafeSheetName(name);
    const QString folder = form.Txt폴더->text();
    const QString extension = cad::HostDrawingExtension();
    // An unsafe name and a path outside the folder are reported alike, with the name as it was
    // read.
    const std::optional<QString> path = safe ? SheetFilePath(folder, *safe, extension) : std::nullopt;
    if (!path) {
        failures.Add(doc, QStringLiteral("화일명으로 쓸 수 없어 건너뜀: ") + name);
        return false;
    }
    if (QFileInfo::exists(*path)) {
        const ui::Answer answer =
            ui::MsgBox({.text = QStringLiteral("   동일한 화일이름이 존재합니다.   \r\n\r\n   화일을 겹쳐 쓸까요?   "),
                        .title = QStringLiteral("화일존재"),
                        .icon = ui::Icon::Critical,
                        .buttons = ui::Buttons::YesNo,
                        .modality = ui::Modality::System});
        // A declined overwrite returns false without being recorded as a failure.
        if (answer == ui::Answer::No) return false;
    }
    host::DeleteSelectionSetIfExists(kWblockSet);
    auto set = doc.SelectionSets()->Add(kWblockSet);
    // A crossing selection, so objects only partly inside the window are written too.
    set->Select(cad::SelectCrossing, p1, p2);
    try {
        doc.Wblock(*path, set);
    } catch (...) {
        const QString missing = MissingFolderOf(*path, folder);
        QString line = QStringLiteral("화일을 쓸 수 없음: ") + folder + *safe + extension;
        if (!missing.isEmpty()) line += QStringLiteral(" (폴더 %1 이(가) 없습니다)").arg(missing);
        failures.Add(doc, line, missing);
        return false;
    }
    // The frame is drawn only after a successful write and after the set was taken, so it is not
    // part of that sheet's file.
    DrawRedFrame(doc, p1, p2, s);
    return true;
}

bool RefuseUnsetWindow(Frm각장으로& form) {
    if (!form.Opt화면에서->isChecked()) return false;
    const QString w = form.Txt좌표->text();
    // Both the placeholder text and any text ParseWindowText cannot read are refused.
    if (w != Frm각장으로::UnsetWindowText && ParseWindowText(w)) return false;
    ui::MsgBox({.text = QStringLiteral("  화일명으로 쓸 글자의 좌표를 입력하시오.  "),
                .title = QStringLiteral("좌표 입력오류"),
                .icon = ui::Icon::Critical});
    return true;
}

// The folder the sheets go into, made when the user agrees; true when the run stops (declined,
// or the folder could not be made). A path of a drive that names no folder is left to the
// writes, which say so.
bool RefuseMissingFolder(Frm각장으로& form) {
    const QString typed = form.Txt폴더->text();
    const QString local = desktop::LocalPath(typed);
    // An empty local path passes here; the first write then reports it.
    if (local.isEmpty() || QFileInfo(local).isDir()) return false;
    const ui::Answer answer = ui::MsgBox({.text = QStringLiteral("폴더 %1 이(가) 없습니다.\r\n\r\n폴더를 만들까요?").arg(typed),
                                          .title = QStringLiteral("폴더 없음"),
                                          .icon = ui::Icon::Information,
                                          .buttons = ui::Buttons::YesNo});
    if (answer != ui::Answer::Yes) return true;
    // mkpath also makes any missing parent folders.
    if (QDir().mkpath(local)) return false;
    ui::MsgBox({.text = QStringLiteral("폴더 %1 을(를) 만들 수 없습니다.").arg(typed),
                .title = QStringLiteral("폴더 없음"),
                .icon = ui::Icon::Critical});
    return true;
}

struct Extent {
    // Stays false until the first window, so low and high are never read before they are set.
    bool any = false;
    cad::Point3 low;
    cad::Point3 high;
    float lastScale = 1.0F;

    // p1 is taken as the low corner and p2 as the high one. lastScale ends as the scale of the
    // last window added, which sizes the final margin.
    void Add(const cad::Point3& p1, const cad::Point3& p2, float s) {
        lastScale = s;
        if (!any) {
            low = p1;
            high = p2;
            any = true;
            return;
        }
        low.x = std::min(low.x, p1.x);
        low.y = std::min(low.y, p1.y);
        high.x = std::max(high.x, p2.x);
        high.y = std::max(high.y, p2.y);
    }
};

}  // namespace

void RunSheetSplit(Frm각장으로& form) {
    // Either refusal returns before anything is hidden, saved or changed.
    if (RefuseUnsetWindow(form) || RefuseMissingFolder(form)) return;
    try {
        // A failure to save the settings is reported but does not stop the run.
        form.SaveSheetSplitSettings();
    } catch (...) {
        Tell(forms::FailureLine(std::current_exception()));
    }
    form.hide();
    forms::PaletteAccess* palette = forms::Palette();
    if (palette != nullptr) {
        // The palette timer stays off for the whole run and is switched back on in the closing
        // steps.
        palette->SetTimer1Enabled(false);
        // What an earlier run left there is not this run's news.
        palette->SetMessage(QString());
    }
    // Optional, so that the closing restore runs only once the document was read and the guard was
    // set up.
    std::optional<forms::SnapGuard> snaps;
    Extent extent;
    SheetFailures failures;
    try {
        host::BringHostToFront();
        host::BringHostToFront();
        cad::DocumentPtr doc = host::RereadAcadDoc();
        // Sets left by an earlier run are cleared before "TEMP" is added again.
        Quietly(DeleteSplitScratchSets);
        snaps.emplace(doc);

        auto set = doc->SelectionSets()->Add(kSplitTemp);
        // Filter code 0 with INSERT lets only inserts be picked.
        set->SelectOnScreen({0}, {QStringLiteral("INSERT")});
        const int count = set->Count();
        if (count >= 1) {
            forms::ProgressStrip strip(count);
            const auto direction =
                form.Opt세로->isChecked() ? host::OrderDirection::TopToBottom : host::OrderDirection::LeftToRight;
            const double B = host::ParseLeadingNumber(form.TxtB->text());
            const double H = host::ParseLeadingNumber(form.TxtH->text());
            const double dx = host::ParseLeadingNumber(form.Txtdx->text());
            const double dy = host::ParseLeadingNumber(form.Txtdy->text());
            const bool typedNames = !form.Opt화면에서->isChecked();

            for (const host::OrderedHandle& entry : FramesInOrder(*set, direction)) {
                auto insert = std::dynamic_pointer_cast<cad::BlockReference>(doc->HandleToObject(entry.handle));
                if (!insert) continue;
                const cad::Point3 ins = insert->InsertionPoint();
                // Only the X scale is used: for the offset, the size, the frame width and the
                // margin alike.
                const float s = static_cast<float>(insert->XScaleFactor());
                // Insertion (100, 50), s 10, dx -5, dy 0, B 420 and H 297 give p1 (50, 50) and p2
                // (4250, 3020).
                const cad::Point3 p1{ins.x + s * dx, ins.y + s * dy, 0.0};
                const cad::Point3 p2{p1.x + s * B, p1.y + s * H, 0.0};
                // The limits and view are set before the name is read and the sheet is written.
                doc->setLimits({p1.x, p1.y, p2.x, p2.y});
                Zoom(*doc, p1, p2);

                QString name;
                if (typedNames) {
                    name = form.Txt말머리->text() + form.Txt화일명->text();
                    // A blank or empty typed name ends the whole loop, and the later frames are
                    // not visited.
                    if (host::Trim(name).isEmpty()) {
                        ui::MsgBox({.text = QStringLiteral("화일명이 없습니다."),
                                    .title = QStringLiteral("화일명 오류"),
                                    .icon = ui::Icon::Critical});
                        break;
                    }
                } else {
                    name = ReadNameWindow(form, *doc, p1, s);
                }
                if (name != kNoName) WriteSheet(form, *doc, name, p1, p2, s, failures);
                strip.Step();
                // The running number advances once per visited frame, whether or not that sheet
                // was written.
                if (typedNames)
                    form.Txt화일명->setText(host::FormatByPattern(host::ParseLeadingNumber(form.Txt화일명->text()) +
                                                                  host::ParseLeadingNumber(form.Txt증가수->text())));
                // Every visited frame widens the extent, written or not.
                extent.Add(p1, p2, s);
                host::DeleteSelectionSetIfExists(kWblockSet);
            }
        }
    } catch (...) {
        const QString line = forms::FailureLine(std::current_exception());
        // An empty failure line is not shown.
        if (!line.isEmpty()) Tell(line);
    }

    // The closing steps run whatever happened above.
    failures.Summarise();
    Quietly(DeleteSplitScratchSets);
    if (extent.any) {
        Quietly([&] {
            // The margin scales with the last frame: a last scale of 2 leaves 200 around all
            // windows.
            const double margin = 100.0 * extent.lastScale;
            Zoom(host::Doc(), {extent.low.x - margin, extent.low.y - margin, 0.0},
                 {extent.high.x + margin, extent.high.y + margin, 0.0});
        });
    }
    form.Unload();
    if (palette != nullptr) palette->SetProgressVisible(false);
    Quietly([&] {
        // Restores the snaps only when the guard was set up.
        if (snaps) snaps->Restore();
    });
    if (palette != nullptr) palette->SetTimer1Enabled(true);
    Quietly([] {
        host::BringHostToFront();
        host::BringHostToFront();
    });
}

}  // namespace files
