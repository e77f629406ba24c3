#include "shell/Frm필터TextView.h"

#include "host/TextListWindow.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>

namespace shell {

namespace {

QPointer<Frm필터TextView>& currentTextView() {
    static QPointer<Frm필터TextView> window;
    return window;
}

// Client area when the window first opens.
constexpr double InitialWidth = 3885;
constexpr double InitialHeight = 5820;

}  // namespace

Frm필터TextView& Frm필터TextView::Instance() {
    if (!currentTextView()) currentTextView() = new Frm필터TextView();
    return *currentTextView();
}

Frm필터TextView* Frm필터TextView::Existing() { return currentTextView().data(); }

Frm필터TextView::Frm필터TextView() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("Frm필터TextView"));
    setWindowTitle(QStringLiteral("글자 보기"));
    setAttribute(Qt::WA_DeleteOnClose);

    Txt창 = new QPlainTextEdit(this);
    Txt창->setObjectName(QStringLiteral("Txt창"));
    Txt창->setLineWrapMode(QPlainTextEdit::NoWrap);
    Txt창->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Txt창->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::setGeometryTwips(Txt창, {60, 60, 3735, 5235});

    CmdClear = new QPushButton(QStringLiteral("Clear"), this);
    CmdClear->setObjectName(QStringLiteral("CmdClear"));
    ui::setGeometryTwips(CmdClear, {60, 5460, 1095, 255});

    CmdClose = new QPushButton(QStringLiteral("Close"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    ui::setGeometryTwips(CmdClose, {2700, 5460, 1095, 255});

    connect(CmdClear, &QPushButton::clicked, this, [this] { CmdClear_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] { CmdClose_Click(); });

    // Laid out before the first resize so the design places above stand as given.
    const QSize client(ui::toPixelsX(InitialWidth), ui::toPixelsY(InitialHeight));
    QRect place(QPoint(0, 0), client);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        place.moveCenter(screen->availableGeometry().center());
    setGeometry(place);
}

Frm필터TextView::~Frm필터TextView() {
    if (currentTextView() == this) currentTextView() = nullptr;
}

QString Frm필터TextView::Text() const {
    QString text = Txt창->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void Frm필터TextView::SetText(const QString& text) {
    // Tools clear the list before every run; an empty list is left as it is, which spares
    // the editor rebuilding its document.
    if (text.isEmpty() && Txt창->document()->isEmpty()) return;
    Txt창->setPlainText(text);
}

double Frm필터TextView::WidthTwips() const { return ui::geometryTwips(this).width(); }

void Frm필터TextView::SetWidthTwips(double twips) {
    QRectF place = ui::geometryTwips(this);
    place.setWidth(twips);
    ui::setGeometryTwips(this, place);
}

void Frm필터TextView::CmdClear_Click() { SetText(QString()); }

void Frm필터TextView::CmdClose_Click() { close(); }

void Frm필터TextView::Form_Resize() {
    // A minimised window has nothing to lay out, and one made smaller than its margins
    // keeps a box of no size rather than a negative one.
    if (isMinimized()) return;
    const QRectF outer = ui::geometryTwips(this);
    const double width = outer.width();
    const double height = outer.height();

    QRectF clear = ui::geometryTwips(CmdClear);
    QRectF close = ui::geometryTwips(CmdClose);
    clear.moveLeft(60);
    close.moveLeft(width - close.width() - 180);
    close.moveTop(height - 870);
    clear.moveTop(height - 870);
    ui::setGeometryTwips(CmdClear, clear);
    ui::setGeometryTwips(CmdClose, close);

    QRectF box = ui::geometryTwips(Txt창);
    box.setWidth(std::max(0.0, width - 225));
    box.setHeight(std::max(0.0, height - 1095));
    ui::setGeometryTwips(Txt창, box);
}

void Frm필터TextView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Frm필터TextView::closeEvent(QCloseEvent* event) {
    // From here on the window counts as gone: a tool writing right after the close starts
    // a new window with an empty text, while this one is deleted by the event loop.
    if (currentTextView() == this) currentTextView() = nullptr;
    QWidget::closeEvent(event);
}

namespace {

class TextListView : public host::TextListWindow {
public:
    QWidget* Window() override { return &Frm필터TextView::Instance(); }
    QString Text() const override { return Frm필터TextView::Instance().Text(); }
    void SetText(const QString& text) override { Frm필터TextView::Instance().SetText(text); }
    void SetWidthTwips(double twips) override { Frm필터TextView::Instance().SetWidthTwips(twips); }
};

}  // namespace

void InstallTextListProvider() {
    host::SetTextListProvider([] {
        static TextListView view;
        return &view;
    });
}

}  // namespace shell
