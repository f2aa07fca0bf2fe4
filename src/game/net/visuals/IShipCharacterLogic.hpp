#pragma once
// The pilot of a racer's ship, as the racer reads and chooses it.

#include <optional>

#include "game/core/player/CosmeticItems.hpp"

namespace Platform {
class GameObject;
}

namespace SKV {

class IShipCharacterLogic {
 public:
  virtual ~IShipCharacterLogic() = default;
  // The pilot object the logic created, or null.
  virtual Platform::GameObject* Pilot() const = 0;
  // The character of the pilot created, none before the first.
  virtual std::optional<CharacterItem::CHARACTER> CreatedCharacter() const = 0;
  // A pilot has been created from a character's definition.
  virtual bool Initialised() const = 0;
  // The pilot of that character: the existing one when it already is, else a new one in
  // place of a pilot of another character; null when the character has no definition.
  virtual Platform::GameObject* AssignCharacter(CharacterItem::CHARACTER character) = 0;
};

}  // namespace SKV
