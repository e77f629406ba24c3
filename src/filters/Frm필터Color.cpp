/*
 * Builds the colour filter window: nine clickable swatches for colour numbers 1 to 9, plus a text
 * box for any number, feeding ColorFilter. Clicks reach the swatches and the box through an
 * event-filter object on each control, and the handler runs under RunGuarded. The swatch with a
 * box frame is the marked one, and the frames are the only record of that mark. OK waits until the
 * box holds text.
 */
#include "filters/Frm필터Color.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <functional>

namespace filters {

namespace {

// Runs a handler (guarded) when the watched control is pressed with the mouse.
class PressWatcher : public QObject {
public:
    // Parented to the watched control, so Qt deletes it along with that control.
    PressWatcher(QObject* control, std::function<void()> handler) : QObject(control), handler_(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Fires on the press itself, for any mouse button.
        if (event->type() == QEvent::MouseButtonPress) forms::RunGuarded(handler_);
        // The event is passed on rather than consumed, so the control still gets the press.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> handler_;
};

void OnPress(QWidget* control, std::function<void()> handler) {
    control->installEventFilter(new PressWatcher(control, std::move(handler)));
}

// Swatch side and step in twips: each swatch is 255 wide with a gap of 30, so swatch 9 starts at
// 105 + 8 × 285 = 2385.
constexpr double SwatchSize = 255;
constexpr double SwatchPitch = 285;

}  // namespace

QColor Frm필터Color::SwatchColor(int index) {
    // Entry 0 is an empty QColor, so the table's indexes line up with the colour numbers 1 to 9.
    static const QColor colours[] = {{},          {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                                     {0, 0, 255}, {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {224, 224, 224}};
    // Numbers outside 1 to 9 give an invalid QColor.
    return index >= 1 && index <= 9 ? colours[index] : QColor();
}

Frm필터Color::Frm필터Color() : FilterForm(QStringLiteral("Frm필터Color"), QStringLiteral("택선러컬정지")) {
    QStringList help{QStringLiteral("도움말"),
                     QStringLiteral("지정한 색상의 객체만"),
                     QStringLiteral("선택합니다."),
                     QStringLiteral("사용법"),
                     QStringLiteral("1. 색상 선택 또는 입력"),
                     QStringLiteral("2. 확인버튼 클릭"),
                     QStringLiteral("3. 캐드화면내에서 범위선택"),
                     QStringLiteral("4. 그 색상의 객체만 선택됨")};
    help << HandOverLines(5, QStringLiteral("객체"))
         << QStringList{QStringLiteral("주의사항"), QStringLiteral("색상이 BYLAYER 로 설정되어"),
                        QStringLiteral("있으면 선택되어지지 않음")};
    Frame색상선택 = BuildInputFirst(QStringLiteral("Frame색상선택"), QStringLiteral("색상선택"), 1050, help,
                                    HelpHeight(help.size()));
    for (int index = 1; index <= 9; ++index) {
        auto* swatch = new QLabel(Frame색상선택);
        // All nine swatches share one object name and carry their number in the Index property.
        swatch->setObjectName(QStringLiteral("Picture1"));
        swatch->setProperty("Index", index);
        swatch->setAutoFillBackground(true);
        QPalette colours = swatch->palette();
        colours.setColor(QPalette::Window, SwatchColor(index));
        colours.setColor(QPalette::WindowText, Qt::black);
        swatch->setPalette(colours);
        swatch->setLineWidth(1);
        Place(swatch, {105 + (index - 1) * SwatchPitch, 270, SwatchSize, SwatchSize});
        // index is captured by value, so each swatch reports its own number.
        OnPress(swatch, [this, index] { Picture1_Click(static_cast<std::int16_t>(index)); });
        Picture1[index] = swatch;
    }
    Lbl색상번호 = forms::MakeLabel(Frame색상선택, QStringLiteral("Lbl색상번호"), QStringLiteral("색상번호"),
                                   {120, 660, 900, 255});
    Txt색상 = forms::MakeTextBox(Frame색상선택, QStringLiteral("Txt색상"), QString(), {1080, 630, 1560, 300});
    Txt색상->setAlignment(Qt::AlignCenter);
    OnPress(Txt색상, [this] { Txt색상_Click(); });
    // No swatch is marked at start.
    MarkSwatch(0);
}

// The box's text goes in as typed, for example "3" or "123". It is not checked as a number.
FilterPairs Frm필터Color::Filter() const { return ColorFilter(Txt색상->text()); }

// Only whether the box holds any text is checked, so a non-number still runs.
bool Frm필터Color::ReadyToRun() const { return !Txt색상->text().isEmpty(); }

void Frm필터Color::Picture1_Click(std::int16_t index) {
    // Numbers outside 1 to 9 change neither the box nor the mark.
    if (index < 1 || index > 9) return;
    // A swatch click replaces whatever had been typed.
    Txt색상->setText(QString::number(index));
    MarkSwatch(index);
}

// The mark is cleared on the press alone, whether or not the text then changes.
void Frm필터Color::Txt색상_Click() { MarkSwatch(0); }

int Frm필터Color::MarkedSwatch() const {
    for (int index = 1; index <= 9; ++index) {
        // A box frame is the mark, exactly as MarkSwatch sets it.
        if (Picture1[index]->frameShape() == QFrame::Box) return index;
    }
    return 0;
}

void Frm필터Color::MarkSwatch(int index) {
    // Index 0, or any number outside 1 to 9, clears every frame.
    for (int i = 1; i <= 9; ++i) Picture1[i]->setFrameShape(i == index ? QFrame::Box : QFrame::NoFrame);
}

}  // namespace filters
