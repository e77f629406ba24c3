#include "forms/PaletteRows.h"

#include "forms/PaletteAccess.h"

namespace forms {

void PaletteRows::Custom(const QString& button, PaletteClick click) { rows_.push_back({button, std::move(click)}); }

std::vector<QString> PaletteRows::ButtonNames() const {
    std::vector<QString> names;
    names.reserve(rows_.size());
    for (const PaletteRow& row : rows_) names.push_back(row.button);
    return names;
}

bool ShowBeside(ToolForm& form, QWidget* button, const QString& focus) {
    if (!ShowToolForm(form, button)) return false;
    if (focus.isEmpty()) return true;
    if (auto* control = form.findChild<QWidget*>(focus)) control->setFocus();
    return true;
}

void RunOneClick(ToolForm& form, QWidget* button) {
    PaletteAccess* palette = Palette();
    if (palette != nullptr && palette->HelpOption() != 0) {
        ShowToolForm(form, button);
    } else {
        form.Cmd확인_Click();
    }
}

QWidget* PaletteButton(const QString& name) {
    PaletteAccess* palette = Palette();
    return palette != nullptr ? palette->ToolButton(name) : nullptr;
}

}  // namespace forms
