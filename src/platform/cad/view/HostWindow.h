#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QProgressDialog;
class QTabBar;
class QTimer;

namespace cad::memory {
class MemoryDocument;
class MemoryHost;
}  // namespace cad::memory

namespace cad::view {

class CommandLineWindow;
class DrawingView;
class InteractiveInput;

// The built-in host's main window: the active drawing's view above the command line (the
// child window "Headlands"), a File menu to make, open, save and close DXF drawings (Ctrl+N,
// Ctrl+O, Ctrl+S), an Edit menu to undo and redo the active drawing's tool runs (Ctrl+Z,
// Ctrl+Y), a View menu to zoom to the extents and show lineweights, a Window menu to switch
// between the open drawings, a Tools menu the program fills and a Help menu (F1: the host's
// commands and its guide). What is typed anywhere in the window goes to the command line,
// whose entry then takes the focus; while a request waits, Enter, Space and Escape reach the
// command line wherever the keyboard focus is in the window.
//
// Its title is the host's Caption, one value: "AutoCAD - [name]" for the active drawing,
// and whatever the desktop retitles it to is what Caption reports. When the active drawing
// changes, only the bracketed name in the title follows.
//
// The window is the host's input source. Closing it closes the host: a waiting request is
// cancelled and the palette finds the host gone. Before a drawing with unsaved changes is
// closed (File > Close Drawing, or with the window: its close box, File > Exit), the user is
// asked whether to save it, let the changes go, or keep it open.
class HostWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HostWindow(std::shared_ptr<memory::MemoryHost> host, QWidget* parent = nullptr);
    ~HostWindow() override;

    // Opens a drawing file as a new active drawing (a drawing open already becomes the active
    // one instead); on failure nothing changes and the reason is returned in `error`.
    bool openDrawing(const QString& path, QString* error = nullptr);
    // Writes the active drawing to the file (replacing it) and takes that as its name.
    bool saveDrawingAs(const QString& path, QString* error = nullptr);
    // Where the active drawing was opened from or last saved to ("" for a new drawing).
    QString drawingPath() const;
    void newDrawing();

    // F3: running object snaps off, or on again.
    void toggleRunningSnaps();
    // View > Lineweights: the active drawing's lineweights shown (LWDISPLAY), or all lines
    // drawn thin again.
    void toggleLineweights();
    // Ctrl+Z and Ctrl+Y: the active drawing's last tool run taken back or made again; the
    // command line says which. Refused while a request waits for the user.
    void undo();
    void redo();
    // An entry of the Tools menu.
    void addToolAction(const QString& text, std::function<void()> action);

    DrawingView* view() const { return view_; }
    // A tab per layout of the active drawing: "Model", then its paper-space layouts.
    QTabBar* layoutTabs() const { return layoutTabs_; }
    CommandLineWindow* commandLine() const { return commandLine_; }
    InteractiveInput& input() const { return *input_; }
    const std::shared_ptr<memory::MemoryHost>& host() const { return host_; }

    // The title for the drawing `name`, keeping whatever stands before its bracketed name.
    static QString titleFor(const QString& current, const QString& name);

    // Brings the window in step with the host: the active drawing, the title, the view.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void fillWindowMenu();
    bool refuseWhileWaiting();
    void openFromMenu();
    void saveFromMenu(bool choosePath);
    // Saves the active drawing, under a name the user chooses when `choosePath` or when it has
    // none yet. False when the user cancelled or the save failed (reported).
    bool saveActiveDrawing(bool choosePath);
    void closeActiveDrawing();
    // For a drawing changed since it was saved: asks whether to save the changes (Yes saves,
    // No lets them go). False when the drawing must stay open: the user cancelled, or the
    // save did not happen.
    bool settleChanges(const std::shared_ptr<memory::MemoryDocument>& document);
    void report(const QString& title, const QString& text);
    void followLayouts();
    // A modal busy indicator with a busy cursor, until the caller restores the cursor.
    QProgressDialog* showProgress(const QString& title, const QString& label);
    // Runs `work` on a thread of its own behind a busy indicator; its failure is rethrown.
    void busy(const QString& title, const QString& label, const std::function<void()>& work);

    std::shared_ptr<memory::MemoryHost> host_;
    std::shared_ptr<InteractiveInput> input_;
    DrawingView* view_ = nullptr;
    CommandLineWindow* commandLine_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* toolsMenu_ = nullptr;
    QLabel* coordinates_ = nullptr;
    QTabBar* layoutTabs_ = nullptr;
    QTimer* refresh_ = nullptr;
    std::vector<std::weak_ptr<memory::MemoryDocument>> seen_;
    // Where Open starts for a drawing that has no file: the folder of the drawing opened or
    // saved last (else the user's home).
    QString lastFolder_;
    bool hostVisible_ = true;
};

}  // namespace cad::view
