/*
 * Builds the palette's button table by letting each tool family append its rows in turn, then adds
 * the two buttons that launch sibling programs. It also starts a sibling program when none of its
 * windows is found open.
 */
#include "shell/PaletteWiring.h"

#include "civil/CivilPaletteRows.h"
#include "filters/FiltersPaletteRows.h"
#include "geometry/GeometryPaletteRows.h"
#include "files/FilesPaletteRows.h"
#include "host/ProgramFolder.h"
#include "platform/desktop/CurrentDesktop.h"
#include "platform/ui/Dialogs.h"
#include "rebar/RebarPaletteRows.h"
#include "schedule/SchedulePaletteRows.h"
#include "text/TextPaletteRows.h"

namespace shell {

namespace {

// The buttons that start the sibling programs rather than a tool window.
void AddSiblingProgramRows(forms::PaletteRows& rows) {
    // The handler ignores the widget it is passed; it only launches the program.
    rows.Custom(QStringLiteral("CmdGlyphane"), [](QWidget*) {
        StartSiblingProgram(QStringLiteral("TFormGlyphane"), QStringLiteral("Glyphane"), GlyphaneProgram);
    });
    rows.Custom(QStringLiteral("Cmd철근제원"), [](QWidget*) {
        StartSiblingProgram(QStringLiteral("ThunderRT6FormDC"), QStringLiteral("Lapwing"), LapwingProgram);
    });
}

}  // namespace

// Each call builds a fresh table. WiredButtonNames also calls this, building the whole table only
// to read its names.
forms::PaletteRows AllPaletteRows() {
    forms::PaletteRows rows;
    // One line per tool family.
    text::AddTextPaletteRows(rows);
    rebar::AddRebarPaletteRows(rows);
    schedule::AddSchedulePaletteRows(rows);
    filters::AddFiltersPaletteRows(rows);
    geometry::AddGeometryPaletteRows(rows);
    civil::AddCivilPaletteRows(rows);
    files::AddFilesPaletteRows(rows);
    AddSiblingProgramRows(rows);
    return rows;
}

std::vector<QString> WiredButtonNames() { return AllPaletteRows().ButtonNames(); }

void StartSiblingProgram(const QString& windowClass, const QString& windowTitle, const QString& fileName) {
    desktop::Desktop& d = desktop::current();
    // The window must match both the class and the title exactly; when one is found, it is left as
    // it is.
    if (d.FindWindow(windowClass, windowTitle) != desktop::NoWindow) return;
    const QString program = host::ProgramFilePath(fileName);
    // Any start result other than Started is reported with the full program path, and the
    // sibling's window title is used as the box's title.
    if (d.StartProgram(program, {}, desktop::StartStyle::NormalFocus) == desktop::StartResult::Started) return;
    ui::MsgBox({.text = QStringLiteral("프로그램을 실행할 수 없습니다: ") + program,
                .title = windowTitle,
                .icon = ui::Icon::Critical});
}

}  // namespace shell
