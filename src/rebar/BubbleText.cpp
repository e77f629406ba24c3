/*
 * Recognises diameter labels in bubble texts and checks bar sizes typed into the tools, using
 * VB-style string helpers on trimmed text. DiameterLabelOf accepts only the standard sizes, while
 * IsChangeableLabel takes any size read above 9 and below 36; RelabelledDiameter swaps the two
 * size characters and keeps the rest.
 */
#include "rebar/BubbleText.h"

#include "host/NumberText.h"
#include "host/VbString.h"

#include <QStringList>

namespace rebar {

namespace {

bool LabelLetter(const QString& t) {
    const QString first = host::Left(t, 1);
    return first == QStringLiteral("D") || first == QStringLiteral("H");
}

}  // namespace

bool IsStandardBarSize(const QString& size) {
    static const QStringList sizes{"13", "16", "19", "22", "25", "29", "32"};
    return sizes.contains(size);
}

std::optional<QString> DiameterLabelOf(const QString& text) {
    const QString t = host::Trim(text);
    // Len above 2 ensures the letter and both size characters are present: "D13 @200" gives "D13",
    // while "D1" fails on length and "D14" fails the size test.
    if (host::Len(t) > 2 && LabelLetter(t) && IsStandardBarSize(host::Mid(t, 2, 2))) return host::Left(t, 3);
    return std::nullopt;
}

bool IsChangeableLabel(const QString& text) {
    const QString t = host::Trim(text);
    if (host::Len(t) <= 2 || !LabelLetter(t)) return false;
    // The two characters after the letter, counted from the second, are read as a leading number
    // and must lie above 9 and below 36.
    const double size = host::ParseLeadingNumber(host::Mid(t, 2, 2));
    return size > 9 && size < 36;
}

QString RelabelledDiameter(const QString& text, const QString& newSize) {
    const QString t = host::Trim(text);
    // Mid from the fourth character keeps everything after the old size, so the characters at
    // positions 2 and 3 are the ones replaced.
    return host::Left(t, 1) + newSize + host::Mid(t, 4);
}

QString BarSizeWarning(const QString& typed) {
    if (typed.isEmpty()) return {};
    const char16_t first = typed.front().unicode();
    const QString last = host::Right(typed, 1);
    QString wrong;
    // The first character is tested before the last: "45" draws the first warning, "27" and "11"
    // the second (last digit 7 or 1), "130" the second on its length, and "13" passes.
    if (first < u'1' || first > u'3')
        wrong = QStringLiteral("철근직경만 입력하세요.");
    else if (last == QStringLiteral("7") || last == QStringLiteral("1") || last == QStringLiteral("8") ||
             host::Len(typed) != 2)
        wrong = QStringLiteral("철근직경을 확인하세요.");
    else
        return {};
    // The warning is a header, the reason and the expected sizes, joined by CR LF pairs.
    return QStringLiteral("입력오류입니다.\r\n\r\n") + wrong +
           QStringLiteral("\r\n(두 자리 숫자: 10, 13, 16, 19, 22, 25, 29, 32, 35)");
}

}  // namespace rebar
