#pragma once
// SpongeMachine: a track hazard that lobs sponges at the racers in front of it. It aims at
// them for a while, predicts where the chosen racer will be when the lob lands, settles the
// landing point against the track's solid walls near that prediction, marks it with a
// telegraph and throws a sponge along a ballistic arc. The landed sponge's collider is live
// for three seconds; ships meet it through their zone handling. Each device runs its own
// machine: targets, timing and sponges are not shared.

#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class GameObject;
}

namespace SKV {

class IRacer;

class SpongeMachine : public Platform::Behaviour {
 public:
  static constexpr float kRange = 32.5f;  // in x and z
  static constexpr float kRayLength = 40.0f;
  static constexpr float kGravity = 9.81f;
  static constexpr float kSquashTime = 0.33f;
  static constexpr float kLiveTime = 3.0f;  // from landing to removal

  // Carries a collider.
  Platform::Template spongePrefab;
  // Carries a Telegraph.
  Platform::Template telegraphPrefab;
  float aimTime = 2.0f;
  float lobTime = 2.0f;  // flight time, also how far ahead the target is predicted
  float spongeTime = 10.0f;
  float aimTimer = 0.0f;
  Platform::AnimationCurve squishCurve;  // sponge scale while it squashes on landing

  struct Landing {
    Platform::Vector3 point;
    float size = 1.0f;
  };

  // The racers the machine may aim at this frame (a list it keeps, refilled on each call).
  const std::vector<IRacer*>& Candidates() const;
  // Where a sponge thrown now at the racer lands, and how big it is.
  Landing ChooseLanding(const IRacer& target) const;
  // Marks the landing point and throws a sponge at it.
  void Throw(const IRacer& target);

 protected:
  void Update() override;

 private:
  Platform::Vector3 Velocity(const IRacer& racer) const;
  Platform::Vector3 Predicted(const IRacer& racer) const;
  // Makes a copy of the template in the machine's own scene, with the template's rotation
  // and scale, at `position`.
  Platform::GameObject* Place(const Platform::Template& original, Platform::Vector3 position);
  Platform::Routine Flight(Platform::Ref<Platform::GameObject> sponge, Platform::Vector3 destination);

  mutable std::vector<IRacer*> m_candidates;
};

}  // namespace SKV
