/*
 * Builds the host's help as Markdown and shows it in one window per parent. hostHelpText joins the
 * command list from HostCommands, a fixed list of keys, and the README's section on the built-in
 * host read from the program's resources. showHostHelp reuses the parent's existing help window or
 * builds one around that text, centres it over the parent, then shows it and brings it to the
 * front.
 */
#include "platform/cad/view/HostHelp.h"

#include "platform/cad/memory/HostCommands.h"
#include "platform/ui/WindowPlace.h"

#include <QAction>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

namespace cad::view {

namespace {

const QString kGuideHeading = QStringLiteral("## Working in the built-in host");
const QString kHelpName = QStringLiteral("HostHelp");

// The README's section on the built-in host, as the program was built with it.
QString guideSection() {
    // A missing or unreadable resource gives an empty string, and the help then ends after the
    // keys.
    QFile readme(QStringLiteral(":/host/README.md"));
    if (!readme.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(kGuideHeading);
    if (start < 0) return {};
    // The search starts past the heading so the heading itself does not match; a "### " subsection
    // does not match "\n## " either, so it stays inside the section.
    qsizetype end = text.indexOf(QStringLiteral("\n## "), start + kGuideHeading.size());
    if (end < 0) end = text.size();
    return text.mid(start, end - start).trimmed();
}

}  // namespace

QString hostHelpText() {
    QString text = QStringLiteral("## Commands\n\nTyped at the command line and ended with Enter:\n\n");
    for (const auto& [name, what] : memory::HostCommands::commandList())
        text += QStringLiteral("- `%1`: %2\n").arg(name, what);
    text += QStringLiteral(
        "\n## Keys\n\n"
        "- F1: this help\n"
        "- F3: running object snaps off and on\n"
        "- Ctrl+N, Ctrl+O, Ctrl+S: new, open and save a drawing\n"
        "- Ctrl+Z, Ctrl+Y: undo and redo a tool run\n"
        "- Enter, Space or a right click: ends a selection or answers a question with its default; "
        "Escape cancels it, wherever the keyboard focus is in this window\n"
        "- Anything typed in this window goes to the command line\n"
        "- Escape closes this help\n");
    const QString guide = guideSection();
    // The guide is added only when it was found.
    if (!guide.isEmpty()) text += QLatin1Char('\n') + guide + QLatin1Char('\n');
    return text;
}

QWidget* showHostHelp(QWidget* parent) {
    // The window is found by object name among direct children, so a second F1 reuses it; with no
    // parent, each call makes a new window.
    auto* window = parent ? parent->findChild<QWidget*>(kHelpName, Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new QWidget(parent, Qt::Window);
        window->setObjectName(kHelpName);
        window->setWindowTitle(QStringLiteral("Help"));
        auto* browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("HostHelpText"));
        browser->setOpenExternalLinks(false);
        browser->setMarkdown(hostHelpText());
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        window->resize(640, 560);
        auto* close = new QAction(window);
        close->setShortcut(Qt::Key_Escape);
        // WindowShortcut makes Escape close this help only while the help window is the active
        // one.
        close->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(close, &QAction::triggered, window, &QWidget::close);
        window->addAction(close);
        // Over the host's drawing, clear of its menus and of the palette that stands beside it
        // and stays on top.
        if (parent) {
            const QRect host = parent->frameGeometry();
            // A window-sized rectangle is centred on the parent's frame, then passed through
            // keptOnWorkArea before it is placed.
            QRect place(QPoint(0, 0), window->size());
            place.moveCenter(host.center());
            ui::placeWindow(window, ui::keptOnWorkArea(place));
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace cad::view
