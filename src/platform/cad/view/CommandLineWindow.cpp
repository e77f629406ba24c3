#include "platform/cad/view/CommandLineWindow.h"

#include "platform/cad/memory/CommandLine.h"
#include "platform/cad/memory/MemoryDocument.h"
#include "platform/cad/memory/MemoryHost.h"
#include "platform/cad/memory/ObjectSnapModes.h"
#include "platform/cad/view/InteractiveInput.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace cad::view {

namespace {
// How often the window looks for what reached the drawing's command line.
constexpr int kPollMilliseconds = 100;
constexpr int kHistoryLines = 2000;
const QString kIdlePrompt = QStringLiteral("Command:");
}  // namespace

CommandLineWindow::CommandLineWindow(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QString::fromLatin1(kTitle));
    setObjectName(QStringLiteral("CommandLine"));
    history_ = new QPlainTextEdit(this);
    history_->setReadOnly(true);
    history_->setFocusPolicy(Qt::NoFocus);
    history_->setMaximumBlockCount(kHistoryLines);
    history_->setObjectName(QStringLiteral("History"));
    prompt_ = new QLabel(kIdlePrompt, this);
    prompt_->setObjectName(QStringLiteral("Prompt"));
    entry_ = new QLineEdit(this);
    entry_->setObjectName(QStringLiteral("Entry"));
    entry_->installEventFilter(this);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(prompt_);
    row->addWidget(entry_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(history_, 1);
    layout->addLayout(row);
    setFocusProxy(entry_);

    poll_ = new QTimer(this);
    poll_->setInterval(kPollMilliseconds);
    connect(poll_, &QTimer::timeout, this, &CommandLineWindow::refresh);
    poll_->start();
}

CommandLineWindow::~CommandLineWindow() = default;

void CommandLineWindow::setHost(std::shared_ptr<memory::MemoryHost> host) {
    host_ = std::move(host);
    shownDocument_ = nullptr;
    refresh();
}

void CommandLineWindow::setInput(InteractiveInput* input) {
    if (input_) disconnect(input_, nullptr, this, nullptr);
    input_ = input;
    if (input_) connect(input_, &InteractiveInput::changed, this, &CommandLineWindow::inputChanged);
    inputChanged();
}

QString CommandLineWindow::history() const { return history_->toPlainText(); }

void CommandLineWindow::inputChanged() {
    refresh();
    showPrompt();
}

void CommandLineWindow::showPrompt() {
    const InputRequest* r = input_ ? input_->pending() : nullptr;
    QString text = kIdlePrompt;
    if (r) {
        text = r->prompt.trimmed();
    } else if (host_ && !host_->isClosed()) {
        // A question of the host's own command (OSMODE, OSNAP) waits for its answer.
        if (const auto document = host_->activeDocument(); document && !document->commandLine().commands().question().isEmpty())
            text = document->commandLine().commands().question().trimmed();
    }
    if (prompt_->text() != text) prompt_->setText(text);
}

void CommandLineWindow::appendLine(const QString& text) { history_->appendPlainText(text); }

void CommandLineWindow::appendToLine(const QString& text) {
    QTextCursor cursor = history_->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
    history_->setTextCursor(cursor);
    history_->ensureCursorVisible();
}

void CommandLineWindow::refresh() {
    if (!host_) return;
    std::shared_ptr<memory::MemoryDocument> document = host_->activeDocument();
    if (document.get() != shownDocument_) {
        // Another drawing: its command line starts from what arrives from now on.
        shownDocument_ = document.get();
        shownRecords_ = document ? document->commandRecords().size() : 0;
        showPrompt();
        return;
    }
    if (!document) return;
    const auto& records = document->commandRecords();
    for (; shownRecords_ < records.size(); ++shownRecords_) {
        const memory::CommandRecord& record = records[shownRecords_];
        if (record.source == memory::CommandRecord::Source::Prompt) {
            appendLine(record.text);
            continue;
        }
        static const QRegularExpression lineEnds(QStringLiteral("[\r\n]"));
        bool answer = record.answersQuestion;
        for (const QString& piece : record.text.split(lineEnds, Qt::SkipEmptyParts)) {
            QString shown = piece;
            shown.remove(QChar(27));
            if (shown.isEmpty()) continue;
            // An answer stands after its question; anything else was typed at "Command:".
            if (answer)
                appendToLine(shown);
            else
                appendLine(kIdlePrompt + QLatin1Char(' ') + shown);
            answer = false;
        }
    }
    showPrompt();
}

void CommandLineWindow::submit(const QString& text) {
    entry_->clear();
    if (const InputRequest* r = input_ ? input_->pending() : nullptr) {
        appendToLine(text);
        const bool pointWanted = r->kind == InputRequest::Kind::Point || r->kind == InputRequest::Kind::Corner ||
                                 r->kind == InputRequest::Kind::Angle;
        if (const auto modes = pointWanted ? memory::snapOverride(text) : std::nullopt) {
            // A one-off snap: the request goes on waiting for the pick it applies to.
            input_->setSnapOverride(*modes);
            appendToLine(QStringLiteral(" of "));
            prompt_->setText(QStringLiteral("of"));
            return;
        }
        InputAnswer a;
        a.kind = text.isEmpty() ? InputAnswer::Kind::Enter : InputAnswer::Kind::Text;
        a.text = text;
        input_->deliver(a);
        return;
    }
    if (host_ && !text.isEmpty()) {
        host_->typeKeys(text + QLatin1Char('\r'));
        refresh();
    }
}

void CommandLineWindow::escape() {
    entry_->clear();
    if (input_ && input_->pending()) appendToLine(QStringLiteral("*Cancel*"));
    if (host_) host_->postEscape();
    // Also when another input source was given to the host.
    if (input_) input_->cancelPending();
}

bool CommandLineWindow::handleKey(int key, const QString& text) {
    // Tab is the palette's key (it repeats the last tool); the entry keeps the focus.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return true;
    if (key == Qt::Key_Escape || text == QString(QChar(27))) {
        escape();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || text == QLatin1String("\r")) {
        submit(entry_->text());
        return true;
    }
    if (key == Qt::Key_Space || text == QLatin1String(" ")) {
        const InputRequest* r = input_ ? input_->pending() : nullptr;
        // Blanks belong to a text that may hold them; anywhere else Space ends the entry.
        if (r && r->kind == InputRequest::Kind::String && r->allowSpaces) return false;
        submit(entry_->text());
        return true;
    }
    return false;
}

bool CommandLineWindow::typeKey(int key, const QString& text) {
    if (handleKey(key, text)) return true;
    if (text.isEmpty() || !text.at(0).isPrint()) return false;
    entry_->insert(text);
    return true;
}

bool CommandLineWindow::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Z and Ctrl+Y undo the drawing's tool runs, not the typing of the entry: the line
    // edit lets the window's shortcuts have them.
    if (watched == entry_ && event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            event->ignore();
            return true;
        }
    }
    if (watched == entry_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (handleKey(key->key(), key->text())) return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool CommandLineWindow::event(QEvent* event) {
    // Characters posted to this window arrive here, not at the focused entry.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!handleKey(key->key(), key->text()) && !key->text().isEmpty() && key->text().at(0).isPrint())
            entry_->insert(key->text());
        return true;
    }
    return QWidget::event(event);
}

}  // namespace cad::view
