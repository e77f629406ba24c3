#pragma once

// The layer visibility actions of the layer tab, on the active drawing (AcadDoc is read
// again first). Switching is by LayerOn only: nothing is frozen, locked or deleted, and the
// current layer is switched like any other. The palette's timer is off while they work.
//
// A failure (a cancelled pick, a layer the host will not switch) ends the action through
// one clean-up: "TEMP" deleted, the strip hidden, the timer on, the host to the front; only a
// cancelled pick goes unreported.

namespace filters {

// Every layer on, the palette's strip growing per layer.
void SwitchAllLayersOnAction();
// The user picks objects; their layers go off. An empty pick switches nothing and leaves
// "TEMP" in the drawing.
void SwitchPickedLayersOffAction();
// The user picks objects; every layer goes off, then the picked objects' layers on again.
// An empty pick changes no layer (switching everything off would blank the drawing) and,
// as above, leaves "TEMP".
void SwitchOtherLayersOffAction();

}  // namespace filters
