/*
 * Small conversions for the drawing-number and sheet tools. They use the host's VB-style string
 * helpers, whose positions count from 1 and give 0 when nothing is found.
 */
#include "files/TitleBlockRules.h"

#include "host/NumberText.h"
#include "host/VbString.h"

namespace files {

QString ZeroPattern(const QString& text) { return QString(text.size(), QLatin1Char('0')); }

QString NextNumber(const QString& number, const QString& pattern) {
    return host::FormatByPattern(host::ParseLeadingNumber(number) + 1, pattern);
}

QString StartFromDifference(const QString& number1, const QString& difference) {
    return host::FormatByPattern(host::ParseLeadingNumber(number1) + host::ParseLeadingNumber(difference),
                                 ZeroPattern(number1));
}

QString StartFromNumber1(const QString& number1, const QString& difference, const QString& startNow) {
    // Only the last three characters of number one count: "1010" contributes 10.
    return host::FormatByPattern(host::ParseLeadingNumber(host::Right(number1, 3)) +
                                     host::ParseLeadingNumber(difference),
                                 ZeroPattern(startNow));
}

std::int16_t AlignmentCode(const QString& box) {
    const QString letter = host::Trim(box);
    if (letter == QStringLiteral("R")) return 2;
    if (letter == QStringLiteral("C")) return 1;
    return 0;
}

bool AlignmentAccepted(const QString& upper) {
    // Any text found within "LRC" passes, such as "L" or "RC"; "CR" and "X" do not.
    return host::InStr(QStringLiteral("LRC"), upper) > 0 || upper.isEmpty();
}

QString AlignmentErrorText() {
    return QStringLiteral("\r\n L/C/R 중에 한글자를 입력하시오. \r\n\r\n     L : 왼쪽\r\n     C : 가운데\r\n"
                          "     R : 오른쪽\r\n");
}

std::optional<std::pair<double, double>> ParseOffset(const QString& text) {
    const qsizetype comma = host::InStr(text, QStringLiteral(","));
    // A comma at position 1 means the text starts with a comma. "12.5,-3" has its comma at 5 and
    // gives 12.5 and -3.
    if (comma <= 1) return std::nullopt;
    return std::pair{host::ParseLeadingNumber(host::Left(text, comma - 1)),
                     host::ParseLeadingNumber(host::Mid(text, comma + 1))};
}

std::optional<WindowText> ParseWindowText(const QString& text) {
    const qsizetype tilde = host::InStr(text, QStringLiteral("~"));
    if (tilde == 0) return std::nullopt;
    // Each half is trimmed before its comma is sought, so "10, 20 ~ 30,40" reads as 10, 20, 30 and
    // 40.
    const QString a = host::Trim(host::Left(text, tilde - 1));
    const QString b = host::Trim(host::Mid(text, tilde + 1));
    const qsizetype ca = host::InStr(a, QStringLiteral(","));
    const qsizetype cb = host::InStr(b, QStringLiteral(","));
    if (ca == 0 || cb == 0) return std::nullopt;
    return WindowText{host::ParseLeadingNumber(host::Left(a, ca - 1)), host::ParseLeadingNumber(host::Mid(a, ca + 1)),
                      host::ParseLeadingNumber(host::Left(b, cb - 1)), host::ParseLeadingNumber(host::Mid(b, cb + 1))};
}

QString PickedWindowText(const cad::Point3& first, const cad::Point3& second) {
    const QString p = QStringLiteral("#.#");
    return host::FormatByPattern(first.x, p) + QLatin1Char(',') + host::FormatByPattern(first.y, p) + QLatin1Char('~') +
           host::FormatByPattern(second.x, p) + QLatin1Char(',') + host::FormatByPattern(second.y, p);
}

DrawingNumberLayout LayOutDrawingNumberWindow(const double (&groupHeight)[8], double firstTop, double buttonHeight,
                                              double helpHeight, bool helpOn) {
    DrawingNumberLayout l;
    // Groups 0 and 1 head two columns, and each later group sits under the group two before it.
    l.groupTop[0] = l.groupTop[1] = firstTop;
    // With firstTop 100 and group 0 of height 500, group 2 starts at 660.
    for (int i = 2; i < 8; ++i) l.groupTop[i] = l.groupTop[i - 2] + groupHeight[i - 2] + 60;
    l.buttonTop = l.groupTop[6] + groupHeight[6] + 120;
    l.helpTop = l.buttonTop + buttonHeight + 120;
    // With help on, the window ends 460 below the panel's bottom; with it off, it ends 460 below
    // the buttons' bottom, since helpTop - 60 + 400 equals button bottom + 120 + 340.
    l.windowHeight = helpOn ? l.helpTop + helpHeight + 60 + 400 : l.helpTop - 60 + 400;
    return l;
}

}  // namespace files
