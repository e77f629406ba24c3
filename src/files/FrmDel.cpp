/*
 * Builds the folder cleaner's window and keeps its file list in step with the drive, folder and
 * kind chosen. Drive, folder and kind changes all lead to Dir_Change, which takes its names from
 * Entries. Entries lets a hidden FileListBox filter the folder by Pattern, and for the two
 * drawing-use kinds it filters those names again against the image paths of the active drawing.
 * Delete asks once, re-reads Entries and deletes only if they still match the shown list, then
 * rebuilds it. Form_Resize keeps the width fixed and stretches the list and side strip to the
 * height.
 */
#include "files/FrmDel.h"

#include "files/ChangeHooks.h"
#include "files/ImageUse.h"
#include "forms/FormControls.h"

#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "host/HostState.h"
#include "host/VbString.h"
#include "platform/desktop/DrivePaths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DrawingPreview.h"
#include "platform/ui/FileLists.h"
#include "platform/ui/Twips.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace files {

namespace {

// The window's fixed width and least height in twips; Form_Resize restores both after any resize
// of a normal window.
constexpr double kDelWidth = 7530;
constexpr double kDelMinHeight = 7000;
// Top of the file list; its height is the window height less this and a 500-twip bottom margin, so
// the starting 7000 gives 7000 - 480 - 500 = 6020.
constexpr double kListTop = 480;
// One semicolon-separated pattern shared by the three image kinds and handed whole to the hidden
// file list.
const QString kImages = QStringLiteral("*.jpg;*.gif;*.bmp;*.ico;*.tif");

// The folder a cleaner starts in: the process's current folder.
QString StartFolder() { return desktop::TypedPath(QDir::currentPath()); }

}  // namespace

// Controls are built once here; Form_Load fills them when the window is loaded.
FrmDel::FrmDel() : forms::ToolForm(QStringLiteral("FrmDel")) { BuildControls(); }

void FrmDel::BuildControls() {
    setCaption(QStringLiteral("특정 화일 삭제"));
    setWidth(kDelWidth);
    setHeight(kDelMinHeight);
    MakeTitleStrip(QStringLiteral("제삭일화"));

    // Of these three lists only the drive and folder lists face the user; the file list's names
    // reach the user only as copied into List화일 by Dir_Change.
    Drive = new ui::DriveListBox(this);
    Drive->setObjectName(QStringLiteral("Drive"));
    Place(Drive, {360, 120, 3000, 315});
    Dir = new ui::DirListBox(this);
    Dir->setObjectName(QStringLiteral("Dir"));
    Place(Dir, {360, 480, 3000, 1500});
    File = new ui::FileListBox(this);
    File->setObjectName(QStringLiteral("File"));
    // The file list serves only to enumerate and filter; it stays hidden, and Form_Resize also
    // keeps it just below the window's bottom edge.
    File->hide();

    QGroupBox* kinds = forms::MakeFrame(this, QStringLiteral("Frame종류"), QStringLiteral("표시될 화일 종류"),
                                        {360, 2040, 3000, 2420});
    // Option rows step 265 twips from 250, so the eighth row, the user pattern, sits at 250 + 7 *
    // 265 = 2105, with its taller pattern box raised 15 twips to line up.
    const double rowTop = 250;
    const double step = 265;
    Opt전체목록 = forms::MakeOption(kinds, QStringLiteral("Opt전체목록"), QStringLiteral("전체화일"),
                                    {150, rowTop, 2700, 255}, true);
    Opt이미지 = forms::MakeOption(kinds, QStringLiteral("Opt이미지"), QStringLiteral("전체 이미지"),
                                  {150, rowTop + step, 2700, 255});
    Opt현도면 = forms::MakeOption(kinds, QStringLiteral("Opt현도면"), QStringLiteral("현재 도면의 사용 이미지"),
                                  {150, rowTop + 2 * step, 2700, 255});
    Opt현도면제외 = forms::MakeOption(kinds, QStringLiteral("Opt현도면제외"),
                                      QStringLiteral("현재 도면의 미사용 이미지"), {150, rowTop + 3 * step, 2700, 255});
    OptDWG =
        forms::MakeOption(kinds, QStringLiteral("OptDWG"), QStringLiteral("DWG"), {150, rowTop + 4 * step, 2700, 255});
    OptDXF =
        forms::MakeOption(kinds, QStringLiteral("OptDXF"), QStringLiteral("DXF"), {150, rowTop + 5 * step, 2700, 255});
    OptBak =
        forms::MakeOption(kinds, QStringLiteral("OptBak"), QStringLiteral("BAK"), {150, rowTop + 6 * step, 2700, 255});
    Opt사용자 = forms::MakeOption(kinds, QStringLiteral("Opt사용자"), QStringLiteral("사용자 지정"),
                                  {150, rowTop + 7 * step, 1400, 255});
    // Dir_Change enables this box only while the user-pattern option is chosen.
    Txt확장자 = forms::MakeTextBox(kinds, QStringLiteral("Txt확장자"), QStringLiteral("*.TXT"),
                                   {1560, rowTop + 7 * step - 15, 1300, 285});

    QGroupBox* preview = forms::MakeFrame(this, QStringLiteral("Frame미리보기"), QStringLiteral("도면 미리보기"),
                                          {360, 4520, 3000, 1500});
    DwgPreView = new ui::DwgThumbnail(preview);
    DwgPreView->setObjectName(QStringLiteral("DwgPreView"));
    Place(DwgPreView, {120, 260, 2760, 1140});

    Cmd삭제 = forms::MakeGuardedButton(this, QStringLiteral("Cmd삭제"), QStringLiteral("화일 모두 삭제"),
                                       {360, 6080, 1450, 375}, [this] { Cmd삭제_Click(); });
    Cmd선택삭제 = forms::MakeGuardedButton(this, QStringLiteral("Cmd선택삭제"), QStringLiteral("선택 화일 삭제"),
                                           {1910, 6080, 1450, 375}, [this] { Cmd선택삭제_Click(); });

    Lbl화일갯수 =
        forms::MakeLabel(this, QStringLiteral("Lbl화일갯수"), QStringLiteral("화일갯수 :"), {3480, 150, 3900, 255});
    List화일 = new QListWidget(this);
    List화일->setObjectName(QStringLiteral("List화일"));
    // Extended selection lets Cmd선택삭제 delete several entries at once.
    List화일->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Place(List화일, {3480, kListTop, 3900, kDelMinHeight - kListTop - 500});

    // Choosing any kind rebuilds the list through Dir_Change, the same path a folder change takes.
    for (QRadioButton* option : {Opt전체목록, Opt이미지, Opt현도면, Opt현도면제외, OptDWG, OptDXF, OptBak, Opt사용자})
        forms::OnChosen(option, [this] { Dir_Change(); });
    // A pattern edit updates only the hidden list's pattern; the shown list changes at the next
    // folder change or kind choice.
    OnChange(Txt확장자, [this] { Txt확장자_Change(); });
    QObject::connect(List화일, &QListWidget::itemClicked, this,
                     [this] { forms::RunGuarded([this] { List화일_Click(); }); });
    // The drive and folder lists report changes through their onChange members, each wrapped in
    // RunGuarded like the button handlers.
    Drive->onChange = [this] { forms::RunGuarded([this] { Drive_Change(); }); };
    Dir->onChange = [this] { forms::RunGuarded([this] { Dir_Change(); }); };
}

