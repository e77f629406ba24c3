#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTimer;

namespace cad::memory {
class MemoryDocument;
class MemoryHost;
}  // namespace cad::memory

namespace cad::view {

class InteractiveInput;

// The host's command line, the child window titled "Headlands": it shows what reaches the
// active drawing's command line (prompts of the tools and of the host, commands sent) and
// echoes what the user types. Enter (and Space, unless a text with blanks is asked for)
// ends a typed entry: it answers the waiting request (a text, coordinates "x,y[,z]" for a
// point, a number of degrees for an angle; nothing typed is Enter) or, with no request
// waiting, goes to the drawing's command line, whose own questions (OSMODE ...) the prompt
// then shows. An object snap name typed at a point request ("END", "MID" ... "NON") applies
// to the next pick only. Escape, typed or posted to this window,
// cancels the waiting request and drops the entry.
class CommandLineWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Headlands";

    explicit CommandLineWindow(QWidget* parent = nullptr);
    ~CommandLineWindow() override;

    void setHost(std::shared_ptr<memory::MemoryHost> host);
    void setInput(InteractiveInput* input);

    QLineEdit* entry() const { return entry_; }
    QLabel* promptLabel() const { return prompt_; }
    // Everything shown so far, one line per entry.
    QString history() const;

    // What a typed Enter and a typed or posted Escape do.
    void submit(const QString& text);
    void escape();
    // A key typed elsewhere in the host's window, as if typed here; false when it means
    // nothing here (a blank typed into a text that may hold blanks goes into the entry).
    bool typeKey(int key, const QString& text);
    // Takes in what reached the drawing's command line since the last look.
    void refresh();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void inputChanged();
    void showPrompt();
    bool handleKey(int key, const QString& text);
    void appendLine(const QString& text);
    void appendToLine(const QString& text);

    std::shared_ptr<memory::MemoryHost> host_;
    QPointer<InteractiveInput> input_;
    QPlainTextEdit* history_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLineEdit* entry_ = nullptr;
    QTimer* poll_ = nullptr;
    const memory::MemoryDocument* shownDocument_ = nullptr;
    std::size_t shownRecords_ = 0;
};

}  // namespace cad::view
