#pragma once

namespace SKV::UI {

// Registers the transition and vignette overlays under the names the interface
// configuration gives them by default.
void RegisterTransitionTemplates();

}  // namespace SKV::UI
