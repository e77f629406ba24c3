#pragma once

// The drawing browser: drives, folders and the drawings of a folder as a grid of preview
// cells with their file names; the chosen drawing is opened in the host or inserted into the
// active drawing. Favourite folders, the preview size and the scroll speed are kept in
// "FileControl.ini", written whenever the browser closes.

#include "files/BrowserSettings.h"

#include "forms/ToolForm.h"

#include <QRectF>

#include <cstdint>
#include <vector>

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QResizeEvent;
class QScrollBar;

namespace ui {
class DirListBox;
class DriveListBox;
class DwgThumbnail;
class FileListBox;
}  // namespace ui

namespace files {

class Frm화일관리 : public forms::ToolForm {
public:
    Frm화일관리();
    ~Frm화일관리() override;

    // ---- controls
    QWidget* Pic1단 = nullptr;
    ui::DriveListBox* Drive1 = nullptr;
    QLineEdit* Txt화일종류 = nullptr;
    ui::DirListBox* Dir1 = nullptr;
    ui::FileListBox* File1 = nullptr;
    QGroupBox* Frame목록 = nullptr;
    QListWidget* List목록 = nullptr;
    QListWidget* List디렉토리 = nullptr;
    QPushButton* CmdAdd = nullptr;
    QPushButton* CmdEdit = nullptr;
    QPushButton* CmdRemove = nullptr;
    QWidget* Pic3단 = nullptr;
    QScrollBar* VScroll = nullptr;
    QPushButton* CmdInsert = nullptr;
    QPushButton* CmdOpen = nullptr;
    QPushButton* CmdOption = nullptr;
    QWidget* Pic설명 = nullptr;
    QLabel* Lbl화일갯수 = nullptr;
    QLabel* Img그라데이션 = nullptr;
    QPushButton* CmdExit = nullptr;

    // The grid: cell k's preview and file-name label.
    int CellCount() const { return static_cast<int>(cells_.size()); }
    ui::DwgThumbnail* DwgPreView(int k) const;
    QLabel* Lbl도면이름(int k) const;
    // Cell k's preview place in the pane, in twips.
    QRectF CellPreview(int k) const;
    // The scroll range (maximum) and whether the bar shows.
    int ScrollMaximum() const;
    bool ScrollShown() const;

    // ---- state
    QString CurrentFolder;
    QString SelectedDrawingPath;
    std::int16_t ScrollSpeed = 300;
    double ScrollPosition = 0;
    std::int32_t SavedWidth = 0;
    std::int32_t SavedHeight = 0;

    // ---- handlers
    void Form_Load() override;
    // What the start found wrong (a settings file it could not read), told once the browser
    // stands where the user looks: over the browser, not over the palette whose button opened it.
    void TellStartNotice();
    void Form_Resize();
    // Writes the settings (closing or Exit).
    void Form_Unload();
    void Dir1_Change();
    void Dir1_Click();
    void Drive1_Change();
    void Txt화일종류_Change();
    void File1_Click();
    void Preview_Chosen(int k);
    void VScroll_Change();
    void CmdOpen_Click();
    void CmdInsert_Click();
    void CmdOption_Click();
    void CmdExit_Click();
    void CmdAdd_Click();
    void CmdEdit_Click();
    void CmdRemove_Click();
    void List목록_Click();

    // The favourites frame's caption for the count of favourites.
    void ShowFavouriteCount();
    // The preview size of cell 0 (the options window's Apply); lays the grid out again.
    void ApplyPreviewSize(double width, double height);
    double PreviewWidth() const { return cellWidth_; }
    double PreviewHeight() const { return cellHeight_; }
    // Sets favourite i (appends when i is the count).
    void SetFavourite(int i, const QString& name, const QString& folder);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Cell {
        ui::DwgThumbnail* preview = nullptr;
        QLabel* label = nullptr;
        double left = 60;
        double top = 60;
    };

    void BuildControls();
    void AddCell();
    void RemoveCellsFrom(int n);
    void PlaceCell(int k);
    void BackToTop();
    int Columns() const;
    void LayOutNewCells(int from, int n);
    void SetScrollRange(bool resizing);
    void SetProgress(double width);
    QString CellPath(const QString& name) const;
    void SaveSettings();
    QString SpeedText() const;
    // The unlisted favourites that follow listed favourite i (i = -1: those before the first).
    std::vector<Favourite> UnlistedAfter(int i) const;
    void KeepUnlisted(const Favourite& f, int after);

    std::vector<Cell> cells_;
    double cellWidth_ = 1800;
    double cellHeight_ = 1300;
    double labelWidth_ = 1695;
    double labelHeight_ = 345;
    QRectF pane_{3000, 60, 6015, 6735};
    // Favourites whose folder was missing at start-up: not listed, but written back in their
    // place. Those before the first listed favourite stand here; the others are kept with
    // the listed favourite they follow (its list item's data).
    std::vector<Favourite> leadingUnlisted_;
    // Left by Form_Load for TellStartNotice.
    QString startNotice_;
    bool layingOut_ = false;
};

}  // namespace files
