/*
 * Walks all descendant widgets of a window. It widens each left-aligned single-line label, check
 * box or option button whose preferred width exceeds its width, keeping its left edge and height.
 */
#include "platform/ui/CaptionFit.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// Gap kept to the frame's edge and to the next control, pixels.
constexpr int kGap = 2;

bool GrowsToTheRight(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        // Wrapping, empty, picture, right-aligned and centred labels are left alone; only text
        // that starts at the left edge gains from width added on the right.
        if (label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull()) return false;
        return (label->alignment() & (Qt::AlignRight | Qt::AlignHCenter)) == 0;
    }
    return qobject_cast<const QCheckBox*>(w) != nullptr || qobject_cast<const QRadioButton*>(w) != nullptr;
}

}  // namespace

void FitCaptions(QWidget* window) {
    const auto controls = window->findChildren<QWidget*>();
    for (QWidget* w : controls) {
        if (w->isWindow() || !GrowsToTheRight(w)) continue;
        const int need = w->sizeHint().width();
        if (need <= w->width()) continue;
        const QWidget* frame = w->parentWidget();
        const QRect place = w->geometry();
        int limit = frame->contentsRect().right() - kGap;
        for (const QObject* child : frame->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (sibling == nullptr || sibling == w || sibling->isHidden()) continue;
            const QRect other = sibling->geometry();
            const bool sameRow = other.top() <= place.bottom() && other.bottom() >= place.top();
            if (sameRow && other.left() > place.left()) limit = std::min(limit, other.left() - kGap);
        }
        // right() is left + width - 1, hence the + 1. For a control at left 10 with a sibling at
        // 100, limit is 98 and the width is at most 89.
        const int width = std::min(need, limit - place.left() + 1);
        if (width > w->width()) w->resize(width, w->height());
    }
}

}  // namespace ui
