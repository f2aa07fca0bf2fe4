#pragma once

namespace SKV::UI {

// Registers the spectate screen under the name the interface configuration gives it by default.
void RegisterSpectateTemplates();

}  // namespace SKV::UI
