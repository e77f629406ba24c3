// Every caption a user reads must be whole: each visible button, label, check box and option
// of the palette and of every window its buttons open is wide and high enough for its text at
// this machine's default font, and lies inside the frame that holds it. The windows are
// reached through the palette's wired buttons, so a newly wired window is held to it too.

#include "support/PaletteWorld.h"

#include "shell/FrmSysInfo.h"
#include "shell/PaletteWiring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

using testsupport::PaletteTest;

namespace {

QString Shown(QString text) {
    // "&&" shows one ampersand; a single one marks the access key and takes no room.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(1), QLatin1Char('&'));
    return text;
}

QString PathOf(const QWidget* w) {
    QString path = w->objectName();
    for (const QWidget* p = w->parentWidget(); p != nullptr; p = p->parentWidget())
        path = (p->objectName().isEmpty() ? QString::fromUtf8(p->metaObject()->className()) : p->objectName()) +
               QLatin1Char('/') + path;
    return path;
}

// The room the caption needs, or an empty size for a control that shows none.
QSize Needed(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty()) return {};
        if (label->wordWrap()) return {0, label->heightForWidth(label->width())};
        return label->sizeHint();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        if (button->text().isEmpty()) return {};
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) return button->sizeHint();
        // A push button's own hint asks for a minimum width the captions never had; the text
        // and the frame around it are what must fit.
        const int frame = 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const QFontMetrics metrics(button->font());
        QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
        return {text.width() + frame, metrics.height()};
    }
    return {};
}

std::vector<std::string> CaptionFaults(QWidget* window) {
    std::vector<std::string> faults;
    const auto controls = window->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (!w->isVisibleTo(window)) continue;
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w)) continue;
        // A frame folded up to its title hides what stands below it: nothing of it is seen.
        const QWidget* holder = w->parentWidget();
        if (holder != window && w->geometry().top() > holder->rect().bottom()) continue;
        const QSize need = Needed(w);
        if (!need.isValid()) continue;
        const QString text = Shown(qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text()
                                                            : qobject_cast<QAbstractButton*>(w)->text());
        const QString where = PathOf(w) + QStringLiteral(" \"") + text.left(30) + QStringLiteral("\"");
        // Glyphs stand above the base line: a control lower than that shows them cut.
        if (need.width() > w->width() || w->fontMetrics().ascent() > w->height())
            faults.push_back(QStringLiteral("%1 needs %2x%3, has %4x%5")
                                 .arg(where)
                                 .arg(need.width())
                                 .arg(need.height())
                                 .arg(w->width())
                                 .arg(w->height())
                                 .toStdString());
        // A frame cuts what lies past its edges; the window's own height may hide its help
        // panel on purpose, so only its sides count.
        const QWidget* frame = w->parentWidget();
        const QRect room = frame->rect();
        const QRect place = w->geometry();
        const bool outside =
            frame == window ? (place.left() < room.left() || place.right() > room.right()) : !room.contains(place);
        if (outside) faults.push_back((where + QStringLiteral(" lies past the edge of its frame")).toStdString());
    }
    return faults;
}

class CaptionsFitTest : public PaletteTest {
protected:
    void SetUp() override {
        PaletteTest::SetUp();
        world.palette->show();
        // Help on: every window opens at its full height, help panel included.
        world.palette->Chk도움말->setChecked(true);
    }

    // Every window on the screen other than the host's own.
    std::vector<QWidget*> OpenWindows() {
        std::vector<QWidget*> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !w->inherits("QMenu")) open.push_back(w);
        return open;
    }
};

TEST_F(CaptionsFitTest, ThePalette) { EXPECT_THAT(CaptionFaults(world.palette.get()), ::testing::IsEmpty()); }

TEST_F(CaptionsFitTest, EveryWindowThePaletteOpens) {
    std::vector<QString> clicks = shell::WiredButtonNames();
    clicks.insert(clicks.end(),
                  {QStringLiteral("CmdAbout"), QStringLiteral("LblSysInfo"), QStringLiteral("Lbl화일전환")});
    std::set<QString> checked;
    for (const QString& name : clicks) {
        SCOPED_TRACE(name.toStdString());
        world.palette->Click(name);
        for (QWidget* window : OpenWindows()) {
            if (window == world.palette.get()) continue;
            const QString title = window->objectName().isEmpty() ? window->windowTitle() : window->objectName();
            if (!checked.insert(title).second) continue;
            SCOPED_TRACE(title.toStdString());
            EXPECT_THAT(CaptionFaults(window), ::testing::IsEmpty());
        }
        forms::Forms().UnloadAll();
        world.processDeletes();
        for (QWidget* window : OpenWindows())
            if (window != world.palette.get()) window->hide();
        delete shell::FrmSysInfo::Existing();
    }
    EXPECT_GT(checked.size(), 20u);
}

}  // namespace
