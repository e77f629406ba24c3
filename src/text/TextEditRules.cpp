/*
 * Builds the prompt and new content for the one-by-one editor, turns contents into box text and
 * back into lines, and places the new lines by alignment.
 */
#include "text/TextEditRules.h"

#include "text/EqualsSign.h"

#include <QRegularExpression>

namespace text {

QString SequentialPrompt(const QString& content) {
    return QStringLiteral("Input Text <") + content + QStringLiteral("> :");
}

std::optional<QString> SequentialContent(const QString& content, const QString& answer, bool keepHead) {
    if (answer.isEmpty()) return std::nullopt;
    return (keepHead ? HeadThroughEquals(content) : QString()) + answer;
}

QString EditorText(const QStringList& contents) {
    QString text;
    for (const QString& content : contents) text += content + QStringLiteral("\r\n");
    return text;
}

QStringList EditorLines(const QString& boxText) {
    if (boxText.isEmpty()) return {};
    // "\r\n" stands first so that a CR LF counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // Round trip: EditorText of "A" and "B" gives "A\r\nB\r\n", which splits into "A", "B" and "",
    // and only that one last empty piece is dropped.
    QStringList lines = boxText.split(lineBreak);
    // A box that ends with a line break has nothing after it.
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}

double EditorLineX(double minX, double maxX, std::int16_t alignment) {
    switch (alignment) {
    case 1: return (minX + maxX) / 2;
    case 2: return maxX;
    default: return minX;
    }
}

}  // namespace text
