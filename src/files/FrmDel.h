#pragma once

// The folder cleaner: lists the files of a folder by kind (all files, raster images, the
// images the active drawing uses or does not use, drawing, exchange or backup files, or a
// pattern of the user's) and deletes all listed files or the selected ones after one
// confirmation. A clicked drawing file is previewed. A plain window that stays open until
// the user closes it; nothing is kept between uses.

#include "forms/ToolForm.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QResizeEvent;

namespace ui {
class DirListBox;
class DriveListBox;
class DwgThumbnail;
class FileListBox;
}  // namespace ui

namespace files {

class FrmDel : public forms::ToolForm {
public:
    FrmDel();

    ui::DriveListBox* Drive = nullptr;
    ui::DirListBox* Dir = nullptr;
    ui::FileListBox* File = nullptr;
    QListWidget* List화일 = nullptr;
    QLabel* Lbl화일갯수 = nullptr;
    ui::DwgThumbnail* DwgPreView = nullptr;
    QRadioButton* Opt전체목록 = nullptr;
    QRadioButton* Opt이미지 = nullptr;
    QRadioButton* Opt현도면 = nullptr;
    QRadioButton* Opt현도면제외 = nullptr;
    QRadioButton* OptDWG = nullptr;
    QRadioButton* OptDXF = nullptr;
    QRadioButton* OptBak = nullptr;
    QRadioButton* Opt사용자 = nullptr;
    QLineEdit* Txt확장자 = nullptr;
    QPushButton* Cmd삭제 = nullptr;
    QPushButton* Cmd선택삭제 = nullptr;

    void Form_Load() override;
    // Rebuilds the list for the folder shown and the chosen kind.
    void Dir_Change();
    void Drive_Change();
    void Txt확장자_Change();
    void List화일_Click();
    void Cmd삭제_Click();
    void Cmd선택삭제_Click();
    void Form_Resize();

    // The typed full path of a listed entry.
    QString FullPath(const QString& entry) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    QString Pattern() const;
    // The entries the list shows for the folder and kind chosen now.
    QStringList Entries();
    void Delete(const QStringList& chosen);
    QStringList Shown() const;
};

}  // namespace files
