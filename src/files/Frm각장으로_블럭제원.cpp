/*
 * Builds the help window on frame measures: a picture of a frame block drawn in its own paint
 * handler, three wrapped notes and a Close button that unloads the window. The picture is drawn
 * from proportions of the widget's size, so it scales with the widget.
 */
#include "files/Frm각장으로_블럭제원.h"

#include "files/ChangeHooks.h"
#include "forms/FormControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace files {

namespace {

// A frame block as drawn: the printed area with its measures, the base point at the block's
// lower left and the offsets of the printed area from it.
class FrameMeasuresPicture : public QWidget {
public:
    explicit FrameMeasuresPicture(QWidget* parent) : QWidget(parent) {}

protected:
    // The printed area is inset 22% from the left, 12% from the top, 8% from the right and 30%
    // from the bottom; the base point sits 10% across and 86% down, below and left of the area.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        const QRectF area = QRectF(rect()).adjusted(width() * 0.22, height() * 0.12, -width() * 0.08, -height() * 0.3);
        const QPointF base(width() * 0.1, height() * 0.86);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawRect(area);
        p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
        // The dashed path runs from the base point across to the area's left edge, then up to its
        // lower-left corner, marking dx and then dy.
        p.drawLine(base, QPointF(area.left(), base.y()));
        p.drawLine(QPointF(area.left(), base.y()), area.bottomLeft());
        p.setPen(QPen(Qt::red, 1));
        p.setBrush(Qt::red);
        p.drawEllipse(base, 3, 3);
        p.setPen(Qt::black);
        p.drawText(QRectF(area.left(), area.top() - 18, area.width(), 16), Qt::AlignCenter, QStringLiteral("B"));
        p.drawText(QRectF(area.right() + 2, area.top(), 20, area.height()), Qt::AlignVCenter, QStringLiteral("H"));
        p.drawText(QRectF(base.x(), base.y() + 2, area.left() - base.x(), 16), Qt::AlignCenter, QStringLiteral("dx"));
        p.drawText(QRectF(area.left() + 4, area.bottom(), 30, base.y() - area.bottom()), Qt::AlignVCenter,
                   QStringLiteral("dy"));
        // The base-point caption sits just above the red dot, left of the area.
        p.drawText(QRectF(2, base.y() - 22, area.left(), 16), Qt::AlignLeft, QStringLiteral("Insert Point"));
    }
};

}  // namespace

Frm각장으로_블럭제원::Frm각장으로_블럭제원() : forms::ToolForm(QStringLiteral("Frm각장으로_블럭제원")) {
    setCaption(QStringLiteral("Block/Xref 제원 입력 도움말"));
    setWidth(6300);
    setHeight(6300);
    QGroupBox* frame =
        forms::MakeFrame(this, QStringLiteral("Frame참조그림"), QStringLiteral("참조 그림"), {120, 60, 5940, 3000});
    auto* picture = new FrameMeasuresPicture(frame);
    picture->setObjectName(QStringLiteral("Pic참조그림"));
    Place(picture, {120, 300, 5700, 2580});
    const QString notes[3] = {
        QStringLiteral("1. 도곽 블럭 또는 XREF는 A1 용지 기준 1:1 크기(841x594)로 그리는 것이 좋으며, "
                       "이때 B, H는 841, 594 입니다."),
        QStringLiteral("2. 블럭의 기준점(Base Point)은 출력 영역의 왼쪽 하단으로 하는 것이 좋으며, "
                       "이때 dx, dy는 0, 0 입니다."),
        QStringLiteral("3. 그렇지 않은 경우에는 축척을 적용하기 전, 그려진 블럭에서 잰 "
                       "B, H, dx, dy를 입력하시오.")};
    // Notes stack 660 twips apart from 3180, each 600 high, so the third ends at 3180 + 2 * 660 +
    // 600 = 5100, above the Close button at 5220.
    for (int i = 0; i < 3; ++i) {
        QLabel* note = forms::MakeLabel(this, QStringLiteral("Lbl설명%1").arg(i + 1), notes[i],
                                        {180, 3180.0 + i * 660, 5880, 600});
        note->setWordWrap(true);
    }
    CmdClose = forms::MakeGuardedButton(this, QStringLiteral("CmdClose"), QStringLiteral("Close"),
                                        {4860, 5220, 1200, 375}, [this] { CmdClose_Click(); });
}

// Unloads the window rather than hiding it.
void Frm각장으로_블럭제원::CmdClose_Click() { Unload(); }

}  // namespace files
