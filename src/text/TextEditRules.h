#pragma once

// Rules of the two editors that rewrite several texts at once: the one that asks for each
// text's new content on the command line, and the one that edits all of them as the lines
// of one box.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace text {

// The question for one text: "Input Text <" + its content + "> :".
QString SequentialPrompt(const QString& content);

// The new content for an answer: nothing for an empty answer (the text stays); else the
// answer, after the old content's part up to and including its first "=" when `keepHead`.
std::optional<QString> SequentialContent(const QString& content, const QString& answer, bool keepHead);

// The box text for the texts' contents: each followed by CR LF.
QString EditorText(const QStringList& contents);

// The lines of the box, one new text each: lines end at CR LF (or a lone LF or CR, as
// pasted text may have them); a last line without a line break is a line too. An empty
// box has no lines.
QStringList EditorLines(const QString& boxText);

// The X of the new texts from the reference text's extents, for the horizontal alignment
// code (0 left: the left edge, 2 right: the right edge, 1 centre: the middle).
double EditorLineX(double minX, double maxX, std::int16_t alignment);

}  // namespace text
