#pragma once
// Taxi: a networked escort that flies in to the local player's ship, tows it along the race
// path for escortTime seconds and flies off again, despawning once it is far enough out.
// Its owner flies it and publishes its pose; the other devices ease toward that pose.
// The taxi's nose is its up axis, turned about z: at angle a - 90 it points along angle a
// of the x-y plane.

#include <cstdint>

#include "game/race/ship/IRacer.hpp"
#include "game/track/paths/RacePlacement.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/realtime/objects/NetworkBehaviour.hpp"

namespace SKV {

class IPathNode;

class Taxi : public Platform::Realtime::NetworkBehaviour {
 public:
  AERORIG_NESTED_ENUM(state, std::int32_t, (FlyIn, 0), (Escort, 1), (FlyOut, 2));

  static constexpr float kSpawnDistance = 1000.0f;
  static constexpr float kConeDegrees = 75.0f;
  // The meeting point lies this far ahead of the ship, and meeting means coming this close.
  static constexpr float kMeetDistance = 100.0f;
  static constexpr float kExitDistance = 3000.0f;
  // The tow point's distance from the taxi; a ship nearer than that is not pulled.
  static constexpr float kTowDistance = 150.0f;
  static constexpr float kTowStrength = 0.75f * 0.9f;
  // Per frame: velocity = (velocity + nose x kThrust) x kDamping, settling at 720 along it.
  static constexpr float kThrust = 80.0f;
  static constexpr float kDamping = 0.9f;
  static constexpr float kTurnRate = 7.5f;
  static constexpr float kFollowRate = 5.0f;

  // --- replicated ---
  Platform::Vector3 position() const;
  void SetPosition(Platform::Vector3 value);
  Platform::Quaternion rotation();
  void SetRotation(Platform::Quaternion value);

  Platform::Ref<IRacer> localShip;
  RacePlacement placement;
  // The path node the taxi heads for.
  const IPathNode* nextNode = nullptr;
  state currentState = state::FlyIn;
  // Units per second.
  Platform::Vector3 taxiVelocity;
  Platform::Vector3 targetPosition;
  // The meeting point ahead of the ship.
  Platform::Vector3 flyPosition;
  Platform::Vector3 pullPosition;
  float escortTime = 7.5f;
  float escortTimer = 0.0f;
  bool useGizmos = false;

  // Steers for the meeting point ahead of the ship; Escort once close to the ship.
  void FlyIn();
  // Tows the ship toward a point kTowDistance from the taxi.
  void PullPassenger();
  // Turns toward the target, thrusts along the nose and moves.
  void ApplyPhysics();
  // A unit vector of the x-y plane whose angle lies uniformly within cone / 2 degrees of
  // the direction's (z of the direction is not used).
  static Platform::Vector3 RandomDirectionInCone(Platform::Vector3 direction, float cone);
  // The neighbour of the placement's node that best continues along the direction.
  const IPathNode* NextNodeAlong(Platform::Vector3 direction) const;

  const Platform::Realtime::NetworkStateLayout* StateLayout() const override;

 protected:
  void Spawned() override;
  void Update() override;
  void CopyDefaultsToState() override;
  void CopyStateToDefaults() override;

 private:
  void OwnerStep(float dt);
  // Without a ship to escort the taxi leaves the way it came out of an escort.
  void LeaveWithoutPassenger();
  void Publish();

  // The replicated pose's local copies, outside the network state's lifetime.
  Platform::Vector3 m_position;
  Platform::Quaternion m_rotation;
};

}  // namespace SKV
