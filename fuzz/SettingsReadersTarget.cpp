#include "FuzzTargets.h"

#include "civil/SectionWeightFile.h"
#include "civil/SteelScheduleFile.h"
#include "files/BrowserSettings.h"
#include "files/PositionalSettings.h"
#include "forms/FormControls.h"
#include "host/Cp949File.h"
#include "host/ProgramFolder.h"
#include "rebar/SpliceSettings.h"
#include "schedule/ScheduleSettings.h"
#include "shell/PaletteSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <memory>

namespace fuzz {

namespace {

// Every reader gets the same bytes under its own file name in one scratch folder, which
// also stands in for the program folder.
const QTemporaryDir& Folder() {
    static const QTemporaryDir folder;
    return folder;
}

void WriteBytes(const QString& path, std::string_view data) {
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the scratch file");
    file.write(data.data(), static_cast<qint64>(data.size()));
}

void Palette() {
    shell::PaletteOptions read;
    shell::ReadPaletteSettings(read);
    for (int value : {read.help, read.autoPosition, read.tabRepeat}) {
        Require(value >= 0 && value <= 2, "a palette option read as " + std::to_string(value));
    }
    // What was read is written and read back the same. The scratch file is the input's; the
    // input is written again for the next reader.
    shell::WritePaletteSettings(read);
    shell::PaletteOptions back{0, 0, 0};
    shell::ReadPaletteSettings(back);
    Require(back == read, "palette options do not read back as written");
}

void Splice(const QString& path) {
    rebar::SpliceSettings read;
    rebar::ReadSpliceSettings(path, read);
    rebar::SpliceSettings back;
    back.fck = QStringLiteral("other");
    back.userTable[0] = -1;
    Require(rebar::ApplySpliceSettingsLines(rebar::SpliceSettingsLines(read), back), "splice version line not read");
    Require(back == read, "splice settings do not read back as written");
}

void Schedule(const QString& path) {
    QStringList lines;
    try {
        lines = host::ReadCp949Lines(path);
    } catch (const host::FileError&) {
        return;
    }
    schedule::ScheduleSettings read;
    for (const auto& line : schedule::ScheduleSettingsValues(lines)) schedule::ApplySettingsLine(line, read);
    schedule::ScheduleSettings back{true, false, {}, {}, {}, {}, {}, {}, {}};
    for (const auto& line : schedule::ScheduleSettingsValues(schedule::ScheduleSettingsLines(read))) {
        schedule::ApplySettingsLine(line, back);
    }
    Require(back == read, "schedule settings do not read back as written");
}

void Browser(const QString& path) {
    files::BrowserSettings read;
    const files::BrowserSettingsRead found = files::ReadBrowserSettings(path, read);
    Require(found.found, "the browser settings file was not found");
    (void)files::BrowserSettingsLines(read);
}

// A tool window's controls, as many of each kind as the file's lines can reach.
struct Controls {
    QWidget owner;
    std::array<QLineEdit*, 3> texts{};
    std::array<QCheckBox*, 3> checks{};
    std::array<std::pair<QRadioButton*, QRadioButton*>, 2> options{};
    files::PositionalSettings settings{QStringLiteral("banner"), QStringLiteral("Ver 1.0")};

    Controls() {
        for (auto& option : options) {
            auto* pair = new QWidget(&owner);  // each pair excludes only its own partner
            option = {new QRadioButton(pair), new QRadioButton(pair)};
            option.second->setChecked(true);
        }
        // Made as the tool windows make their boxes, which keep long lines whole.
        for (auto*& t : texts) t = forms::MakeTextBox(&owner, QStringLiteral("Txt"), {}, {0, 0, 1000, 300});
        for (auto*& c : checks) c = new QCheckBox(&owner);
        settings.Text(texts[0]).Check(checks[0]).Option(options[0].first, options[0].second).Text(texts[1]);
        settings.Check(checks[1]).Check(checks[2]).Option(options[1].first, options[1].second).Text(texts[2]);
    }
    bool operator==(const Controls& other) const { return settings.Lines() == other.settings.Lines(); }
};

void Positional(const QString& path) {
    static Controls read;
    static Controls back;
    read.settings.Load(path);
    back.settings.Apply(read.settings.Lines());
    Require(back == read, "a tool window's settings do not read back as written");
}

void Tables(const QString& path) {
    (void)civil::SectionUnitWeight(path, QStringLiteral("H-100X100X6X8"));
    try {
        for (const civil::ScheduleFields& row : civil::ReadScheduleFile(path).rows) {
            Require(civil::ParseScheduleLine(civil::FormatScheduleLine(row)) == row || row[0].size() > 20 ||
                        row[1].size() > 20 || row[2].size() > 10 || row[3].size() > 10 || row[4].size() > 10,
                    "a steel schedule row does not read back as written");
        }
    } catch (const host::FileError&) {}
}

}  // namespace

void SettingsReaders(std::string_view data) {
    const QDir folder(Folder().path());
    host::OverrideProgramFolder(folder.path());
    const QString path = folder.filePath(QStringLiteral("settings.ini"));

    WriteBytes(shell::SettingsFilePath(), data);
    Palette();
    WriteBytes(path, data);
    Splice(path);
    Schedule(path);
    Browser(path);
    Positional(path);
    Tables(path);
}

}  // namespace fuzz
