/*
 * Writes and reads a tool window's settings as lines in the order the controls were registered
 * through Text, Check and Option. Lines builds the file from the controls' current state. Apply
 * walks the same order from the third line on and sets each control, so the registration order
 * must stay the same between writing and reading. Load reads a CP949 file and applies it, and Save
 * writes the lines as a whole.
 */
#include "files/PositionalSettings.h"

#include "host/Cp949File.h"
#include "host/NumberText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <optional>

namespace files {

namespace {

// A check-box line is read as a whole number with its blanks ignored; only the two states
// a check box can take are accepted.
std::optional<bool> CheckState(QString line) {
    // Blanks are removed so the " 1" written by CheckLine parses; strict parsing then rejects
    // anything else, such as "1x".
    line.remove(QLatin1Char(' '));
    try {
        const auto value = host::ParseNumberStrict<std::int16_t>(line);
        if (value == 0 || value == 1) return value == 1;
    } catch (const host::NumberError&) {}
    return std::nullopt;
}

}  // namespace

PositionalSettings::PositionalSettings(QString banner, QString version)
    : banner_(std::move(banner)), version_(std::move(version)) {}

PositionalSettings& PositionalSettings::Text(QLineEdit* box) {
    Entry e;
    e.kind = Kind::Text;
    e.box = box;
    entries_.push_back(std::move(e));
    return *this;
}

PositionalSettings& PositionalSettings::Check(QCheckBox* box, std::function<void()> afterRead) {
    Entry e;
    e.kind = Kind::Check;
    e.check = box;
    e.afterRead = std::move(afterRead);
    entries_.push_back(std::move(e));
    return *this;
}

PositionalSettings& PositionalSettings::Option(QRadioButton* whenTrue, QRadioButton* otherwise) {
    Entry e;
    e.kind = Kind::Option;
    e.whenTrue = whenTrue;
    e.otherwise = otherwise;
    entries_.push_back(std::move(e));
    return *this;
}

QString PositionalSettings::CheckLine(bool ticked) { return ticked ? QStringLiteral(" 1") : QStringLiteral(" 0"); }

QStringList PositionalSettings::Lines() const {
    QStringList lines{banner_, version_};
    for (const Entry& e : entries_) {
        switch (e.kind) {
        case Kind::Text: lines << e.box->text(); break;
        case Kind::Check: lines << CheckLine(e.check->isChecked()); break;
        case Kind::Option: lines << (e.whenTrue->isChecked() ? QStringLiteral("True") : QStringLiteral("False")); break;
        }
    }
    return lines;
}

bool PositionalSettings::Apply(const QStringList& lines) const {
    // The banner line is not compared; only the version decides whether anything is applied.
    if (lines.size() < 2 || lines[1] != version_) return false;
    qsizetype n = 2;
    for (const Entry& e : entries_) {
        // A file shorter than the list of entries leaves the later controls as they are and still
        // returns true.
        if (n >= lines.size()) break;
        const QString& line = lines[n++];
        switch (e.kind) {
        case Kind::Text: e.box->setText(line); break;
        case Kind::Check: {
            const std::optional<bool> ticked = CheckState(line);
            // A bad check line ends the reading but still counts as a matching file: true, with
            // the earlier lines applied and the rest left alone.
            if (!ticked) return true;
            e.check->setChecked(*ticked);
            break;
        }
        // Any text other than exactly "True", an empty line included, chooses the other button.
        case Kind::Option: (line == QStringLiteral("True") ? e.whenTrue : e.otherwise)->setChecked(true); break;
        }
        // Runs after each applied line whose entry has a callback; only Check sets one.
        if (e.afterRead) e.afterRead();
    }
    return true;
}

bool PositionalSettings::Load(const QString& path) const {
    QStringList lines;
    try {
        lines = host::ReadCp949Lines(path);
    } catch (const host::FileError&) {
        return false;
    }
    return Apply(lines);
}

void PositionalSettings::Save(const QString& path) const { host::WriteCp949Lines(path, Lines()); }

}  // namespace files
