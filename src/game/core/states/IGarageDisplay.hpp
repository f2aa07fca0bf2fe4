#pragma once
// The menu scene's 3D garage stand as the garage state drives it: it follows the state's tab
// and picks while the garage is open, turns under the player's finger, and its display ship
// shows which items are locked. The stand itself is the garage's own work, above the core.

#include <cstdint>

namespace SKV::States {

class GarageState;
enum class GarageType : std::int32_t;

class IGarageDisplay {
 public:
  virtual ~IGarageDisplay() = default;

  // Follows the state's tab and picks; null lets go.
  virtual void SetGarageState(GarageState* state) = 0;
  // The touch area that spins the model.
  virtual void SetSpinningModelRaycastsActive(bool active) = 0;
  virtual void ShowGarage(GarageType tab) = 0;
  // The display ship marks the items the player does not own.
  virtual void SetIfItemsDisplayUnlockedState(bool on) = 0;
  virtual void UpdateVisualsForLockedItems() = 0;
  virtual void EngineSoundHandler(bool active) = 0;
};

}  // namespace SKV::States
