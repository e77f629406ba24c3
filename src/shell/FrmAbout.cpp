/*
 * Builds the About window from fixed twip geometry on a white panel holding a version label, the
 * window icon, a drawn logo and link labels for the maker's web page and mail address. The
 * constructor fixes the window's size, fits the captions and centres the window on the primary
 * screen. Clicks on the three link widgets arrive through an event filter, which maps a
 * left-button release inside the widget to that widget's click handler. Those handlers return
 * early when their link is empty; otherwise they pass a URL to the desktop and swallow any
 * std::exception. Instance creates one window on first use and never deletes it.
 */
#include "shell/FrmAbout.h"

#include "platform/ui/CaptionFit.h"

#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <exception>

namespace shell {

namespace {

// Creates a label owned by parent and places it in twips relative to that parent; an empty name
// leaves the object name unset.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRectF& twips) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    ui::setGeometryTwips(l, twips);
    return l;
}

// A link label: blue, underlined, centred; the hand cursor only when there is somewhere to go.
void styleLink(QLabel* l, bool active) {
    QFont font = l->font();
    font.setUnderline(true);
    l->setFont(font);
    l->setAlignment(Qt::AlignCenter);
    QPalette colours = l->palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    l->setPalette(colours);
    if (active) l->setCursor(Qt::PointingHandCursor);
}

// The program's name drawn as its logo.
QPixmap logo(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setBold(true);
    // The font's pixel size is two thirds of the height, never under 8: a 30-pixel-high pixmap
    // gets 20 pixels, and a 9-pixel one gets 8.
    font.setPixelSize(std::max(8, size.height() * 2 / 3));
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 128));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Tolvane"));
    return pixmap;
}

// The links ignore every failure: no handler for web pages or mail, or no desktop at all.
void openQuietly(const QString& url) {
    try {
        desktop::current().OpenUrl(url);
    } catch (const std::exception&) {}
}

}  // namespace

FrmAbout& FrmAbout::Instance() {
    // Created with default links on the first call and never deleted, so the same window serves
    // every later call until the process ends.
    static FrmAbout* window = new FrmAbout();
    return *window;
}

FrmAbout::FrmAbout(const AboutLinks& links, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      links_(links) {
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("About"));

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("PicPanel"));
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    ui::setGeometryTwips(panel, {60, 120, 3375, 3195});

    Lbl버전 = label(panel, QStringLiteral("Lbl버전"), QStringLiteral("Tolvane"), {75, 780, 3090, 240});
    QFont versionFont = Lbl버전->font();
    versionFont.setPointSize(12);
    versionFont.setBold(true);
    versionFont.setItalic(true);
    Lbl버전->setFont(versionFont);
    Lbl버전->setAlignment(Qt::AlignCenter);
    QPalette red = Lbl버전->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Lbl버전->setPalette(red);

    QLabel* icon = label(panel, QStringLiteral("ImgIcon"), QString(), {540, 180, 480, 480});
    // The icon is rendered at the label's pixel size, so the twip geometry must be applied before
    // this line.
    icon->setPixmap(QApplication::windowIcon().pixmap(icon->size()));

    ImgOstrel = label(panel, QStringLiteral("ImgOstrel"), QString(), {1080, 180, 1395, 510});
    ImgOstrel->setPixmap(logo(ImgOstrel->size()));
    // Only the cursor depends on the link: the click still arrives, and openWebPage returns early
    // when the page is empty.
    if (!links_.webPage.isEmpty()) ImgOstrel->setCursor(Qt::PointingHandCursor);

    LblMyhome = label(panel, QStringLiteral("LblMyhome"), links_.webPage, {720, 1740, 2055, 180});
    styleLink(LblMyhome, !links_.webPage.isEmpty());

    QLabel* mailCaption = label(panel, QStringLiteral("LblEmail"), QStringLiteral("E-mail : "), {480, 1980, 750, 180});
    // Without an address the caption would introduce nothing.
    mailCaption->setVisible(!links_.mailAddress.isEmpty());

    LblQuorbel = label(panel, QStringLiteral("LblQuorbel"), links_.mailAddress, {1155, 1980, 1785, 180});
    styleLink(LblQuorbel, !links_.mailAddress.isEmpty());

    QLabel* credit =
        label(panel, QStringLiteral("LblCredit"), QStringLiteral("Programed By Tamo Quorbel"), {75, 2640, 3090, 180});
    credit->setAlignment(Qt::AlignCenter);

    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    ui::setGeometryTwips(CmdOK, {1260, 3420, 975, 315});
    connect(CmdOK, &QPushButton::clicked, this, [this] { CmdOK_Click(); });

    // These labels have no click signal of their own; the window's filter turns releases on them
    // into clicks.
    for (QLabel* link : {ImgOstrel, LblMyhome, LblQuorbel}) link->installEventFilter(this);

    const QSize client(ui::toPixelsX(3525), ui::toPixelsY(3810));
    setFixedSize(client);
    // Captions are fitted after the size is fixed. The client rectangle is then centred on the
    // primary screen, or left at the top-left corner when there is no screen.
    ui::FitCaptions(this);
    QRect place(QPoint(0, 0), client);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) place.moveCenter(screen->geometry().center());
    move(place.topLeft());
}

void FrmAbout::CmdOK_Click() { hide(); }

void FrmAbout::ImgOstrel_Click() { openWebPage(); }

void FrmAbout::LblMyhome_Click() { openWebPage(); }

void FrmAbout::LblQuorbel_Click() {
    if (links_.mailAddress.isEmpty()) return;
    // The mailto scheme makes the desktop hand the address to its mail handler rather than its web
    // handler.
    openQuietly(QStringLiteral("mailto:") + links_.mailAddress);
}

void FrmAbout::openWebPage() {
    if (links_.webPage.isEmpty()) return;
    openQuietly(links_.webPage);
}

bool FrmAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // A release counts as a click only for the left button and only when the pointer is still
        // inside the widget, so dragging off a link before letting go cancels it.
        if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
            if (watched == ImgOstrel)
                ImgOstrel_Click();
            else if (watched == LblMyhome)
                LblMyhome_Click();
            else if (watched == LblQuorbel)
                LblQuorbel_Click();
        }
    }
    // The event is never consumed: the base filter's answer is returned, so the labels still get
    // their normal handling.
    return QWidget::eventFilter(watched, event);
}

}  // namespace shell
