/*
 * Writes and reads the lap splice settings as a fixed sequence of lines: banner, version, fck, fy,
 * stock length, standard, method, six offsets, then one line per user table entry.
 * SpliceSettingsLines and ApplySpliceSettingsLines walk the same order by position, so a field
 * added to one must be added at the same place in the other. Files go through the CP949 line
 * helpers.
 */
#include "rebar/SpliceSettings.h"

#include "host/Cp949File.h"
#include "host/NumberText.h"
#include "host/ProgramFolder.h"
#include "host/SettingsLine.h"

namespace rebar {

namespace {

const QString kBanner = QStringLiteral("Pinmark 철근이음 Ini FIle...Programed By Tamo Quorbel");
// Reading checks only this line. The banner line is not checked, so a file under any other version
// line is ignored as a whole.
const QString kVersion = QStringLiteral("Ver 1.0");
const QString kConcrete = QStringLiteral("콘크리트설계기준");
const QString kRailway = QStringLiteral("철도설계기준");
const QString kGeneralMethod = QStringLiteral("일반적인 방법");
const QString kFormulaMethod = QStringLiteral("공식에 의한 방법");
const QString kUserMethod = QStringLiteral("사용자 정의");

// The form a print statement gives a whole number: sign place, digits, a trailing blank.
QString PrintedNumber(std::int16_t v) {
    // Example: 5 gives " 5 " and −3 gives "-3 ". The sign place is a blank for non-negative
    // numbers.
    return (v < 0 ? QString() : QStringLiteral(" ")) + QString::number(v) + QStringLiteral(" ");
}

// LapMethod::User, and any value not listed, writes the user-defined line.
QString MethodLine(LapMethod m) {
    switch (m) {
    case LapMethod::General: return kGeneralMethod;
    case LapMethod::Formula: return kFormulaMethod;
    case LapMethod::User: break;
    }
    return kUserMethod;
}

}  // namespace

QStringList SpliceSettingsLines(const SpliceSettings& s) {
    QStringList lines{kBanner,
                      kVersion,
                      QStringLiteral("fck :") + s.fck,
                      QStringLiteral("fy :") + s.fy,
                      QStringLiteral("철근제작길이 :") + s.stockLength,
                      s.standard == DesignStandard::Concrete ? kConcrete : kRailway,
                      MethodLine(s.method),
                      QStringLiteral("피복:") + s.cover,
                      QStringLiteral("철근간격:") + s.spacing,
                      QStringLiteral("Lx:") + s.lx,
                      QStringLiteral("Ly:") + s.ly,
                      QStringLiteral("Jx:") + s.jx,
                      QStringLiteral("Jy:") + s.jy};
    for (std::int16_t v : s.userTable) lines << PrintedNumber(v);
    return lines;
}

bool ApplySpliceSettingsLines(const QStringList& lines, SpliceSettings& s) {
    if (lines.size() < 2 || lines[1] != kVersion) return false;
    // Pointers to the fields let one loop fill them in file order, each from the text after its
    // line's colon.
    QString* const texts[] = {&s.fck, &s.fy, &s.stockLength};
    QString* const offsets[] = {&s.cover, &s.spacing, &s.lx, &s.ly, &s.jx, &s.jy};
    // The first value line follows the banner and the version line.
    qsizetype n = 2;
    auto more = [&] { return n < lines.size(); };
    for (QString* t : texts) {
        if (!more()) return true;
        *t = host::ValueAfterColon(lines[n++]);
    }
    if (!more()) return true;
    // Any line other than the concrete standard reads as railway.
    s.standard = lines[n++] == kConcrete ? DesignStandard::Concrete : DesignStandard::Railway;
    if (!more()) return true;
    const QString& m = lines[n++];
    // Any line other than the general or formula method line reads as user-defined.
    s.method = m == kGeneralMethod ? LapMethod::General : m == kFormulaMethod ? LapMethod::Formula : LapMethod::User;
    for (QString* t : offsets) {
        if (!more()) return true;
        *t = host::ValueAfterColon(lines[n++]);
    }
    for (std::int16_t& v : s.userTable) {
        if (!more()) return true;
        try {
            v = host::ParseNumberStrict<std::int16_t>(lines[n++]);
        } catch (const host::NumberError&) {
            // Entries already read keep their new values, and later entries keep their old ones.
            // The version matched, so the result is still true.
            return true;
        }
    }
    return true;
}

QString SpliceSettingsPath() { return host::ProgramFilePath(QStringLiteral("\\Pm_철근이음.ini")); }

bool ReadSpliceSettings(const QString& path, SpliceSettings& s) {
    QStringList lines;
    try {
        lines = host::ReadCp949Lines(path);
    } catch (const host::FileError&) {
        return false;  // no file, or one that cannot be read: the values stay
    }
    // Returns false when the version line does not match, and then `s` is left unchanged.
    return ApplySpliceSettingsLines(lines, s);
}

void WriteSpliceSettings(const QString& path, const SpliceSettings& s) {
    host::WriteCp949Lines(path, SpliceSettingsLines(s));
}

}  // namespace rebar