void FrmDel::Form_Load() {
    try {
        Dir->setPath(StartFolder());
    } catch (const ui::PathError&) {
        Dir->setPath(QStringLiteral("c:\\"));
    }
    try {
        Drive->setDrive(Dir->Path());
    } catch (const ui::PathError&) {
        // A folder outside every drive: the drive list keeps its first drive.
    }
    // This count is of the hidden list; Dir_Change below overwrites it at once with the shown
    // list's count.
    Lbl화일갯수->setText(QStringLiteral("화일갯수 :") + QStringLiteral(" ") + QString::number(File->ListCount()));
    Dir_Change();
}

// Options are tested in this order; when none of the first seven is chosen the user's text is used
// as it stands, so an empty box gives an empty pattern.
QString FrmDel::Pattern() const {
    if (Opt전체목록->isChecked()) return QStringLiteral("*.*");
    if (Opt이미지->isChecked() || Opt현도면->isChecked() || Opt현도면제외->isChecked()) return kImages;
    if (OptDWG->isChecked()) return QStringLiteral("*.dwg");
    if (OptDXF->isChecked()) return QStringLiteral("*.dxf");
    if (OptBak->isChecked()) return QStringLiteral("*.bak");
    return Txt확장자->text();
}

// The result is in typed form; callers turn it into a local path with desktop::LocalPath before
// touching the disk.
QString FrmDel::FullPath(const QString& entry) const { return ui::JoinTyped(Dir->Path(), entry); }

// Re-reads the folder on every call, so two calls differ if files came or went in between; Delete
// depends on that.
QStringList FrmDel::Entries() {
    File->setPath(Dir->Path());
    File->setPattern(Pattern());
    QStringList entries;
    for (int i = 0; i < File->ListCount(); ++i) entries << File->List(i);
    // Only the two drawing-use kinds need the active drawing; every other kind returns the
    // pattern-filtered names as they are.
    if (!Opt현도면->isChecked() && !Opt현도면제외->isChecked()) return entries;

    // The palette's timer is off while the drawing is read and turned back on along both the
    // normal and the thrown path, so a failed read never leaves it off.
    forms::PaletteAccess* palette = forms::Palette();
    if (palette != nullptr) palette->SetTimer1Enabled(false);
    QStringList images;
    try {
        images = ImagePathsOfDrawing(host::Doc());
    } catch (...) {
        if (palette != nullptr) palette->SetTimer1Enabled(true);
        throw;
    }
    if (palette != nullptr) palette->SetTimer1Enabled(true);
    // The last argument picks the side kept: true keeps images the drawing uses, false keeps those
    // it does not.
    return FilterByImages(entries, desktop::LocalPath(Dir->Path()), images, Opt현도면->isChecked());
}

