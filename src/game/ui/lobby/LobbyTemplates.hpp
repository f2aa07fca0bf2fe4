#pragma once

namespace SKV::UI {

// Registers the pre-race lobby screen under the name the interface configuration gives it by
// default.
void RegisterLobbyTemplates();

}  // namespace SKV::UI
