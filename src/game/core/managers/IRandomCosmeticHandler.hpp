#pragma once
// Random draws from the catalogue's chance lists; bots dress from it.

#include "game/core/player/CosmeticItems.hpp"

namespace SKV::Managers {

class IRandomCosmeticHandler {
 public:
  virtual ~IRandomCosmeticHandler() = default;
  virtual ShipItem::SHIP GetShip() = 0;
  virtual TrailItem::TRAIL GetTrail() = 0;
  virtual CharacterItem::CHARACTER GetCharacter() = 0;
};

}  // namespace SKV::Managers
