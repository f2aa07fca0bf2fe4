#pragma once
// What the game core reads of a racer of the networked race.

#include <cstdint>

#include "game/menus/CosmeticItems.hpp"

namespace SKV {

class INetworkedShip {
 public:
  virtual ~INetworkedShip() = default;
  // The racer's place in the race, 1 for the leader.
  virtual std::int32_t Place() const = 0;
  // Did not finish.
  virtual bool DNF() const = 0;
  virtual CharacterItem::CHARACTER ChosenCharacter() const = 0;
  virtual ShipItem::SHIP ChosenShip() const = 0;
  virtual TrailItem::TRAIL ChosenTrail() const = 0;
};

}  // namespace SKV
