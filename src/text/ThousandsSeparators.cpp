#include "text/ThousandsSeparators.h"

namespace text {

namespace {

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A run rewrites every picked text: the result is written straight into its letters, without a
// check of its room for each one.
char16_t* writeGrouped(char16_t* out, const char16_t* digits, qsizetype count, char16_t separator) {
    // The digits before the first separator (a full group when the count divides by three),
    // then a separator and three digits at a time.
    const qsizetype lead = (count - 1) % 3 + 1;
    for (qsizetype i = 0; i < lead; ++i) *out++ = digits[i];
    for (qsizetype i = lead; i < count; i += 3, out += 4) {
        out[0] = separator;
        out[1] = digits[i];
        out[2] = digits[i + 1];
        out[3] = digits[i + 2];
    }
    return out;
}

char16_t* writeCopy(char16_t* out, const char16_t* from, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) *out++ = from[i];
    return out;
}

// `run`: more than three digits. Never longer than the run plus a separator for every three.
char16_t* writeRewrittenRun(char16_t* out, const char16_t* run, qsizetype count, SeparatorForm form) {
    qsizetype firstSignificant = 0;
    while (firstSignificant < count && run[firstSignificant] == u'0') ++firstSignificant;
    const qsizetype significant = count - firstSignificant;
    // Zero: nothing to group, and an empty text would lose it.
    if (significant == 0) return writeCopy(out, run, count);
    if (form == SeparatorForm::Comma) return writeGrouped(out, run + firstSignificant, significant, u',');
    // The dot form always sets off the last three digits, also when leading zeros make the
    // value smaller than a thousand (0123 -> .123).
    if (significant <= 3) {
        *out++ = u'.';
        return writeCopy(out, run + count - 3, 3);
    }
    return writeGrouped(out, run + firstSignificant, significant, u'.');
}

// A run that follows a "." is the decimal part of a number.
bool rewrites(const char16_t* text, qsizetype begin, qsizetype end) {
    return end - begin > 3 && !(begin > 0 && text[begin - 1] == u'.');
}

}  // namespace

QString InsertThousandsSeparators(const QString& text, SeparatorForm form) {
    const char16_t* const from = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    // Written in one pass into room for the most it can grow; a text with nothing to rewrite is
    // handed back as it is.
    QString out(size + size / 3, Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(out.data());
    char16_t* at = start;
    qsizetype copied = 0;  // the letters of `text` before this one are written
    qsizetype i = 0;
    while (i < size) {
        if (!isAsciiDigit(from[i])) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < size && isAsciiDigit(from[end])) ++end;
        if (rewrites(from, i, end)) {
            at = writeCopy(at, from + copied, i - copied);
            at = writeRewrittenRun(at, from + i, end - i, form);
            copied = end;
        }
        i = end;
    }
    if (copied == 0) return text;
    at = writeCopy(at, from + copied, size - copied);
    out.truncate(at - start);
    return out;
}

}  // namespace text
