#pragma once
// Random draws from the catalogue's chance lists; bots dress from it.

#include <optional>

#include "game/core/player/CosmeticItems.hpp"

namespace SKV::Managers {

class IRandomCosmeticHandler {
 public:
  virtual ~IRandomCosmeticHandler() = default;
  // A value drawn from its kind's list; none when the catalogue has no item to draw.
  virtual std::optional<ShipItem::SHIP> GetShip() = 0;
  virtual std::optional<TrailItem::TRAIL> GetTrail() = 0;
  virtual std::optional<CharacterItem::CHARACTER> GetCharacter() = 0;
};

}  // namespace SKV::Managers
