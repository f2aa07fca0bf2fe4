#pragma once
// The currency reward screen's object template: the effects layer, the token, the wallet
// panel with its three numbers, the prize machine and its ball, and the white flash.
// AddCurrencyRewardScreen gives it to the screen manager.

#include "platform/engine/scenes/Template.hpp"
#include "quillarc/economy/CurrenciesConfig.hpp"

namespace Quillarc {

class ScreenManager;

// The token pictures are named after the configuration's currencies.
void AddCurrencyRewardScreen(ScreenManager& screens, const Economy::CurrenciesConfig* currencies);

}  // namespace Quillarc
