#pragma once

namespace SKV::Managers {

// Registers the managers the game core builds under their class names: the saves, settings,
// game flow, profile, engagement tasks, onboarding, ads and analytics managers.
void RegisterCoreGameSystems();

}  // namespace SKV::Managers
