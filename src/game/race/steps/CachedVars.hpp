#pragma once
// The look-ahead's record: its own copies of a ship's step state and tuning, filled from the
// ship when a prediction run starts, and what the run puts back on the ship when it ends.
// Copying into a record kept between runs reuses the storage of its arrays.

#include "game/race/steps/ShipStepState.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

struct CachedVars {
  ShipStepState state;
  ShipTuning tuning;
  float dt = 0.0f;  // the ship's frame time when the run started
  Platform::Vector3 m_posBeforeSim;
  Platform::Vector3 m_rotBeforeSim;
  Platform::Vector3 bl_centerBeforeSim;
  Platform::Vector3 br_centerBeforeSim;
  Platform::Vector3 brl_centerBeforeSim;
  Platform::Vector3 brr_centerBeforeSim;
  Platform::Vector3 bl_dirBeforeSim;
  Platform::Vector3 br_dirBeforeSim;
  Platform::Vector3 brl_dirBeforeSim;
  Platform::Vector3 brr_dirBeforeSim;
};

}  // namespace SKV
