#pragma once
// What the race asks of the cosmetics catalogue.

#include <memory>
#include <string>

#include "game/core/player/CosmeticItems.hpp"
#include "game/core/managers/IRandomCosmeticHandler.hpp"

namespace SKV::Managers {

class ICosmeticManager {
 public:
  virtual ~ICosmeticManager() = default;
  // The id of a uniformly chosen avatar of the configured social avatars.
  virtual std::string GetRandomAvatarId() = 0;
  // The catalogue's record of an item, or null when it has none.
  virtual std::shared_ptr<const ShipItem> GetItemDefinition(ShipItem::SHIP) const { return nullptr; }
  virtual std::shared_ptr<const TrailItem> GetItemDefinition(TrailItem::TRAIL) const { return nullptr; }
  virtual std::shared_ptr<const CharacterItem> GetItemDefinition(CharacterItem::CHARACTER) const { return nullptr; }
  // The random cosmetic handler; null without one.
  virtual IRandomCosmeticHandler* RandomCosmetics() { return nullptr; }
};

}  // namespace SKV::Managers
