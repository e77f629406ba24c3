/*
 * Builds the property inspector window and runs its pick cycle. The select button hides the
 * window, lets the user pick one entity in the host, and lists that entity through ListProperties.
 * The palette's Timer1 is off during the pick and on again afterwards. The window is shown again
 * however the pick ends, because pick errors are caught. UpdateDisplay writes the listing's title
 * and text into the window and reports the properties the host failed to give.
 */
#include "filters/FrmProperty.h"

#include "filters/PropertyListing.h"
#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "platform/cad/Document.h"
#include "platform/cad/Error.h"
#include "platform/cad/Utility.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace filters {

namespace {

// styleHelp finds the two headings by their exact text. A heading changed here must be changed
// there too, or it loses its centring and tint.
const QStringList HelpLines{QStringLiteral("도움말"),
                            QStringLiteral("VBA가 지원되는 캐드 2000 이상버전에서만"),
                            QStringLiteral("실행되는 기능으로서, 캐드의 List 또는"),
                            QStringLiteral("Modify, Property 기능과 유사하며,"),
                            QStringLiteral("VBA에서 사용하는 속성(Property)을"),
                            QStringLiteral("보여줌으로서 VBA개발자들에게 유용하게"),
                            QStringLiteral("사용될 것으로 보입니다."),
                            QStringLiteral("사용법"),
                            QStringLiteral("1. 객체선택 버튼 클릭"),
                            QStringLiteral("2. 캐드화면내에서 한개의 객체만 선택")};

// Does nothing when no palette is open.
void setTimer(bool on) {
    if (forms::PaletteAccess* palette = forms::Palette()) palette->SetTimer1Enabled(on);
}

// The help panel: white, its two headings centred on a tint.
void styleHelp(QWidget* panel) {
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    for (QLabel* line : panel->findChildren<QLabel*>()) {
        // Matching by text means any help line equal to a heading is styled as one.
        if (line->text() == QStringLiteral("도움말") || line->text() == QStringLiteral("사용법")) {
            line->setAlignment(Qt::AlignCenter);
            line->setStyleSheet(QStringLiteral("background: #dde8f4;"));
        }
    }
}

}  // namespace

FrmProperty::FrmProperty() : forms::ToolForm(QStringLiteral("FrmProperty")) {
    setCaption(QString());
    // Sizes here and in Place are in twips (1440 to the inch).
    setGeometryTwips({0, 0, 4140, 7950});
    MakeTitleStrip(QStringLiteral("성속체객"));
    Lbl세로제목->setObjectName(QStringLiteral("Label5"));

    lblEntityType = new QLabel(QStringLiteral("Property"), this);
    lblEntityType->setObjectName(QStringLiteral("lblEntityType"));
    lblEntityType->setFrameShape(QFrame::Box);
    lblEntityType->setAlignment(Qt::AlignCenter);
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    lblEntityType->setFont(titleFont);
    lblEntityType->setStyleSheet(QStringLiteral("color: blue;"));
    Place(lblEntityType, {300, 60, 3735, 495});

    txtProperties = new QPlainTextEdit(this);
    txtProperties->setObjectName(QStringLiteral("txtProperties"));
    txtProperties->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtProperties->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtProperties->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab stops lie eight widths of 'x' apart in the box's own font.
    txtProperties->setTabStopDistance(txtProperties->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 8);
    Place(txtProperties, {300, 660, 3735, 3915});

    // The base form's OK button serves as the pick button.
    MakeCmd확인(QStringLiteral("객체선택"), {360, 4680, 1095, 315});
    CmdClose = MakeButton(QStringLiteral("CmdClose"), QStringLiteral("Close"), {2940, 4680, 1095, 315},
                          [this] { CmdClose_Click(); });
    // The help panel sits below the buttons and is styled after it is built.
    styleHelp(MakePic도움말({300, 5100, 3795, 2775}, HelpLines));
}

void FrmProperty::Cmd확인_Click() {
    // The timer stays off for as long as the host is waiting for the pick.
    setTimer(false);
    host::BringHostToFront();
    host::BringHostToFront();
    host::RereadAcadDoc();
    hide();
    // Cleared before the pick, so a pick that yields nothing leaves no entity from an earlier
    // pick.
    PickedEntity.reset();
    // From the pick on every step runs whatever happened before it. A pick the user ends lists
    // "No object" without a word; a failed pick does too, and is told.
    try {
        cad::Point3 pickedAt;
        host::Doc().Utility()->GetEntity(PickedEntity, pickedAt);
    } catch (const cad::Error&) {
        PickedEntity.reset();
        forms::ReportUnlessTheUsersAnswer(std::current_exception());
    }
    UpdateDisplay();
    // These run on every path, because the catch above swallows pick errors.
    setTimer(true);
    show();
}

void FrmProperty::CmdClose_Click() {
    Unload();
    host::BringHostToFront();
}

void FrmProperty::UpdateDisplay() {
    // Called with a null PickedEntity as well.
    const Listing listing = ListProperties(PickedEntity);
    // When a listing sets no title, the label keeps the title from before.
    if (listing.titleSet) lblEntityType->setText(listing.title);
    // PropertyLines keeps the last listing that found an entity, while the box always shows the
    // newest listing.
    if (listing.found) PropertyLines = listing.text;
    // The box shows lines; the listing keeps its CR LF line ends.
    txtProperties->setPlainText(QString(listing.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The listing shows what could be read; the user learns that the host failed to give the
    // rest, or failed to name a picked entity at all.
    if (listing.unread == 0) return;
    // With an entity, the message gives the count of unread properties (for example 3) plus the
    // first failure. Without an entity, only that failure is told.
    forms::ReportFailure(
        listing.found
            ? forms::WithFailureLine(QStringLiteral("속성 %1개를 읽지 못함").arg(listing.unread), listing.firstUnread)
            : forms::FailureLine(listing.firstUnread));
}

}  // namespace filters
