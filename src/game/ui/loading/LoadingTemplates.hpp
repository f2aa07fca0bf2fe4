#pragma once

namespace SKV::UI {

// The matchmaking screen, the level-select screen and its level button.
void RegisterLoadingTemplates();

}  // namespace SKV::UI
