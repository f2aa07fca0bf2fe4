#pragma once
// Whether the player was already asked for the camera and push permissions, per user.

#include "game/core/player/ISaveable.hpp"

namespace SKV::Managers {

class PermissionsHandler : public ISaveable {
 public:
  static constexpr const char* KEY = "SKV_PERMISSIONS";

  bool HasAskedForCameraPermission = false;  // "c"
  bool HasAskedForPushPermission = false;    // "p"

  // Writes {"c":..,"p":..}.
  bool Save(SaveManager& saveManager) override;
  // A stored record that is empty or "{}" leaves the flags; anything else is parsed (a text
  // that does not parse throws and changes nothing).
  bool Load(SaveManager& saveManager) override;
};

}  // namespace SKV::Managers
