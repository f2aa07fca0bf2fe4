#pragma once
// The pilot of a racer's ship, as the racer reads it.

namespace Platform {
class GameObject;
}

namespace SKV {

class IShipCharacterLogic {
 public:
  virtual ~IShipCharacterLogic() = default;
  // The pilot object the logic created, or null.
  virtual Platform::GameObject* Pilot() const = 0;
};

}  // namespace SKV
