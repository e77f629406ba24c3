#include "platform/cad/view/HostWindow.h"

#include "platform/cad/Error.h"
#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/memory/DrawingFiles.h"
#include "platform/cad/memory/HostState.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryDocuments.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/ObjectSnapModes.h"
#include "platform/cad/memory/SystemVariables.h"
#include "platform/cad/view/CommandLineWindow.h"
#include "platform/cad/view/DrawingView.h"
#include "platform/cad/view/HostHelp.h"
#include "platform/cad/view/HostReads.h"
#include "platform/cad/view/InteractiveInput.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressDialog>
#include <QScopedPointer>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace cad::view {

namespace {
const QString kOpenTitle = QStringLiteral("Open Drawing");
// How long a busy box is waited for to show before the work behind it starts, milliseconds.
constexpr qint64 kProgressShowWait = 1000;
// How often the window follows the host (active drawing, title, changed entities).
constexpr int kRefreshMilliseconds = 150;
const QString kDrawingFilter = QStringLiteral("Drawings (*.dxf)|*.dxf|All files (*.*)|*.*");
const QString kHostName = QStringLiteral("AutoCAD");
}  // namespace

HostWindow::HostWindow(std::shared_ptr<memory::MemoryHost> host, QWidget* parent)
    : QMainWindow(parent), host_(std::move(host)), input_(std::make_shared<InteractiveInput>()) {
    setObjectName(QStringLiteral("HostWindow"));
    host_->setInputSource(input_);

    view_ = new DrawingView;
    view_->setInput(input_.get());
    commandLine_ = new CommandLineWindow;
    commandLine_->setHost(host_);
    commandLine_->setInput(input_.get());
    layoutTabs_ = new QTabBar;
    layoutTabs_->setObjectName(QStringLiteral("layoutTabs"));
    layoutTabs_->setShape(QTabBar::RoundedSouth);
    layoutTabs_->setExpanding(false);
    connect(layoutTabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) view_->showLayout(static_cast<std::size_t>(index));
    });
    auto* drawing = new QWidget;
    auto* drawingLayout = new QVBoxLayout(drawing);
    drawingLayout->setContentsMargins(0, 0, 0, 0);
    drawingLayout->setSpacing(0);
    drawingLayout->addWidget(view_, 1);
    drawingLayout->addWidget(layoutTabs_);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(drawing);
    split->addWidget(commandLine_);
    split->setStretchFactor(0, 1);
    split->setSizes({560, 140});
    setCentralWidget(split);
    // Keys typed while the window is in front go to the command line.
    setFocusProxy(commandLine_);

    coordinates_ = new QLabel;
    statusBar()->addPermanentWidget(coordinates_);
    connect(view_, &DrawingView::cursorMoved, this, [this](double x, double y) {
        coordinates_->setText(QStringLiteral("%1, %2").arg(x, 0, 'f', 4).arg(y, 0, 'f', 4));
    });

    buildMenus();
    resize(1000, 720);

    hostVisible_ = host_->state()->visible;
    refresh_ = new QTimer(this);
    refresh_->setInterval(kRefreshMilliseconds);
    connect(refresh_, &QTimer::timeout, this, &HostWindow::refresh);
    refresh_->start();
    refresh();
    // Keys typed reach the command line wherever the focus is in this window.
    qApp->installEventFilter(this);
}

HostWindow::~HostWindow() { input_->shutdown(); }

bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    // The command line answers its own keys; other windows (a dialog, a menu) keep theirs.
    if (widget->window() != this || widget == commandLine_ || commandLine_->isAncestorOf(widget))
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        // With nothing asked these keys stay with the window (a tab, a button).
        return input_->pending() && commandLine_->typeKey(key->key(), key->text());
    default:
        break;
    }
    // What is typed anywhere in the window is typed at the command line, as in CAD programs;
    // the entry takes the focus, so that Backspace and the arrows work on it from then on.
    if (key->text().isEmpty() || !key->text().at(0).isPrint()) return false;
    commandLine_->entry()->setFocus(Qt::OtherFocusReason);
    return commandLine_->typeKey(key->key(), key->text());
}

void HostWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction* create = file->addAction(QStringLiteral("&New"), this, [this] {
        if (!refuseWhileWaiting()) newDrawing();
    });
    create->setShortcut(QKeySequence::New);
    file->addAction(QStringLiteral("&Open..."), this, &HostWindow::openFromMenu)->setShortcut(QKeySequence::Open);
    QAction* save = file->addAction(QStringLiteral("&Save"), this, [this] { saveFromMenu(false); });
    save->setObjectName(QStringLiteral("save"));
    save->setShortcut(QKeySequence::Save);
    file->addAction(QStringLiteral("Save &As..."), this, [this] { saveFromMenu(true); });
    file->addAction(QStringLiteral("&Close Drawing"), this, &HostWindow::closeActiveDrawing);
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* undo = edit->addAction(QStringLiteral("&Undo"), this, &HostWindow::undo);
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = edit->addAction(QStringLiteral("&Redo"), this, &HostWindow::redo);
    redo->setObjectName(QStringLiteral("redo"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu->addAction(QStringLiteral("Zoom &Extents"), this, [this] { view_->zoomExtents(); });
    QAction* weights = viewMenu->addAction(QStringLiteral("&Lineweights"), this, &HostWindow::toggleLineweights);
    weights->setObjectName(QStringLiteral("lineweights"));
    weights->setCheckable(true);
    connect(viewMenu, &QMenu::aboutToShow, this, [this, weights] {
        const auto document = host_->activeDocument();
        weights->setChecked(document && !host_->isClosed() &&
                            document->variables().get(QStringLiteral("LWDISPLAY")).toInt() != 0);
    });
    toolsMenu_ = menuBar()->addMenu(QStringLiteral("&Tools"));
    QAction* snaps = toolsMenu_->addAction(QStringLiteral("Running Object &Snaps"), this, &HostWindow::toggleRunningSnaps);
    snaps->setObjectName(QStringLiteral("runningSnaps"));
    snaps->setCheckable(true);
    snaps->setShortcut(Qt::Key_F3);
    connect(toolsMenu_, &QMenu::aboutToShow, this, [this, snaps] {
        const auto document = host_->activeDocument();
        snaps->setChecked(document && (document->variables().get(QStringLiteral("OSMODE")).toInt() & memory::kSnapSuspended) == 0);
    });
    toolsMenu_->addSeparator();
    windowMenu_ = menuBar()->addMenu(QStringLiteral("&Window"));
    connect(windowMenu_, &QMenu::aboutToShow, this, &HostWindow::fillWindowMenu);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction* guide = help->addAction(QStringLiteral("&Help"), this, [this] { showHostHelp(this); });
    guide->setObjectName(QStringLiteral("help"));
    guide->setShortcut(QKeySequence::HelpContents);
}

void HostWindow::toggleRunningSnaps() {
    const auto document = host_->activeDocument();
    if (!document || host_->isClosed()) return;
    document->commandLine().commands().toggleRunningSnaps();
    commandLine_->refresh();
    // The marker under the cursor follows at once.
    view_->update();
}

void HostWindow::toggleLineweights() {
    const auto document = host_->activeDocument();
    if (!document || host_->isClosed()) return;
    memory::SystemVariables& variables = document->variables();
    const bool shown = variables.get(QStringLiteral("LWDISPLAY")).toInt() != 0;
    variables.set(QStringLiteral("LWDISPLAY"), std::int16_t(shown ? 0 : 1));
    view_->redraw();
}

void HostWindow::undo() {
    const auto document = host_->activeDocument();
    if (!document || host_->isClosed() || refuseWhileWaiting()) return;
    document->commandLine().commands().undo();
    commandLine_->refresh();
    refresh();
}

void HostWindow::redo() {
    const auto document = host_->activeDocument();
    if (!document || host_->isClosed() || refuseWhileWaiting()) return;
    document->commandLine().commands().redo();
    commandLine_->refresh();
    refresh();
}

void HostWindow::addToolAction(const QString& text, std::function<void()> action) {
    toolsMenu_->addAction(text, this, [action = std::move(action)] { action(); });
}

void HostWindow::fillWindowMenu() {
    windowMenu_->clear();
    const auto active = host_->activeDocument();
    for (int i = 0; i < host_->documentCount(); ++i) {
        const auto document = host_->document(i);
        QString name;
        {
            HostReads reads(*host_->state());
            name = document->Name();
        }
        QAction* action = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
        action->setCheckable(true);
        action->setChecked(document == active);
        std::weak_ptr<memory::MemoryDocument> weak = document;
        connect(action, &QAction::triggered, this, [this, weak] {
            if (refuseWhileWaiting()) return;
            if (auto d = weak.lock(); d && host_->state()->documents) host_->state()->documents->activate(d.get());
            refresh();
        });
    }
}

bool HostWindow::refuseWhileWaiting() {
    if (!input_->pending()) return false;
    statusBar()->showMessage(QStringLiteral("Finish the running request first (Esc cancels it)."), 5000);
    return true;
}

void HostWindow::report(const QString& title, const QString& text) {
    ui::MsgBox({.text = text, .title = title, .icon = ui::Icon::Warning, .buttons = ui::Buttons::OK});
}

// ---------------------------------------------------------------------------------- files

void HostWindow::newDrawing() {
    host_->addDocument();
    refresh();
}

bool HostWindow::openDrawing(const QString& path, QString* error) {
    const auto files = host_->state()->files;
    if (!files) {
        if (error) *error = QStringLiteral("This host cannot read drawing files.");
        return false;
    }
    if (const auto open = host_->state()->documents ? host_->state()->documents->findFile(path) : nullptr) {
        // One file, one drawing: a second copy would overwrite the first on save.
        host_->state()->documents->activate(open.get());
        open->showPrompt(QStringLiteral("%1 is open already: it is the active drawing now.").arg(QFileInfo(path).fileName()));
        refresh();
        return true;
    }
    const auto previous = host_->activeDocument();
    std::function<void(memory::MemoryDocument&)> fill;
    try {
        // The file is parsed on a thread of its own, so the window stays responsive.
        busy(kOpenTitle, QStringLiteral("Opening %1...").arg(QFileInfo(path).fileName()),
             [&] { fill = files->read(path); });
    } catch (const cad::Error& e) {
        if (error) *error = e.description();
        return false;
    }
    const auto document = host_->addDocument(QFileInfo(path).fileName());
    try {
        HostReads reads(*host_->state());
        const QScopedPointer<QProgressDialog> progress(
            showProgress(kOpenTitle, QStringLiteral("Opening %1...").arg(QFileInfo(path).fileName())));
        fill(*document);
        QApplication::restoreOverrideCursor();
    } catch (const cad::Error& e) {
        QApplication::restoreOverrideCursor();
        // A drawing that cannot be taken in leaves the open ones as they were.
        for (int i = 0; i < host_->documentCount(); ++i)
            if (host_->document(i) == document) host_->closeDocument(i);
        if (previous && host_->state()->documents) host_->state()->documents->activate(previous.get());
        if (error) *error = e.description();
        refresh();
        return false;
    }
    document->setFileFolder(QFileInfo(path).absolutePath());
    lastFolder_ = QFileInfo(path).absolutePath();
    if (!document->fileNote().isEmpty()) statusBar()->showMessage(document->fileNote());
    // Shown whole, now that it is filled: the window may have followed the host while the
    // drawing was still empty, and would then keep the view its file stored.
    commandLine_->refresh();
    view_->setDocument(document);
    if (std::none_of(seen_.begin(), seen_.end(), [&](const auto& w) { return w.lock() == document; }))
        seen_.push_back(document);
    view_->zoomExtents();
    refresh();
    return true;
}

QProgressDialog* HostWindow::showProgress(const QString& title, const QString& label) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
    auto* progress = new QProgressDialog(label, QString(), 0, 0, this);
    progress->setObjectName(QStringLiteral("fileProgress"));
    // Titled for what it waits on, as the host's file dialogs are, not by the program's name.
    progress->setWindowTitle(title);
    progress->setWindowModality(Qt::ApplicationModal);
    progress->setMinimumDuration(0);
    progress->setValue(0);
    progress->show();
    // The work that follows may hold this thread for seconds (a save of a large drawing): the
    // box is on the screen, drawn, before it starts. The window system shows a new window only
    // after a round of its own, so the box is waited for, a moment at most.
    QElapsedTimer waited;
    waited.start();
    const QWindow* shown = progress->windowHandle();
    while (shown != nullptr && !shown->isExposed() && waited.elapsed() < kProgressShowWait) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    progress->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QGuiApplication::sync();
    return progress;
}

