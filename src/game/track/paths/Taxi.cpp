/*
 * Flies an escort through three states on its owner: toward the ship, along the path with the ship
 * in tow, then out to a far point where it despawns. Spawned sets the starting place and path
 * node. After that each owner frame runs OwnerStep, which chooses targetPosition by state, steers
 * toward it in ApplyPhysics and publishes the pose. Other devices only ease their transform toward
 * that pose. Losing the ship before the way out leads straight to the last state.
 */
#include "game/track/paths/Taxi.hpp"

#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/IPathNode.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector2;
using Platform::Vector3;
using namespace Platform::Realtime;

namespace {

struct TaxiState {
  // Must stay the first member: members initialise in declaration order, and the two below are
  // made by adding to it.
  NetworkStateLayout layout{"Taxi"};
  Vector3Property position = layout.AddVector3("position");
  ArrayProperty<float> rotation = layout.AddFloatArray("rotation", 4);
};

// Built once on first use and shared by all taxis.
const TaxiState& State() {
  static const TaxiState state;
  return state;
}

// What the ship flies with: its simulated velocity, or the racer's shared one.
Vector3 ShipVelocity(const IRacer& ship) {
  const Ship* control = ship.shipControl.Get();
  return control ? control->m_state.vel : ship.movementVelocity;
}

}  // namespace

const NetworkStateLayout* Taxi::StateLayout() const { return &State().layout; }

Vector3 Taxi::position() const { return Read(State().position); }
void Taxi::SetPosition(Vector3 value) { Write(State().position, value); }

// The slots hold x, y, z, w, in the order SetRotation writes them.
Quaternion Taxi::rotation() {
  NetworkArray<float> q = Array(State().rotation);
  return Quaternion(q.Get(0), q.Get(1), q.Get(2), q.Get(3));
}

void Taxi::SetRotation(Quaternion value) {
  NetworkArray<float> q = Array(State().rotation);
  q.Set(0, value.x);
  q.Set(1, value.y);
  q.Set(2, value.z);
  q.Set(3, value.w);
}

void Taxi::CopyDefaultsToState() {
  SetPosition(m_position);
  SetRotation(m_rotation);
}

void Taxi::CopyStateToDefaults() {
  m_position = position();
  m_rotation = rotation();
}

// The cone is a full width: 75 around a direction at 90 degrees gives angles from 52.5 to 127.5.
// Only the angle counts, so the direction need not be normalized.
Vector3 Taxi::RandomDirectionInCone(Vector3 direction, float cone) {
  const float a = Mathf::Atan2(direction.y, direction.x) * Mathf::Rad2Deg;
  const float r = Platform::Random::Range(a - cone / 2.0f, a + cone / 2.0f) * Mathf::Deg2Rad;
  return Vector3(std::cos(r), std::sin(r), 0.0f);
}

void Taxi::Spawned() {
  if (!HasStateAuthority()) return;
  const auto* ships = GameManager::Get<Managers::IShipManager>();
  localShip = ships ? ships->PlayerRacer() : nullptr;
  IRacer* ship = localShip.Get();
  if (!ship) {
    Platform::Console::LogWarning("[Taxi] No local ship to escort; leaving.", this);
    LeaveWithoutPassenger();
    Publish();
    return;
  }
  const Vector3 shipPosition = ship->transform().position();
  if (const auto* races = GameManager::Get<Managers::IRaceManager>()) {
    // The taxi joins the path where the ship is, not at the lap's end where racers start.
    placement.SetPath(races->RacePositionPath(), shipPosition);
    placement.FindNearestNode(shipPosition, true);
  }
  transform().SetPosition(shipPosition +
                          kSpawnDistance * RandomDirectionInCone(ShipVelocity(*ship), kConeDegrees));
  Publish();
}

void Taxi::Update() {
  if (!IsSpawned()) return;
  const float dt = Platform::Time::deltaTime();
  Platform::Transform& t = transform();
  if (!HasStateAuthority()) {
    // At a frame of 0.02 s this closes a tenth of the remaining gap. The clamp keeps a frame
    // longer than 0.2 s from carrying the taxi past the published position.
    t.SetPosition(Vector3::Lerp(t.position(), position(), Mathf::Clamp01(kFollowRate * dt)));
    t.SetRotation(Quaternion::Slerp(t.rotation(), rotation(), kFollowRate * dt));
    return;
  }
  OwnerStep(dt);
}

