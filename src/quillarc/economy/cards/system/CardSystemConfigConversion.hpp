#pragma once
// The card configuration reply turned into the card system's own records. Anything the
// records cannot hold faithfully fails the whole conversion (throws), so a half-read rule set
// never reaches the game.

#include <memory>

#include "quillarc/economy/cards/CardSystemConfig.hpp"
#include "quillarc/protocol/messages/CardMessages.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Cards {

// Throws FormatException for an absent section or a to-rarity without requirements, and for
// an amount that is no whole number of its record's width.
std::shared_ptr<const Framework::Systems::Cards::CardsGetCardSystemConfigResponse> ToCardSystemConfig(
    const ICardSystemConfigResponse& reply);

}  // namespace Quillarc::Providers::HeroicLabs::Services::Cards
