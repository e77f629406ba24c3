/*
 * Runs a selection action over the picked texts of one bar detail. The step classifies each text
 * with ReadDetailText and collects results into a Detail that is shared with finish. Finish takes
 * the lap for the bar size, counts the joints with JointCount, and writes the texts formatted by
 * TotalLengthText and JointText. Every text is stepped before finish reads the Detail.
 * RunSpliceAnnotator builds the request from the lap splice window.
 */
#include "rebar/SpliceAnnotator.h"

#include "rebar/BubbleReader.h"
#include "rebar/Frm철근이음.h"
#include "rebar/PickedText.h"

#include "forms/ActionFrame.h"
#include "forms/ToolForm.h"
#include "host/HostState.h"
#include "host/NumberText.h"
#include "host/SelectionHelpers.h"
#include "host/TextMembers.h"
#include "host/VbString.h"
#include "platform/cad/Cad.h"
#include "platform/ui/Dialogs.h"

#include <QLineEdit>
#include <QRadioButton>

#include <cmath>
#include <limits>
#include <optional>

namespace rebar {

namespace {

// Stock bars shorter than this are not worth splicing; the button ignores them.
constexpr double kShortestStock = 8;
// A joint text without a count text to stand by goes this many text heights right of the
// total length text.
constexpr double kJointOffsetInHeights = 22;

// A diameter label must equal one of these exactly after trimming. Its last two characters become
// the size, so "H25" gives "25".
const QStringList kDiameterLabels{"D13", "D16", "D19", "D22", "D25", "D29", "D32",
                                  "H13", "H16", "H19", "H22", "H25", "H29", "H32"};

// The negated range test also rejects NaN, because every comparison with NaN is false. This throws
// Overflow instead of casting a value that does not fit 16 bits.
std::int16_t Checked16(double value, const char* what) {
    if (!(value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max()))
        throw host::NumberError(host::NumberError::Kind::Overflow, QString::fromLatin1(what));
    return static_cast<std::int16_t>(value);
}

// What one run gathers from the picked texts.
struct Detail {
    QString size;
    float height = 0;
    // The bar length in millimetres: the largest value text seen so far.
    float length = 0;
    // Set once any value text is in metres and never cleared. It chooses the format of both
    // written texts.
    bool metres = false;
    cad::Point3 totalPoint;
    TextLook look;
    cad::Point3 jointPoint;
    // When no count text was picked, finish places the joint text relative to the total length
    // point instead.
    bool countFound = false;
    cad::EntityPtr jointText;
    cad::EntityPtr totalText;
};

cad::Point3 Offset(const cad::Point3& p, const QString& dx, const QString& dy) {
    return {p.x + host::ParseLeadingNumber(dx), p.y + host::ParseLeadingNumber(dy), p.z};
}

// Rewrites the picked text, or adds a new one with the length text's look.
void WriteText(const cad::EntityPtr& picked, const QString& content, const cad::Point3& at, float height,
               const TextLook& look) {
    // A picked text keeps its position, height and look. Only its content changes.
    if (picked) {
        host::SetTextStringOf(picked, content);
        picked->Update();
        return;
    }
    const auto text = host::AcadDoc()->ModelSpace()->AddText(content, at, height);
    ApplyLook(*text, look);
    text->Update();
}

}  // namespace

DetailText ReadDetailText(const QString& textString) {
    const QString s = host::Trim(textString);
    DetailText detail;
    // Texts such as "J=" or "N=" are too short to classify, and any range text is passed over
    // before the prefix checks run.
    if (s.size() < 3 || s.contains(QLatin1Char('~'))) return detail;
    // The "J=", "L'" and "N=" prefixes are tested before the general "=" case, so "J=2x680"
    // becomes Joint, not a Value. "L'=" is a total length, while "L=" falls through to Value.
    if (s.startsWith(QLatin1String("J="))) {
        detail.kind = DetailKind::Joint;
    } else if (s.startsWith(QLatin1String("L'"))) {
        detail.kind = DetailKind::TotalLength;
    } else if (s.startsWith(QLatin1String("N="))) {
        detail.kind = DetailKind::Count;
    } else if (kDiameterLabels.contains(s)) {
        detail.kind = DetailKind::Diameter;
        detail.size = host::Right(s, 2);
    } else if (!s.contains(QLatin1Char('(')) && !s.contains(QLatin1Char(')')) && s.contains(QLatin1Char('='))) {
        // Everything after the first "=" must parse as a whole number. For example, "L=5200mm"
        // throws and is passed over.
        const QString number = s.mid(s.indexOf(QLatin1Char('=')) + 1);
        float value = 0;
        try {
            value = host::ParseNumberStrict<float>(number);
        } catch (const host::NumberError&) {
            return detail;  // no number after "=": not a detail text of a bar
        }
        detail.kind = DetailKind::Value;
        // A decimal point marks metres even where the decimals are zeros ("L=12.000").
        detail.metres = number.contains(QLatin1Char('.')) || host::FormatGeneral(value).contains(QLatin1Char('.'));
        // For example, "L=12.000" is in metres and gives 12000 mm, while "L=5200" gives 5200 mm.
        detail.millimetres = detail.metres ? value * 1000.0f : value;
    }
    return detail;
}

std::int16_t JointCount(float length, double stock, std::int16_t lap) {
    const double bar = length;
    // Example with stock 10 m and lap 600: a length of 19500 first gives floor(1.95) = 1 joint.
    // Then 19500 + 600 = 20100 gives floor(2.01) = 2, which is more than 1, so there are 2 joints.
    // For a length of 21000, 21000 + 1200 = 22200 still gives 2, so the count stays at 2.
    std::int16_t joints = Checked16(std::floor(bar / stock / 1000), "joints");
    const std::int16_t laps = Checked16(static_cast<double>(joints) * lap, "joints x lap");
    if (std::floor((bar + laps) / stock / 1000) > joints) joints = Checked16(joints + 1.0, "joints");
    // Checks the total lap again after the extra joint, so the caller's joints * lap also fits 16
    // bits.
    Checked16(static_cast<double>(joints) * lap, "joints x lap");
    return joints;
}

QString TotalLengthText(float totalLength, bool metres) {
    // For example, 22710 mm in metres gives "L'=22.710", and in millimetres "L'=22,710".
    if (metres) return QStringLiteral("L'=") + host::FormatByPattern(totalLength / 1000.0f, QStringLiteral("0.000"));
    return QStringLiteral("L'=") + host::FormatByPattern(totalLength, QStringLiteral("#,###"));
}

QString JointText(std::int16_t joints, std::int16_t lap, bool metres) {
    QString lapText;
    if (!metres)
        lapText = host::FormatByPattern(lap, QStringLiteral("#,###"));
    else if (lap < 1000)
        lapText = host::FormatGeneral(lap);
    else
        lapText = host::FormatByPattern(lap / 1000.0, QStringLiteral("0.000"));
    return QStringLiteral("J=") + host::FormatGeneral(joints) + QStringLiteral("x") + lapText;
}

bool AnnotateSplice(forms::ToolForm& window, const SpliceRequest& request, const std::function<void()>& close) {
    const double stock = host::ParseLeadingNumber(request.stockLength);
    // Returns before any selection starts, so the window stays open and `close` is not called.
    if (stock < kShortestStock) return false;

    Detail detail;
    forms::SelectionAction action;
    action.select = [] { return host::SelectTextsOnScreen(); };
    action.step = [&](const cad::EntityPtr& text) {
        const DetailText read = ReadDetailText(host::TextStringOf(text));
        switch (read.kind) {
        case DetailKind::PassedOver: break;
        // A later joint or total length text replaces an earlier one, so only the last one picked
        // is rewritten.
        case DetailKind::Joint: detail.jointText = text; break;
        case DetailKind::TotalLength: detail.totalText = text; break;
        case DetailKind::Count:
            // The joint text goes at the count text's insertion point, moved by the window's Jx
            // and Jy.
            detail.jointPoint = Offset(host::InsertionPointOf(text), request.jx, request.jy);
            detail.countFound = true;
            break;
        case DetailKind::Diameter:
            detail.size = read.size;
            detail.height = static_cast<float>(host::HeightOf(text));
            break;
        case DetailKind::Value:
            if (read.metres) detail.metres = true;
            // The comparison is strict, so of equal lengths the first picked keeps its point and
            // look. The longest value is taken as the bar length and fixes where the total length
            // text goes.
            if (read.millimetres > detail.length) {
                detail.length = read.millimetres;
                detail.totalPoint = Offset(host::InsertionPointOf(text), request.lx, request.ly);
                detail.look = LookOf(text);
            }
            break;
        }
    };
    action.finish = [&] {
        // Without a diameter label no lap can be looked up, so nothing is written.
        if (detail.size.isEmpty()) {
            ui::MsgBox({.text = QStringLiteral("철근 직경을 찾을 수 없습니다. "),
                        .title = QStringLiteral("철근직경 입력오류"),
                        .icon = ui::Icon::Information,
                        .buttons = ui::Buttons::OK,
                        .modality = ui::Modality::System});
            return;
        }
        // A bar that one stock bar covers needs no joint.
        if (static_cast<float>(stock) * 1000.0f >= detail.length) return;

        // The lap box is chosen by bar size when finish runs, and its text is rounded half to
        // even. With no lapBox, an empty string is parsed.
        const std::int16_t lap = host::RoundHalfEven<std::int16_t>(
            host::ParseLeadingNumber(request.lapBox ? request.lapBox(detail.size.toInt()) : QString()));
        const std::int16_t joints = JointCount(detail.length, stock, lap);
        // Example: 19500 mm with 2 joints of 600 gives a total of 20700.
        const float total = detail.length + static_cast<float>(joints * lap);

        if (!detail.countFound) {
            const cad::Point3& p = detail.totalPoint;
            // Example: with text height 250, the joint text goes 5500 to the right of the total
            // length point.
            detail.jointPoint = {p.x + kJointOffsetInHeights * detail.height, p.y, p.z};
        }
        WriteText(detail.totalText, TotalLengthText(total, detail.metres), detail.totalPoint, detail.height,
                  detail.look);
        WriteText(detail.jointText, JointText(joints, lap, detail.metres), detail.jointPoint, detail.height,
                  detail.look);
    };
    // The picked texts are read, and only the joint and total length texts are written.
    action.options.updatesEach = false;
    // The step and finish lambdas capture `detail` and `request` by reference. Both stay alive for
    // this call.
    forms::RunSelectionAction(&window, std::move(action));
    // Runs after the selection action returns, whether texts were written or not.
    if (close) close();
    return true;
}

bool RunSpliceAnnotator(Frm철근이음& window) {
    SpliceRequest request;
    request.stockLength = window.Txt제작길이->text();
    request.lx = window.TxtLx->text();
    request.ly = window.TxtLy->text();
    request.jx = window.TxtJx->text();
    request.jy = window.TxtJy->text();
    // Captures the window by reference and reads the General/Top option when finish asks for a
    // lap, not when the request is built.
    request.lapBox = [&window](int size) {
        const BarPosition position = window.Opt일반->isChecked() ? BarPosition::General : BarPosition::Top;
        const QLineEdit* box = window.LapBox(size, position);
        return box != nullptr ? box->text() : QString();
    };
    // The window's Cancel handler is the end of every run that passes the stock length check.
    return AnnotateSplice(window, request, [&window] { window.Cmd취소_Click(); });
}

}  // namespace rebar