void Taxi::OwnerStep(float dt) {
  const Vector3 taxiPosition = transform().position();
  // Has to come before the switch: the FlyIn case dereferences localShip, and leaving here changes
  // the state so that the FlyOut case runs instead.
  if ((currentState == state::FlyIn || currentState == state::Escort) && !localShip.Get()) {
    Platform::Console::LogWarning("[Taxi] The escorted ship is gone; leaving.", this);
    LeaveWithoutPassenger();
  }
  switch (currentState) {
    case state::FlyIn: {
      const Vector3 shipPosition = localShip->transform().position();
      // Points from the ship to the taxi. On the way in the placement follows the ship, with this
      // as its heading, so the next node is sought on the taxi's side.
      const Vector3 d = (taxiPosition - shipPosition).normalized();
      placement.Update(shipPosition, Vector2(d.x, d.y), -1, -1.0f);
      nextNode = NextNodeAlong(d);
      FlyIn();
      break;
    }
    case state::Escort:
      // Uses the node found last frame; without one the earlier target stays. The exit target
      // below is set after this, so it wins on the frame the escort ends.
      if (nextNode) targetPosition = nextNode->Position();
      PullPassenger();
      escortTimer += dt;
      if (escortTimer > escortTime) {
        currentState = state::FlyOut;
        targetPosition =
            taxiPosition + kExitDistance * RandomDirectionInCone(taxiVelocity.normalized(), kConeDegrees);
      }
      // From here the placement follows the taxi itself, no longer the ship.
      placement.Update(taxiPosition, Vector2(taxiVelocity.x, taxiVelocity.y), -1, -1.0f);
      nextNode = NextNodeAlong(taxiVelocity);
      break;
    case state::FlyOut:
      if (Vector3::Distance(taxiPosition, targetPosition) < kMeetDistance) {
        if (NetworkRunner* runner = Runner())
          if (NetworkObject* object = Object()) runner->Despawn(*object);
        // Returns before steering and publishing, as the object has just been despawned.
        return;
      }
      break;
  }
  ApplyPhysics();
  Publish();
}

const IPathNode* Taxi::NextNodeAlong(Vector3 direction) const {
  const IPathNode* node = placement.CurrentNode();
  return node ? node->GetNeighbourInDirection(direction, false) : nullptr;
}

void Taxi::FlyIn() {
  const IRacer* ship = localShip.Get();
  if (!ship) return;
  const Vector3 shipPosition = ship->transform().position();
  // Without a node ahead the ship itself is the meeting point.
  flyPosition = nextNode ? shipPosition + kMeetDistance * (nextNode->Position() - shipPosition).normalized()
                         : shipPosition;
  targetPosition = flyPosition;
  // Measured to the ship, not to the meeting point. The new state takes effect at the next
  // OwnerStep; this frame still steers for flyPosition.
  if (Vector3::Distance(transform().position(), shipPosition) < kMeetDistance) currentState = state::Escort;
}

void Taxi::PullPassenger() {
  IRacer* ship = localShip.Get();
  if (!ship) return;
  const Vector3 taxiPosition = transform().position();
  const Vector3 shipPosition = ship->transform().position();
  // Works like a spring: a ship 250 away is 100 beyond the tow point and gains 100 x 0.675 = 67.5
  // units per second of velocity each second, toward the taxi. The pull fades to nothing at
  // kTowDistance.
  pullPosition = taxiPosition + kTowDistance * (shipPosition - taxiPosition).normalized();
  if (Vector3::Distance(shipPosition, taxiPosition) < kTowDistance) return;
  if (Ship* control = ship->shipControl.Get())
    control->m_state.vel += (pullPosition - shipPosition) * kTowStrength * Platform::Time::deltaTime();
}

void Taxi::ApplyPhysics() {
  const float dt = Platform::Time::deltaTime();
  Platform::Transform& t = transform();
  const Vector3 d = (targetPosition - t.position()).normalized();
  // The quarter turn makes the up axis the nose: a target along +x has angle 0, and turning up by
  // -90 degrees points it along +x.
  const float angle = Mathf::Atan2(d.y, d.x) * Mathf::Rad2Deg - 90.0f;
  t.SetRotation(Quaternion::Slerp(t.rotation(), Quaternion::Euler(0.0f, 0.0f, angle), kTurnRate * dt));
  // From rest the first frame gives (0 + 80) x 0.9 = 72, the second 136.8. The thrust follows the
  // nose as turned just above, so the path bends only as fast as the taxi turns.
  taxiVelocity = (taxiVelocity + t.up() * kThrust) * kDamping;
  t.SetPosition(t.position() + taxiVelocity * dt);
}

void Taxi::LeaveWithoutPassenger() {
  localShip = nullptr;
  currentState = state::FlyOut;
  // A taxi that has not moved yet, as when Spawned finds no ship, has no heading in its velocity
  // and leaves along its nose.
  const Vector3 heading = taxiVelocity == Vector3::zero ? transform().up() : taxiVelocity.normalized();
  targetPosition = transform().position() + kExitDistance * RandomDirectionInCone(heading, kConeDegrees);
}

void Taxi::Publish() {
  SetPosition(transform().position());
  SetRotation(transform().rotation());
}

}  // namespace SKV
