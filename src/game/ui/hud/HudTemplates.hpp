#pragma once

namespace SKV::UI {

// Registers the race HUD ("PlayScreen") under the name the interface configuration gives it
// by default.
void RegisterHudTemplates();

}  // namespace SKV::UI
