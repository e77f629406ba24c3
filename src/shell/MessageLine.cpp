#include "shell/MessageLine.h"

#include <QApplication>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <limits>

namespace shell {

namespace {

// Room between the box's frame and its text, pixels: the box has none to spare (a third line of
// the smallest font takes the last pixel of its height).
constexpr int Margin = 0;

constexpr QTextOption::WrapMode Wrap = QTextOption::WrapAtWordBoundaryOrAnywhere;

// The palette's font: the box's own is the one last fitted.
QFont PaletteFont(const QPlainTextEdit& box) {
    return box.parentWidget() != nullptr ? box.parentWidget()->font() : QApplication::font(&box);
}

// The height the text takes in the font when wrapped to `width` pixels, laid out line by line
// as the box lays out its own.
qreal WrappedHeight(const QString& text, const QFont& font, qreal width) {
    QTextOption option;
    option.setWrapMode(Wrap);
    qreal height = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            // A word wider than the line even when broken anywhere cannot show whole.
            if (line.naturalTextWidth() > width + 0.5) return std::numeric_limits<qreal>::max();
            height += line.height();
        }
        layout.endLayout();
    }
    return height;
}

}  // namespace

void SetUpMessageBox(QPlainTextEdit& box) {
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setWordWrapMode(Wrap);
    box.document()->setDocumentMargin(Margin);
}

QFont MessageFont(const QPlainTextEdit& box, const QString& text, int height) {
    QFont font = PaletteFont(box);
    const int largest = QFontInfo(font).pixelSize();
    for (int pixels = largest; pixels >= SmallestMessagePixels; --pixels) {
        font.setPixelSize(pixels);
        if (WholeMessageHeight(box, text, font) <= height) break;
    }
    return font;
}

int WholeMessageHeight(const QPlainTextEdit& box, const QString& text, const QFont& font) {
    const QRect room = box.contentsRect();
    const qreal wrapped = WrappedHeight(text, font, room.width() - 2 * Margin);
    // A text that can never show whole asks for more than any screen holds, without overflow.
    constexpr int Unreachable = std::numeric_limits<int>::max() / 4;
    if (wrapped >= Unreachable) return Unreachable;
    // As the box itself counts: a line shows whole when it ends a pixel above the bottom margin.
    const int frame = box.height() - room.height();
    return static_cast<int>(std::ceil(wrapped)) + 2 * Margin + 1 + frame;
}

void ShowMessage(QPlainTextEdit& box, const QString& text, const QFont& font) {
    // The old text goes before the font changes, so that nothing is laid out in a font it was
    // not fitted to (the box would keep the width it took as its own).
    box.clear();
    box.setFont(font);
    box.setPlainText(text);
}

bool MessageFits(const QPlainTextEdit& box, const QString& text, const QFont& font) {
    return WholeMessageHeight(box, text, font) <= box.height();
}

}  // namespace shell
