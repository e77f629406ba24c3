#include "text/ThousandsSeparators.h"

namespace text {

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString groupByThousands(const QString& digits, QChar separator) {
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype lead = digits.size() % 3;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (i - lead) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

QString rewriteRun(const QString& run, SeparatorForm form) {
    qsizetype firstSignificant = 0;
    while (firstSignificant < run.size() && run[firstSignificant] == u'0') ++firstSignificant;
    const QString significant = run.mid(firstSignificant);
    if (significant.isEmpty()) return run;  // zero: nothing to group, and an empty text would lose it
    if (form == SeparatorForm::Comma) return groupByThousands(significant, u',');
    // The dot form always sets off the last three digits, also when leading zeros make the
    // value smaller than a thousand (0123 -> .123).
    if (significant.size() <= 3) return u'.' + run.right(3);
    return groupByThousands(significant, u'.');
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
        const QString run = text.mid(i, end - i);
        const bool decimals = i > 0 && text[i - 1] == u'.';
        out += (run.size() > 3 && !decimals) ? rewriteRun(run, form) : run;
        i = end;
    }
    return out;
}

}  // namespace text
