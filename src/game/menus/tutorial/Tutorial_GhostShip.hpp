#pragma once
// A ship model that flies a recorded path in a loop to show a manoeuvre during the tutorial,
// with its two booster flames, their trails and the wall sparks of a flame that brushes a wall.
// When the loop restarts the trails drawn so far are left where they are and spare ones take
// over, so no streak crosses the track back to the start. It can also record a path from a
// model being flown, for authoring.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

class ShipTrail;

class Tutorial_GhostShip : public Platform::Behaviour {
 public:
  struct ShipRecording {
    Platform::Vector3 Position;
    Platform::Quaternion Rotation;  // identity
    Platform::Vector3 LeftFlameScale = Platform::Vector3::one;
    Platform::Vector3 RightFlameScale = Platform::Vector3::one;
  };

  // --- editor settings ---
  Platform::Ref<Platform::GameObject> model;
  int m_wallsMask = ~0;
  bool recording = false;
  float recordRate = 0.1f;
  std::vector<ShipRecording> playAnimation;
  bool playing = false;
  bool m_trailsUseStiffness = true;
  // What the spare trails are made from: the template the model's trails came from.
  Platform::Template trailTemplate;

  const std::vector<ShipRecording>& RecordPositions() const noexcept { return recordPositions; }
  int ReplayIndex() const noexcept { return replayIndex; }
  const std::vector<Platform::Ref<ShipTrail>>& FlameTrails() const noexcept { return flameTrails; }
  const std::vector<Platform::Ref<ShipTrail>>& DetachTrails() const noexcept { return detachTrails; }
  const std::vector<int>& HitAWall() const noexcept { return m_hitAWall; }

  // The ray a flame's wall test casts: backwards and 18.4 degrees outwards (to the model's left
  // for flame 0, its right for flame 1), as a normalised direction and a length.
  static void WallRay(Platform::Vector3 forward, Platform::Vector3 right, int flame, Platform::Vector3& direction,
                      float& length);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetUpTrails();
  void Record(float dt);
  void Replay(float dt);
  void SwapTrails();
  void ResetTrails();
  void WallSparks();

  std::vector<Platform::Ref<Platform::GameObject>> flames;
  std::vector<Platform::Ref<ShipTrail>> flameTrails;
  std::vector<Platform::Ref<ShipTrail>> detachTrails;
  std::vector<ShipRecording> recordPositions;
  std::vector<int> m_hitAWall;
  float recordTimer = 0.0f;
  int replayIndex = 0;
  bool _hasStartedPlaying = false;
};

}  // namespace SKV
