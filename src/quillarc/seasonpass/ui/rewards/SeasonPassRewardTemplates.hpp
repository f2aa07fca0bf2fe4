#pragma once
// The object templates of the season pass's reward overlays: the reward display with its
// page, the transition screen, the season summary, and their screen configurations.

#include <vector>

#include "platform/engine/scenes/Template.hpp"
#include "quillarc/root/SDKScreenConfiguration.hpp"

namespace Quillarc::UI::SeasonPass {

const Platform::Template& RewardDisplayTemplate();
const Platform::Template& RewardDisplayPageTemplate();
// No screen type of its own: the configuration that shows it names this template.
const Platform::Template& RewardTransitionTemplate();
// Appends the reward overlays' configurations.
void AddRewardScreenConfigurations(std::vector<SDKScreenConfiguration>& configurations);

}  // namespace Quillarc::UI::SeasonPass
