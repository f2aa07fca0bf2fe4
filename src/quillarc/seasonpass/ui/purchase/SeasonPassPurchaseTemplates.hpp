#pragma once
// The premium rail purchase's overlays: the confirmation, the success modal, the screen that
// explains the premium rail and, where the program has none, the error popup.

#include <vector>

#include "platform/engine/scenes/Template.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"
#include "quillarc/root/SDKScreenConfiguration.hpp"

namespace Quillarc::UI::SeasonPass {

// The buy button a rail shows, for the rail's template.
void AddPurchaseButton(Platform::GameObject& rail);
void AddPurchaseScreenConfigurations(std::vector<SDKScreenConfiguration>& configurations);

}  // namespace Quillarc::UI::SeasonPass
