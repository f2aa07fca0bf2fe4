#pragma once
// PulsingMagnet: a track hazard that charges for `Pulse` seconds, then gives every racer
// within `Range` one push away from it (Repulse) or pull towards it (Attract), strongest at
// its centre and nothing at the edge, and flashes back over `Reset` seconds. Its circle
// sprite shows the range and the charge. Every device runs its own; nothing is networked.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class SpriteRenderer;
}

namespace SKV {

class PulsingMagnet : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(Mode, int, (Attract, 0), (Repulse, 1));

  float Range = 5.0f;
  float Pulse = 2.0f;
  float Force = 1.0f;
  float Reset = 0.1f;
  Mode mode = Mode::Attract;
  Platform::Ref<Platform::SpriteRenderer> circle;
  Platform::Color offColor = Platform::Color::white;
  Platform::Color onColor = Platform::Color::white;
  float pulseTimer = 0.0f;
  // Infinite at creation, so the first charge begins at once.
  float resetTimer = Platform::Mathf::Infinity;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Fire();
};

}  // namespace SKV
