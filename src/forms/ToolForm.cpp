#include "forms/ToolForm.h"

#include "platform/ui/CaptionFit.h"

#include "forms/HandlerGuard.h"
#include "forms/ToolForms.h"
#include "host/HostLink.h"
#include "platform/ui/Twips.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace forms {

namespace {

// Room kept around the help panel's lines, pixels.
constexpr int kHelpMargin = 4;

QPixmap StripPicture() {
    QPixmap picture(8, 256);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 0, 256);
    gradient.setColorAt(0.0, QColor(0, 0, 128));
    gradient.setColorAt(1.0, QColor(96, 160, 255));
    painter.fillRect(picture.rect(), gradient);
    return picture;
}

// One character per line, so the reversed name reads upwards.
QString OneCharacterPerLine(const QString& text) {
    QStringList characters;
    for (QChar c : text) characters << QString(c);
    return characters.join(QLatin1Char('\n'));
}

}  // namespace

MissingMemberError::MissingMemberError(const QString& form, const QString& member)
    : std::logic_error((form + QStringLiteral(" has no ") + member).toStdString()) {}

ToolForm::ToolForm(const QString& formName, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(formName);
    setBorderStyle(BorderFixedSingle);
}

ToolForm::~ToolForm() = default;

void ToolForm::Cmd확인_Click() { throw MissingMemberError(FormName(), QStringLiteral("Cmd확인_Click")); }

void ToolForm::Cmd취소_Click() {
    if (cancelHides_) {
        hide();
    } else {
        Unload();
    }
    host::BringHostToFront();
    host::BringHostToFront();
}

void ToolForm::Unload() {
    if (!Forms().Unload(FormName())) hide();
}

void ToolForm::setBorderStyle(int style) {
    borderStyle_ = style;
    applyWindowFlags();
}

void ToolForm::setCaption(const QString& caption) {
    setWindowTitle(caption);
    applyWindowFlags();
}

void ToolForm::applyWindowFlags() {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    // No room is made for a title bar above a window without a caption: it gets none, or its
    // lowest controls would fall below its bottom edge.
    if (!windowTitle().isEmpty()) flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (borderStyle_ == BorderFixedToolWindow) flags |= Qt::Tool;
    if (flags == windowFlags()) return;
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible) show();
}

// ---- geometry ----------------------------------------------------------------------------

QRectF ToolForm::GeometryTwips() const {
    if (pendingGeometry_) return *pendingGeometry_;
    return ui::geometryTwips(this);
}

void ToolForm::setGeometryTwips(const QRectF& twips) {
    if (isVisible()) {
        pendingGeometry_.reset();
    } else {
        pendingGeometry_ = twips;
    }
    applyOuterGeometry(twips);
}

void ToolForm::applyOuterGeometry(const QRectF& twips) {
    // The window manager's frame, once there, is counted by the placement itself.
    ui::setGeometryTwips(this, twips);
}

double ToolForm::Left() const { return GeometryTwips().left(); }
double ToolForm::Top() const { return GeometryTwips().top(); }
double ToolForm::Width() const { return GeometryTwips().width(); }
double ToolForm::Height() const { return GeometryTwips().height(); }

void ToolForm::setLeft(double twips) {
    QRectF g = GeometryTwips();
    g.moveLeft(twips);
    setGeometryTwips(g);
}

void ToolForm::setTop(double twips) {
    QRectF g = GeometryTwips();
    g.moveTop(twips);
    setGeometryTwips(g);
}

void ToolForm::setWidth(double twips) {
    QRectF g = GeometryTwips();
    g.setWidth(twips);
    setGeometryTwips(g);
}

void ToolForm::setHeight(double twips) {
    QRectF g = GeometryTwips();
    g.setHeight(twips);
    setGeometryTwips(g);
}

void ToolForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ui::FitCaptions(this);
    // Now that the frame exists, the outer size set while hidden can be applied truly.
    if (pendingGeometry_) {
        const QRectF g = *pendingGeometry_;
        pendingGeometry_.reset();
        applyOuterGeometry(g);
    }
}

void ToolForm::Place(QWidget* control, const QRectF& twips) { ui::setGeometryTwips(control, twips); }

// ---- building ----------------------------------------------------------------------------

QPushButton* ToolForm::MakeButton(const QString& name, const QString& caption, const QRectF& place,
                                  std::function<void()> onClick) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    Place(button, place);
    QObject::connect(button, &QPushButton::clicked, this, [handler = std::move(onClick)] { RunGuarded(handler); });
    return button;
}

QPushButton* ToolForm::MakeCmd확인(const QString& caption, const QRectF& place) {
    Cmd확인 = MakeButton(QStringLiteral("Cmd확인"), caption, place, [this] { Cmd확인_Click(); });
    return Cmd확인;
}

QPushButton* ToolForm::MakeCmd취소(const QRectF& place, const QString& caption) {
    Cmd취소 = MakeButton(QStringLiteral("Cmd취소"), caption, place, [this] { Cmd취소_Click(); });
    return Cmd취소;
}

QWidget* ToolForm::MakePic도움말(const QRectF& place, const QStringList& lines) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Pic도움말"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(kHelpMargin, kHelpMargin, kHelpMargin, kHelpMargin);
    layout->setSpacing(0);
    int widest = 0;
    for (const QString& line : lines) {
        auto* label = new QLabel(line, panel);
        layout->addWidget(label);
        widest = std::max(widest, label->sizeHint().width());
    }
    layout->addStretch(1);
    // A usage line is read whole or not at all: where this machine's font makes one wider
    // than the designed panel, the panel and the window grow by the difference, keeping the
    // designed margin to the window's right edge.
    QRectF fitted = place;
    const double need = ui::toTwipsX(widest + 2 * kHelpMargin);
    if (need > fitted.width()) {
        const double growth = need - fitted.width();
        fitted.setWidth(need);
        if (Width() > 0) setWidth(Width() + growth);
    }
    Place(panel, fitted);
    Pic도움말 = panel;
    return panel;
}

void ToolForm::MakeTitleStrip(const QString& reversedTitle, double width) {
    Img세로그라 = new QLabel(this);
    Img세로그라->setObjectName(QStringLiteral("Img세로그라"));
    Img세로그라->setPixmap(StripPicture());
    Img세로그라->setScaledContents(true);
    Place(Img세로그라, QRectF(0, 0, width, Height()));

    Lbl세로제목 = new QLabel(OneCharacterPerLine(reversedTitle), Img세로그라);
    Lbl세로제목->setObjectName(QStringLiteral("Lbl세로제목"));
    QFont font = Lbl세로제목->font();
    font.setBold(true);
    font.setPointSize(9);
    Lbl세로제목->setFont(font);
    Lbl세로제목->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    Lbl세로제목->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Place(Lbl세로제목, QRectF(0, 60, width, 255.0 * (reversedTitle.size() + 1)));
}

}  // namespace forms
