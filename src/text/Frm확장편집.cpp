/*
 * Holds picked texts as lines of one editable box and replaces them on apply. Cmd확인_Click picks
 * texts, and LoadSelectedTexts orders them top to bottom, fills the box and records their handles
 * and drawing. Cmd변경_Click has PickedTexts check that drawing and every handle, then writes one
 * new text per box line downwards from the top text. The originals are erased only after that, and
 * the record is cleared. The alignment options set the box's default alignment, which BoxAlignment
 * turns back into the host's code for the new texts.
 */
#include "text/Frm확장편집.h"

#include "forms/FormControls.h"
#include "forms/HandlerGuard.h"
#include "host/HostState.h"
#include "host/NewEntity.h"
#include "host/NumberText.h"
#include "host/ScaleDefaults.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "host/Topmost.h"
#include "platform/cad/Block.h"
#include "platform/cad/Error.h"
#include "platform/cad/entities/Text.h"
#include "platform/ui/Dialogs.h"
#include "text/PickedOrder.h"
#include "text/TextActions.h"
#include "text/TextEditRules.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextOption>

namespace text {

namespace {

const QString PickErrorTitle = QStringLiteral("글자 선택 오류");

// An erased object or an unknown handle both mean the picked text is gone; other errors are not
// treated as such.
bool IsGone(const cad::Error& e) {
    return e.kind() == cad::ErrorKind::ObjectErased || e.kind() == cad::ErrorKind::KeyNotFound;
}

}  // namespace

Frm확장편집::Frm확장편집() : forms::ToolForm(QStringLiteral("Frm확장편집")) {
    setCaption(QStringLiteral("확장편집"));
    setGeometryTwips({0, 0, 4500, 5160});
    MakeTitleStrip(QStringLiteral("집편장확"));

    Txt창 = new QPlainTextEdit(this);
    Txt창->setObjectName(QStringLiteral("Txt창"));
    Txt창->setLineWrapMode(QPlainTextEdit::NoWrap);
    Txt창->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Txt창->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Place(Txt창, {360, 90, 3975, 2880});

    Frame글자정렬 =
        forms::MakeFrame(this, QStringLiteral("Frame글자정렬"), QStringLiteral("글자 정렬"), {360, 3060, 1935, 1155});
    Opt왼쪽 = forms::MakeOption(Frame글자정렬, QStringLiteral("Opt왼쪽"), QStringLiteral("왼쪽"), {120, 240, 1695, 255},
                                true);
    Opt중앙 =
        forms::MakeOption(Frame글자정렬, QStringLiteral("Opt중앙"), QStringLiteral("중앙"), {120, 525, 1695, 255});
    Opt오른쪽 =
        forms::MakeOption(Frame글자정렬, QStringLiteral("Opt오른쪽"), QStringLiteral("오른쪽"), {120, 810, 1695, 255});
    Frame줄간격 =
        forms::MakeFrame(this, QStringLiteral("Frame줄간격"), QStringLiteral("줄간 간격"), {2400, 3060, 1935, 1155});
    Lbl줄간격 =
        forms::MakeLabel(Frame줄간격, QStringLiteral("Lbl줄간격"), QStringLiteral("줄간 간격"), {120, 300, 1695, 255});
    Txt줄간격 = forms::MakeTextBox(Frame줄간격, QStringLiteral("Txt줄간격"), QString(), {120, 630, 1695, 315});

    MakeCmd확인(QStringLiteral("글자선택"), {360, 4350, 1230, 375});
    Cmd변경 = MakeButton(QStringLiteral("Cmd변경"), QStringLiteral("적    용"), {1732, 4350, 1230, 375},
                         [this] { Cmd변경_Click(); });
    MakeCmd취소({3105, 4350, 1230, 375}, QStringLiteral("취  소"));

    // Only the option that becomes chosen runs its handler; the one losing its check also fires
    // toggled, with false, and is ignored.
    const auto onChosen = [](QRadioButton* option, auto handler) {
        QObject::connect(option, &QRadioButton::toggled, option, [handler](bool chosen) {
            if (chosen) forms::RunGuarded(handler);
        });
    };
    onChosen(Opt왼쪽, [this] { Opt왼쪽_Click(); });
    onChosen(Opt중앙, [this] { Opt중앙_Click(); });
    onChosen(Opt오른쪽, [this] { Opt오른쪽_Click(); });
}

void Frm확장편집::Form_Load() { host::DefaultTextHeight(Txt줄간격, 8); }

void Frm확장편집::Opt왼쪽_Click() { SetBoxAlignment(Qt::AlignLeft); }
void Frm확장편집::Opt중앙_Click() { SetBoxAlignment(Qt::AlignHCenter); }
void Frm확장편집::Opt오른쪽_Click() { SetBoxAlignment(Qt::AlignRight); }

void Frm확장편집::SetBoxAlignment(Qt::Alignment alignment) {
    QTextOption option = Txt창->document()->defaultTextOption();
    option.setAlignment(alignment);
    Txt창->document()->setDefaultTextOption(option);
}

// Centre is tested before right, and any alignment with neither flag maps to left.
std::int16_t Frm확장편집::BoxAlignment() const {
    const Qt::Alignment alignment = Txt창->document()->defaultTextOption().alignment();
    if (alignment & Qt::AlignHCenter) return cad::HorizontalCenter;
    if (alignment & Qt::AlignRight) return cad::HorizontalRight;
    return cad::HorizontalLeft;
}

// The editor separates lines with a bare LF; they are turned back into CR LF before the lines are
// split.
QString Frm확장편집::BoxText() const {
    QString text = Txt창->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void Frm확장편집::Cmd확인_Click() {
    cad::SelectionSetPtr picked;
    forms::SelectionAction action;
    action.select = [&picked, this] {
        // A new pick replaces the old one even when it comes back empty or is cancelled.
        EditHandles.clear();
        editDocument_.reset();
        picked = host::SelectTextsOnScreen();
        return cad::SelectionSetPtr();
    };
    action.finish = [&picked, this] {
        if (picked->Count() >= 1) LoadSelectedTexts(picked);
    };
    RunTextAction(this, std::move(action));
    // Picked or not, the window ends shown and on top.
    forms::RunQuietly([this] { host::SetTopmost(this, -1); });
}

void Frm확장편집::LoadSelectedTexts(const cad::SelectionSetPtr& set) {
    Txt창->clear();
    // The texts count as picked only once all of them are in the box: changing from a box
    // that a failed read left short would erase texts whose content it never held.
    const QStringList handles =
        OrderedHandles(set, host::OrderDirection::TopToBottom, host::OrderVariant::AdjacentExchange);
    const std::shared_ptr<cad::Document> document = host::AcadDoc();
    cad::Document& doc = host::Doc();
    QStringList contents;
    for (const QString& handle : handles) contents.push_back(host::TextStringOf(doc.HandleToObject(handle)));
    EditHandles = handles;
    editDocument_ = document;
    QString box = EditorText(contents);
    // The host's CR LF line breaks become LF, which the editor shows as line breaks.
    box.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Txt창->setPlainText(box);
    show();
}

// The weak pointer gives null once the recorded drawing is gone, which also fails the comparison
// with the current drawing. The first handle that cannot be resolved decides the message: the top
// text gets its own message, and any later one gets the general one.
std::vector<cad::EntityPtr> Frm확장편집::PickedTexts(cad::Document& doc) {
    const auto refuse = [](const QString& message) {
        ui::MsgBox({.text = message, .title = PickErrorTitle, .icon = ui::Icon::Warning, .buttons = ui::Buttons::OK});
        return std::vector<cad::EntityPtr>{};
    };
    const std::shared_ptr<cad::Document> picked = editDocument_.lock();
    if (picked.get() != &doc)
        return refuse(QStringLiteral("  글자를 선택한 도면이 현재 도면이 아닙니다.  \r\n  글자를 다시 선택하시오.  "));

    std::vector<cad::EntityPtr> texts;
    texts.reserve(EditHandles.size());
    for (const QString& handle : EditHandles) {
        try {
            texts.push_back(doc.HandleToObject(handle));
        } catch (const cad::Error& e) {
            // Any other host error leaves this method uncaught.
            if (!IsGone(e)) throw;
            if (texts.empty())
                return refuse(
                    QStringLiteral("  기준 글자(맨 위의 글자)가 지워졌습니다.  \r\n  글자를 다시 선택하시오.  "));
            return refuse(QStringLiteral("  선택한 글자 중 지워진 글자가 있습니다.  \r\n  글자를 다시 선택하시오.  "));
        }
    }
    return texts;
}

void Frm확장편집::Cmd변경_Click() {
    // With no pick recorded, applying just closes the window.
    if (EditHandles.isEmpty()) {
        hide();
        return;
    }
    cad::Document& doc = *host::RereadAcadDoc();
    const std::vector<cad::EntityPtr> picked = PickedTexts(doc);
    if (picked.empty()) return;  // the window stays as it is, with everything the user typed
    hide();

    const cad::EntityPtr& reference = picked.front();
    cad::Point3 lower, upper;
    reference->GetBoundingBox(lower, upper);
    const float height = static_cast<float>(host::HeightOf(reference));
    const std::int16_t alignment = BoxAlignment();
    // The x of every line comes from the reference's bounding box and the chosen alignment code.
    const double x = EditorLineX(lower.x, upper.x, alignment);
    double y = host::InsertionPointOf(reference).y;
    // Each following line sits this far below the one before. For example, a top text at y 100
    // with spacing 8 puts the lines at 100, 92 and 84.
    const double spacing = host::ParseLeadingNumber(Txt줄간격->text());
    const double rotation = reference->Property(QStringLiteral("Rotation")).toDouble();
    const QString layer = reference->Layer();
    const std::int16_t color = reference->Color();
    const QString style = reference->Property(QStringLiteral("StyleName")).toText();

    const QStringList lines = EditorLines(BoxText());
    const std::shared_ptr<cad::Block> modelSpace = doc.ModelSpace();
    std::shared_ptr<cad::Text> added;
    for (const QString& line : lines) {
        const cad::Point3 at{x, y, 0};
        added = host::Finished(modelSpace->AddText(line, at, height), [&](cad::Text& text) {
            text.setRotation(rotation);
            text.setLayer(layer);
            text.setColor(color);
            text.setStyleName(style);
            text.setHorizontalAlignment(alignment);
            // Centred and right-aligned texts are placed by their alignment point, so it is set to
            // the same point as the insertion.
            if (alignment != cad::HorizontalLeft) text.setTextAlignmentPoint(at);
            text.Update();
        });
        y -= spacing;
    }
    Txt창->clear();
    // The originals are erased only once every new line has been written, so a failure while
    // writing leaves them in the drawing.
    for (const cad::EntityPtr& text : picked) text->Erase();
    EditHandles.clear();
    editDocument_.reset();
    if (added) added->Update();
    hide();
}

}  // namespace text