void HostWindow::busy(const QString& title, const QString& label, const std::function<void()>& work) {
    const QScopedPointer<QProgressDialog> progress(showProgress(title, label));
    std::exception_ptr failure;
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    // The progress dialog is modal: the user cannot start another file command meanwhile.
    if (!worker->isFinished()) loop.exec();
    worker->wait();
    QApplication::restoreOverrideCursor();
    if (failure) std::rethrow_exception(failure);
}

bool HostWindow::saveDrawingAs(const QString& path, QString* error) {
    const auto document = host_->activeDocument();
    const auto files = host_->state()->files;
    if (!document || !files) {
        if (error)
            *error = document ? QStringLiteral("This host cannot write drawing files.")
                              : QStringLiteral("No drawing is open.");
        return false;
    }
    // A text a tool flashes is saved where it stands, not lifted.
    document->endPassingShows();
    try {
        HostReads reads(*host_->state());
        const QScopedPointer<QProgressDialog> progress(showProgress(
            QStringLiteral("Save Drawing"), QStringLiteral("Saving %1...").arg(QFileInfo(path).fileName())));
        files->saveDrawing(path, *document);
        QApplication::restoreOverrideCursor();
    } catch (const cad::Error& e) {
        QApplication::restoreOverrideCursor();
        if (error) *error = e.description();
        return false;
    }
    document->setName(QFileInfo(path).fileName());
    document->setFileFolder(QFileInfo(path).absolutePath());
    lastFolder_ = QFileInfo(path).absolutePath();
    refresh();
    return true;
}

