#pragma once

namespace SKV::UI {

// Registers the interface's managers under their class names and its templates under the
// names the interface configuration gives them by default. Call it before the game root
// creates its managers (and before placeholders fill the empty slots).
void RegisterInterface();

}  // namespace SKV::UI