// The list's texts in shown order; Delete compares this with Entries element by element, so a
// changed order also counts as a change.
QStringList FrmDel::Shown() const {
    QStringList shown;
    for (int i = 0; i < List화일->count(); ++i) shown << List화일->item(i)->text();
    return shown;
}

// Clearing first means a failing Entries leaves an empty list; the count label is set on both
// paths before the error goes on to the guard.
void FrmDel::Dir_Change() {
    Txt확장자->setEnabled(Opt사용자->isChecked());
    List화일->clear();
    const auto count = [this] {
        Lbl화일갯수->setText(QStringLiteral("화일갯수 :") + QStringLiteral(" ") + QString::number(List화일->count()));
    };
    try {
        List화일->addItems(Entries());
    } catch (...) {
        count();
        throw;
    }
    count();
}

void FrmDel::Drive_Change() {
    try {
        Dir->setPath(Drive->Drive());
    } catch (const ui::PathError&) {
        // The folder list stays where it was.
    }
}

void FrmDel::Txt확장자_Change() {
    if (Opt사용자->isChecked()) File->setPattern(Txt확장자->text());
}

void FrmDel::List화일_Click() {
    const QListWidgetItem* item = List화일->currentItem();
    if (item == nullptr) return;
    const QString entry = item->text();
    // Only names of at least four characters ending in dwg, in any case, are previewed: "a.DWG"
    // is, "dwg" alone is not.
    if (entry.size() < 4 || host::LCase(host::Right(entry, 3)) != QStringLiteral("dwg")) return;
    try {
        DwgPreView->setFileName(FullPath(entry));
    } catch (...) {
        // A drawing without a preview leaves the cell empty.
    }
}

// Deletes every entry the list shows, not the folder's present contents; Delete checks that the
// two still agree.
void FrmDel::Cmd삭제_Click() { Delete(Shown()); }

// Collects selected texts in list order; with nothing selected the question is still asked,
// nothing is removed and the list is rebuilt.
void FrmDel::Cmd선택삭제_Click() {
    QStringList chosen;
    for (int i = 0; i < List화일->count(); ++i)
        if (List화일->item(i)->isSelected()) chosen << List화일->item(i)->text();
    Delete(chosen);
}

void FrmDel::Delete(const QStringList& chosen) {
    // Only a No answer stops here.
    const ui::Answer answer = ui::MsgBox({.text = QStringLiteral("\r\n    정말 삭제하시겠습니까?    \r\n\r\n"),
                                          .title = QStringLiteral("삭제 확인"),
                                          .icon = ui::Icon::Critical,
                                          .buttons = ui::Buttons::YesNo});
    if (answer == ui::Answer::No) return;
    // The folder may have changed since the list was shown: only what the user saw and
    // confirmed is deleted.
    if (Entries() != Shown()) {
        ui::MsgBox({.text = QStringLiteral(
                        "\r\n    폴더의 화일 목록이 바뀌었습니다.    \r\n    목록을 다시 확인하시오.    \r\n"),
                    .title = QStringLiteral("삭제 확인"),
                    .icon = ui::Icon::Critical});
        Dir_Change();
        return;
    }
    // Any file still present after QFile::remove shows again when the list is rebuilt below.
    for (const QString& entry : chosen) QFile::remove(desktop::LocalPath(FullPath(entry)));
    Dir_Change();
}

// A minimised window is left alone; a normal one snaps back to the fixed width and at least the
// least height, so a drag to 9000 by 5000 becomes 7530 by 7000; a maximised one keeps its size and
// only the list and strip follow it.
void FrmDel::Form_Resize() {
    if (isMinimized()) return;
    if (!isMaximized()) {
        if (Width() != kDelWidth || Height() < kDelMinHeight) {
            const QRectF g = GeometryTwips();
            setGeometryTwips({g.left(), g.top(), kDelWidth, std::max(g.height(), kDelMinHeight)});
        }
    }
    const double height = Height();
    const QRectF list = ui::geometryTwips(List화일);
    // The list height clamps at zero so a short window never gets a negative height.
    Place(List화일, {list.left(), list.top(), list.width(), std::max(0.0, height - list.top() - 500)});
    Place(Img세로그라, {0, 0, ui::geometryTwips(Img세로그라).width(), height});
    Place(File, {360, height + 100, 3000, 300});
}

// The base class handles the event first, so Height already reads the new size when the layout
// runs.
void FrmDel::resizeEvent(QResizeEvent* event) {
    forms::ToolForm::resizeEvent(event);
    Form_Resize();
}

}  // namespace files
