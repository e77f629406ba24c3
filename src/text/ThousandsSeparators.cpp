#include "text/ThousandsSeparators.h"

namespace text {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The runs are read where they stand in the text and written straight into the result: a run
// rewrites every picked text.
void appendGrouped(QString& out, QStringView digits, QChar separator) {
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0) out += separator;
        out += digits[i];
    }
}

void appendRewrittenRun(QString& out, QStringView run, SeparatorForm form) {
    qsizetype firstSignificant = 0;
    while (firstSignificant < run.size() && run[firstSignificant] == u'0') ++firstSignificant;
    const QStringView significant = run.sliced(firstSignificant);
    if (significant.isEmpty()) {
        out += run;  // zero: nothing to group, and an empty text would lose it
        return;
    }
    if (form == SeparatorForm::Comma) return appendGrouped(out, significant, u',');
    // The dot form always sets off the last three digits, also when leading zeros make the
    // value smaller than a thousand (0123 -> .123).
    if (significant.size() <= 3) {
        out += u'.';
        out += run.last(3);
        return;
    }
    appendGrouped(out, significant, u'.');
}

}  // namespace

QString InsertThousandsSeparators(const QString& text, SeparatorForm form) {
    QString out;
    out.reserve(text.size() + text.size() / 3);
    qsizetype i = 0;
    while (i < text.size()) {
        if (!isAsciiDigit(text[i])) {
            out += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isAsciiDigit(text[end])) ++end;
        const QStringView run = QStringView(text).sliced(i, end - i);
        const bool decimals = i > 0 && text[i - 1] == u'.';
        if (run.size() > 3 && !decimals)
            appendRewrittenRun(out, run, form);
        else
            out += run;
        i = end;
    }
    return out;
}

}  // namespace text
