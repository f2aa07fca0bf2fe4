#pragma once
// What every rule reader asks first: the card rules as the card system last fetched them,
// only while that system serves the player.

#include <memory>

#include "game/cards/CardServices.hpp"
#include "quillarc/economy/cards/CardSystemConfig.hpp"

namespace CardCollection {

using Quillarc::Framework::Systems::Cards::CardsGetCardSystemConfigResponse;

// The fetched rules while the card system is Available; null otherwise.
inline std::shared_ptr<const CardsGetCardSystemConfigResponse> AvailableCardRules(const CardServices& services) {
  auto cards = services.Cards();
  if (!cards || cards->Status() != Quillarc::Framework::Systems::SystemStatus::Available) return nullptr;
  return cards->CardSystemConfig();
}

}  // namespace CardCollection
