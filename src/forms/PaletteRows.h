#pragma once

// The palette's tool buttons, as each tool family declares them: which button, and what a
// click on it does. A family adds its rows in a file of its own folder; the palette wires
// every row it is given and disables the buttons that got none. The palette itself is
// reached only through PaletteAccess, so nothing here knows the shell.
//
//   void AddTextPaletteRows(forms::PaletteRows& rows) {
//       rows.Beside<Frm글자크기>("Cmd글자크기", "Txt글자크기");
//       rows.OneClick<Frm글자회전>("Cmd회전");
//       rows.Custom("Cmd문자스타일", [](QWidget* button) { ... });
//   }

#include "forms/ShowToolForm.h"
#include "forms/ToolForms.h"
#include "host/HostLink.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <span>
#include <vector>

namespace forms {

// What a click on a row's button runs; `button` is the palette's button (the place the tool
// window opens at), or nullptr when the palette lacks it.
using PaletteClick = std::function<void(QWidget* button)>;

struct PaletteRow {
    QString button;  // objectName of the palette button, e.g. "Cmd글자크기"
    PaletteClick click;
};

class PaletteRows {
public:
    // Tool window T opens beside its button; the focus then goes into its control `focus`.
    template <class T>
    void Beside(const QString& button, const QString& focus = {});
    // A one-click tool: with help on its window opens beside the button; with help off its
    // action runs at once and the window is not shown.
    template <class T>
    void OneClick(const QString& button);
    // The palette only makes tool window T visible: it keeps its own place and stays open
    // when other tool windows open.
    template <class T>
    void VisibleOnly(const QString& button);
    // Anything else the button runs.
    void Custom(const QString& button, PaletteClick click);

    std::span<const PaletteRow> Rows() const { return rows_; }
    std::vector<QString> ButtonNames() const;

private:
    std::vector<PaletteRow> rows_;
};

// Shows `form` beside `button` and puts the focus into its control `focus` (none when empty).
// False when showing found no host and ended the program.
bool ShowBeside(ToolForm& form, QWidget* button, const QString& focus = {});

// The one-click rule for `form` (see PaletteRows::OneClick).
void RunOneClick(ToolForm& form, QWidget* button);

// The palette's tool button of that name, or nullptr (no palette, or no such button).
QWidget* PaletteButton(const QString& name);

template <class T>
void PaletteRows::Beside(const QString& button, const QString& focus) {
    Custom(button, [focus](QWidget* at) { ShowBeside(Forms().Get<T>(), at, focus); });
}

template <class T>
void PaletteRows::OneClick(const QString& button) {
    Custom(button, [](QWidget* at) {
        host::CancelHostCommand();
        RunOneClick(Forms().Get<T>(), at);
    });
}

template <class T>
void PaletteRows::VisibleOnly(const QString& button) {
    Custom(button, [](QWidget*) {
        host::CancelHostCommand();
        Forms().Get<T>().show();
    });
}

}  // namespace forms
