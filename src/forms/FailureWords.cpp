#include "forms/FailureWords.h"

#include <algorithm>

namespace forms {

namespace {

// Failures a user meets in the ordinary use of the tools, by the host's own description.
struct KnownFailure {
    cad::ErrorKind kind;
    const char* hostText;
    const char* words;
};

constexpr KnownFailure kKnownFailures[] = {
    {cad::ErrorKind::KeyNotFound, "No drawing is open", "열린 도면이 없습니다."},
    {cad::ErrorKind::InvalidInput, "On locked layer", "잠긴 레이어에 있는 객체는 바꿀 수 없습니다."},
    {cad::ErrorKind::Missed, "Nothing selected", "선택한 곳에 객체가 없습니다."},
    {cad::ErrorKind::ObjectErased, "Object was erased", "지워진 객체입니다."},
    {cad::ErrorKind::HostGone, "The host has closed", "AutoCAD가 닫혔습니다."},
    {cad::ErrorKind::NotRunning, "No running host", "실행 중인 AutoCAD가 없습니다."},
};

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
    return {};
}

// The program's own descriptions are written in Korean already.
bool IsInKorean(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x1100; });
}

}  // namespace

bool IsAnEmptyAnswer(cad::ErrorKind kind) noexcept {
    return kind == cad::ErrorKind::Cancelled || kind == cad::ErrorKind::NoInput;
}

QString HostFailureInWords(const cad::Error& failure) {
    const QString description = failure.description();
    if (IsInKorean(description)) return description;
    for (const KnownFailure& known : kKnownFailures)
        if (known.kind == failure.kind() && description == QLatin1String(known.hostText))
            return QString::fromUtf8(known.words);
    const QString kind = KindInWords(failure.kind());
    return description.isEmpty() ? kind : kind + QStringLiteral(" (") + description + QLatin1Char(')');
}

}  // namespace forms
