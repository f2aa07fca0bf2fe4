#pragma once
// Lift-off aid for a racer's visuals: they rise to a target height, hold it for a while, and
// come back down, the shadow fading with height. Only the device that owns the racer runs
// it. Nothing enters Ascending by itself, so a racer stays in None until told.

#include <cstdint>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"

namespace SKV {

class IRacer;

class Ascend_PlayerAssist : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(state, std::int32_t, (Ascending, 0), (Flying, 1), (Descending, 2), (None, 3));

  // Heights within this of the target count as reached.
  static constexpr float kArriveDistance = 10.0f;
  static constexpr float kHeightRate = 2.5f;
  // The shadow's alpha runs from 0 on the ground to kShadowAlphaAtTop at kShadowTopZ.
  static constexpr float kShadowTopZ = 300.0f;
  static constexpr float kShadowAlphaAtTop = 0.55f;

  // The racer on the same object (taken when it starts if unset).
  Platform::Ref<IRacer> networkedShip;
  Platform::Ref<Platform::SpriteRenderer> shadowSpriteRenderer;
  float ascendTime = 3.0f;
  float ascendTimer = 0.0f;
  // Target height of the ship visuals.
  float targetZ = 0.0f;
  state currentState = state::None;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
