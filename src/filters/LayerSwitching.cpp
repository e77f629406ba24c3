/*
 * Carries out the three layer actions. Each runs its steps inside runLayerAction, which on any
 * failure keeps the failure's line, deletes the scratch set, recovers the palette, brings the host
 * forward and reports the line. Within the steps the palette timer goes off first and back on at
 * the end, and the active document is read again before any layer is touched. App().Update() runs
 * once after switching, and the progress strip, when shown, grows only inside switchEveryLayer.
 */
#include "filters/LayerSwitching.h"

#include "forms/HandlerGuard.h"
#include "forms/PaletteAccess.h"
#include "host/HostLink.h"
#include "host/HostState.h"
#include "host/SelectionHelpers.h"
#include "platform/cad/Application.h"
#include "platform/cad/Layers.h"
#include "platform/cad/SelectionSets.h"

#include <exception>
#include <functional>

namespace filters {

namespace {

void timerOn(bool on) {
    if (forms::PaletteAccess* palette = forms::Palette()) palette->SetTimer1Enabled(on);
}

void showEmptyStrip() {
    if (forms::PaletteAccess* palette = forms::Palette()) {
        palette->SetProgressWidth(0);
        palette->SetProgressVisible(true);
    }
}

void hideStrip() {
    if (forms::PaletteAccess* palette = forms::Palette()) palette->SetProgressVisible(false);
}

void hostToFrontTwice() {
    host::BringHostToFront();
    host::BringHostToFront();
}

// Every layer's LayerOn set to `on`; the strip's width and the layer count are read again
// for every layer, so the strip reaches its full width at the last one.
void switchEveryLayer(cad::Document& doc, bool on) {
    forms::PaletteAccess* palette = forms::Palette();
    float width = 0;
    for (int i = 0; i < doc.Layers()->Count(); ++i) {
        if (palette != nullptr) {
            // Each layer adds one share of the frame width: a 3000-wide frame over 4 layers gives
            // 750, 1500, 2250, then 3000. Without a palette the layers are still switched, just
            // with no strip.
            width += static_cast<float>(palette->ProgressFrameWidth() / doc.Layers()->Count());
            palette->SetProgressWidth(width);
        }
        doc.Layers()->Item(i)->setLayerOn(on);
    }
}

void switchLayersOfSet(cad::Document& doc, cad::SelectionSet& set, bool on) {
    const int count = set.Count();
    for (int k = 0; k < count; ++k) doc.Layers()->Item(set.Item(k)->Layer())->setLayerOn(on);
}

cad::SelectionSetPtr pickAnything() {
    // A set left under the scratch name from an earlier run is removed first, so the pick always
    // starts in a newly added set.
    host::DeleteSelectionSetIfExists(host::ScratchSetName);
    cad::SelectionSetPtr set = host::Doc().SelectionSets()->Add(host::ScratchSetName);
    set->SelectOnScreen();
    return set;
}

// Runs the action's steps; after a failure the one clean-up.
void runLayerAction(const std::function<void()>& steps) {
    try {
        steps();
    } catch (...) {
        // The line is taken before any clean-up. Each clean-up step after it is wrapped on its
        // own, so a failure there neither escapes the handler nor skips the report.
        const QString line = forms::FailureLine(std::current_exception());
        try {
            host::DeleteSelectionSetIfExists(host::ScratchSetName);
        } catch (...) {}
        forms::RecoverPalette();
        try {
            hostToFrontTwice();
        } catch (...) {}
        forms::ReportFailure(line);
    }
}

}  // namespace

void SwitchAllLayersOnAction() {
    runLayerAction([] {
        timerOn(false);
        host::RereadAcadDoc();
        cad::Document& doc = host::Doc();
        showEmptyStrip();
        switchEveryLayer(doc, true);
        host::App().Update();
        hideStrip();
        timerOn(true);
        hostToFrontTwice();
    });
}

void SwitchPickedLayersOffAction() {
    runLayerAction([] {
        timerOn(false);
        // The host comes forward before the pick so the user selects in the drawing.
        hostToFrontTwice();
        host::RereadAcadDoc();
        cad::Document& doc = host::Doc();
        const cad::SelectionSetPtr set = pickAnything();
        if (set->Count() >= 1) {
            switchLayersOfSet(doc, *set, false);
            set->Delete();
        }
        host::App().Update();
        timerOn(true);
        hostToFrontTwice();
    });
}

void SwitchOtherLayersOffAction() {
    runLayerAction([] {
        timerOn(false);
        // The empty strip stands while the user picks.
        showEmptyStrip();
        hostToFrontTwice();
        host::RereadAcadDoc();
        cad::Document& doc = host::Doc();
        const cad::SelectionSetPtr set = pickAnything();
        if (set->Count() >= 1) {
            // Everything goes off first and the picked layers come on after. A layer holding both
            // picked and unpicked objects therefore ends up on.
            switchEveryLayer(doc, false);
            switchLayersOfSet(doc, *set, true);
            set->Delete();
        }
        host::App().Update();
        hideStrip();
        timerOn(true);
        hostToFrontTwice();
    });
}

}  // namespace filters