QString HostWindow::drawingPath() const {
    const auto document = host_->activeDocument();
    return document ? document->filePath() : QString();
}

void HostWindow::openFromMenu() {
    if (refuseWhileWaiting()) return;
    // The dialog starts where the user works, not in whatever folder another dialog used last,
    // and refuses a name that is no file while it stays open for the next.
    const QString active = drawingPath();
    const QString lastFolder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    const auto path = ui::ShowOpen({.title = QStringLiteral("Open Drawing"),
                                    .filter = kDrawingFilter,
                                    .initialDir = active.isEmpty() ? lastFolder : QFileInfo(active).absolutePath(),
                                    .mustExist = true});
    if (!path) return;
    QString error;
    if (!openDrawing(*path, &error)) report(QStringLiteral("Open Drawing"), error);
}

void HostWindow::saveFromMenu(bool choosePath) {
    if (refuseWhileWaiting() || !host_->activeDocument()) return;
    saveActiveDrawing(choosePath);
}

bool HostWindow::saveActiveDrawing(bool choosePath) {
    QString path = drawingPath();
    if (choosePath || path.isEmpty()) {
        QString proposed;
        {
            HostReads reads(*host_->state());
            proposed = QFileInfo(host_->activeDocument()->Name()).completeBaseName() + QStringLiteral(".dxf");
        }
        const auto chosen = ui::ShowSave({.title = QStringLiteral("Save Drawing As"),
                                          .filter = kDrawingFilter,
                                          .defaultExt = QStringLiteral("dxf"),
                                          .fileName = path.isEmpty() ? proposed : path});
        if (!chosen) return false;
        path = *chosen;
    }
    QString error;
    if (!saveDrawingAs(path, &error)) {
        report(QStringLiteral("Save Drawing"), error);
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Saved %1").arg(path), 5000);
    return true;
}

bool HostWindow::settleChanges(const std::shared_ptr<memory::MemoryDocument>& document) {
    if (!document || !document->changedSinceSaved()) return true;
    // The drawing asked about is the one shown, and the one a Yes saves.
    if (host_->state()->documents && host_->activeDocument() != document)
        host_->state()->documents->activate(document.get());
    refresh();
    QString name;
    {
        HostReads reads(*host_->state());
        name = document->Name();
    }
    switch (ui::MsgBox({.text = QStringLiteral("Save changes to %1?").arg(name),
                        .title = QStringLiteral("Unsaved Changes"),
                        .icon = ui::Icon::Warning,
                        .buttons = ui::Buttons::YesNoCancel})) {
    case ui::Answer::Yes: return saveActiveDrawing(false);
    case ui::Answer::No: return true;
    default: return false;
    }
}

void HostWindow::closeActiveDrawing() {
    if (refuseWhileWaiting()) return;
    const auto active = host_->activeDocument();
    if (!settleChanges(active)) return;
    for (int i = 0; i < host_->documentCount(); ++i) {
        if (host_->document(i) != active) continue;
        host_->closeDocument(i);
        break;
    }
    refresh();
}

// ---------------------------------------------------------------------------- following

QString HostWindow::titleFor(const QString& current, const QString& name) {
    if (name.isEmpty()) {
        const qsizetype open = current.lastIndexOf(QLatin1String(" - ["));
        return open >= 0 ? current.left(open) : (current.isEmpty() ? kHostName : current);
    }
    const QString bracketed = QLatin1Char('[') + name + QLatin1Char(']');
    if (current.isEmpty()) return kHostName + QStringLiteral(" - ") + bracketed;
    const qsizetype open = current.lastIndexOf(QLatin1Char('['));
    if (open >= 0 && current.indexOf(QLatin1Char(']'), open) >= 0) {
        const qsizetype close = current.indexOf(QLatin1Char(']'), open);
        return current.left(open) + bracketed + current.mid(close + 1);
    }
    return current + QStringLiteral(" - ") + bracketed;
}

void HostWindow::refresh() {
    if (host_->isClosed()) return;
    const auto active = host_->activeDocument();
    if (active != view_->document()) {
        // The command line takes the drawing first, so what its first drawing reports (a block
        // that holds itself) shows there.
        commandLine_->refresh();
        view_->setDocument(active);
        bool seen = false;
        for (const auto& w : seen_)
            if (w.lock() == active) seen = true;
        if (active && !seen) {
            seen_.push_back(active);
            // A drawing shown for the first time is shown whole.
            if (!active->modelSpaceEntities().empty()) view_->zoomExtents();
        }
    }
    QString name;
    if (active) {
        HostReads reads(*host_->state());
        name = active->Name();
    }
    followLayouts();
    const QString title = titleFor(windowTitle(), name);
    if (title != windowTitle()) setWindowTitle(title);
    // The application's Visible shows and hides the window when a caller changes it.
    if (host_->state()->visible != hostVisible_) {
        hostVisible_ = host_->state()->visible;
        setVisible(hostVisible_);
    }
    // Only a drawing that may have changed is drawn again: an idle host costs nothing.
    view_->followDrawing();
}

void HostWindow::followLayouts() {
    QStringList names;
    if (const auto& document = view_->document())
        for (const auto& layout : document->layouts()) names << layout.name;
    bool same = names.size() == layoutTabs_->count();
    for (int i = 0; same && i < names.size(); ++i) same = layoutTabs_->tabText(i) == names[i];
    if (same) {
        if (layoutTabs_->currentIndex() != static_cast<int>(view_->shownLayout()))
            layoutTabs_->setCurrentIndex(static_cast<int>(view_->shownLayout()));
        return;
    }
    const QSignalBlocker blocker(layoutTabs_);
    while (layoutTabs_->count() > 0) layoutTabs_->removeTab(0);
    for (const QString& name : names) layoutTabs_->addTab(name);
    layoutTabs_->setCurrentIndex(static_cast<int>(view_->shownLayout()));
    // A tab bar filled before the window first shows does not tell the layout its new height
    // by itself: the tabs would stay hidden under the drawing.
    layoutTabs_->updateGeometry();
}

void HostWindow::changeEvent(QEvent* event) {
    // The title and the host's Caption are one value, whoever sets it.
    if (event->type() == QEvent::WindowTitleChange && !host_->isClosed()) host_->setCaption(windowTitle());
    QMainWindow::changeEvent(event);
}

void HostWindow::closeEvent(QCloseEvent* event) {
    if (!host_->isClosed()) {
        std::vector<std::shared_ptr<memory::MemoryDocument>> open;
        for (int i = 0; i < host_->documentCount(); ++i) open.push_back(host_->document(i));
        for (const auto& document : open) {
            if (!settleChanges(document)) {
                event->ignore();
                return;
            }
        }
    }
    input_->shutdown();
    host_->close();
    refresh_->stop();
    QMainWindow::closeEvent(event);
}

}  // namespace cad::view
