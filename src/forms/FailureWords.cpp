/*
 * Turns a host failure into the one Korean line a user sees. A description found in the table of
 * known failures gives that entry's words. A description that already holds Korean is kept as it
 * is. Any other description gives the words for its error kind, followed by the host's description
 * in parentheses when there is one.
 */
#include "forms/FailureWords.h"

#include <algorithm>
#include <optional>

namespace forms {

namespace {

// Failures a user meets in the ordinary use of the tools (a drawing closed, a locked layer, a
// value typed into a tool window that the host refuses), by the host's own description; a
// description ending in "%1" names something, which the words name too.
struct KnownFailure {
    const char* hostText;
    const char* words;
};

// Searched top to bottom, and the first match wins.
constexpr KnownFailure kKnownFailures[] = {
    {"No drawing is open", "열린 도면이 없습니다."},
    {"On locked layer", "잠긴 레이어에 있는 객체는 바꿀 수 없습니다."},
    {"Nothing selected", "선택한 곳에 객체가 없습니다."},
    {"Object was erased", "지워진 객체입니다."},
    {"The object is not in this drawing", "이 도면에 없는 객체입니다."},
    {"The host has closed", "AutoCAD가 닫혔습니다."},
    {"No running host", "실행 중인 AutoCAD가 없습니다."},
    {"Invalid text height", "글자 높이로 쓸 수 없는 값입니다."},
    {"Invalid width factor", "글자 폭 비율로 쓸 수 없는 값입니다."},
    {"Invalid scale", "축척으로 쓸 수 없는 값입니다."},
    {"Invalid width", "폭으로 쓸 수 없는 값입니다."},
    {"Invalid radius", "반지름으로 쓸 수 없는 값입니다."},
    {"Invalid layer name", "레이어 이름으로 쓸 수 없습니다."},
    {"Invalid style name", "글자 스타일 이름으로 쓸 수 없습니다."},
    {"Invalid block name", "블록 이름으로 쓸 수 없습니다."},
    {"Invalid colour %1", "색 번호 %1 은(는) 쓸 수 없습니다."},
    {"No layer named %1", "레이어 %1 이(가) 없습니다."},
    {"No text style named %1", "글자 스타일 %1 이(가) 없습니다."},
    {"No block named %1", "블록 %1 이(가) 없습니다."},
};

// The words for a known description, or nothing.
std::optional<QString> KnownWords(const QString& description) {
    for (const KnownFailure& known : kKnownFailures) {
        const QLatin1String host(known.hostText);
        if (!host.endsWith(QLatin1String("%1"))) {
            // An entry without "%1" must equal the description exactly, letter case included.
            if (description == host) return QString::fromUtf8(known.words);
            continue;
        }
        // The text before "%1" must start the description and be followed by something. "No layer
        // named WALL" gives "레이어 WALL 이(가) 없습니다.", while "No layer named " alone matches nothing.
        const QLatin1String lead = host.chopped(2);
        if (description.startsWith(lead) && description.size() > lead.size())
            return QString::fromUtf8(known.words).arg(description.mid(lead.size()));
    }
    return std::nullopt;
}

QString KindInWords(cad::ErrorKind kind) {
    switch (kind) {
    case cad::ErrorKind::NotRunning: return QStringLiteral("실행 중인 AutoCAD가 없습니다.");
    case cad::ErrorKind::HostGone: return QStringLiteral("AutoCAD가 닫혔습니다.");
    case cad::ErrorKind::HostBusy: return QStringLiteral("AutoCAD가 다른 입력을 기다리고 있습니다.");
    case cad::ErrorKind::Cancelled: return QStringLiteral("취소되었습니다.");
    case cad::ErrorKind::NoInput: return QStringLiteral("입력이 없습니다.");
    case cad::ErrorKind::Missed: return QStringLiteral("선택한 곳에 객체가 없습니다.");
    case cad::ErrorKind::NotSupported: return QStringLiteral("이 객체에는 없는 기능입니다.");
    case cad::ErrorKind::InvalidInput: return QStringLiteral("AutoCAD가 받아들이지 않는 값입니다.");
    case cad::ErrorKind::InvalidFilter: return QStringLiteral("선택 조건이 잘못되었습니다.");
    case cad::ErrorKind::KeyNotFound: return QStringLiteral("찾는 항목이 없습니다.");
    case cad::ErrorKind::DuplicateKey: return QStringLiteral("같은 이름이 이미 있습니다.");
    case cad::ErrorKind::ObjectErased: return QStringLiteral("지워진 객체입니다.");
    case cad::ErrorKind::SetDeleted: return QStringLiteral("지워진 선택세트입니다.");
    case cad::ErrorKind::FileError: return QStringLiteral("도면 화일을 읽거나 쓸 수 없습니다.");
    }
    // A kind the switch does not name gives empty words.
    return {};
}

// The program's own descriptions are written in Korean already.
bool IsInKorean(const QString& text) {
    // One UTF-16 unit at or above 0x1100 is enough. That range begins with the Hangul Jamo block
    // but also holds characters of other scripts.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x1100; });
}

}  // namespace

bool IsAnEmptyAnswer(cad::ErrorKind kind) noexcept {
    // True only for Cancelled and NoInput.
    return kind == cad::ErrorKind::Cancelled || kind == cad::ErrorKind::NoInput;
}

QString HostFailureInWords(const cad::Error& failure) {
    const QString description = failure.description();
    // The table is tried before the Korean test, so a description found in the table is replaced
    // by its words.
    if (const std::optional<QString> words = KnownWords(description)) return *words;
    if (IsInKorean(description)) return description;
    const QString kind = KindInWords(failure.kind());
    // Kind InvalidInput with "Subscript out of range" gives "AutoCAD가 받아들이지 않는 값입니다. (Subscript
    // out of range)"; an empty description gives the kind's words alone.
    return description.isEmpty() ? kind : kind + QStringLiteral(" (") + description + QLatin1Char(')');
}

}  // namespace forms
