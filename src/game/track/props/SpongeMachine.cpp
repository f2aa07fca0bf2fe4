/*
 * Watches for racers in front of the machine, charges while there are some, and lobs a sponge at
 * where one of them should be after `lobTime`. `Candidates` feeds `Update`, which calls `Throw`
 * when the charge is full; `ChooseLanding` then adjusts the predicted point to the walls and picks
 * the sponge's size. `Throw` marks the spot and starts `Flight`, a coroutine that carries the
 * sponge there, squashes it and removes it.
 */
#include "game/track/props/SpongeMachine.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "game/track/props/Telegraph.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;

namespace {

Vector3 Unit(Vector3 v) { return v.normalized(); }

}  // namespace

// A racer without a ship counts as standing still, so its prediction is its present position.
Vector3 SpongeMachine::Velocity(const IRacer& racer) const {
  const Ship* ship = racer.shipControl.Get();
  return ship ? ship->m_state.vel : Vector3::zero;
}

// Ship velocities are per 1/60 s.
Vector3 SpongeMachine::Predicted(const IRacer& racer) const {
  // The factor 60 turns the velocity into units per second. A velocity of 0.5 with a `lobTime` of
  // 2 puts the point 60 units ahead.
  return racer.transform().position() + Velocity(racer) * (60.0f * lobTime);
}

// Refills and returns one shared list, so the result holds only until the next call. Range is
// measured on the level, ignoring height. A racer must be in front both now and at its predicted
// position, or the sponge would be thrown behind the machine.
const std::vector<IRacer*>& SpongeMachine::Candidates() const {
  std::vector<IRacer*>& found = m_candidates;
  found.clear();
  auto* ships = GameManager::Get<Managers::IShipManager>();
  if (!ships) return found;
  const Vector3 machine = transform().position();
  const Vector3 forward = transform().forward();
  for (std::int32_t i = 0, n = ships->LoadedShipCount(); i < n; ++i) {
    IRacer* racer = ships->LoadedRacerAt(i);
    if (!racer) continue;
    const Vector3 position = racer->transform().position();
    const Vector3 flat(position.x - machine.x, 0.0f, position.z - machine.z);
    if (flat.magnitude() > kRange) continue;
    if (Vector3::Dot(forward, Unit(flat)) <= 0.0f) continue;
    if (Vector3::Dot(forward, Unit(Predicted(*racer) - machine)) <= 0.0f) continue;
    found.push_back(racer);
  }
  return found;
}

void SpongeMachine::Update() {
  const std::vector<IRacer*>& candidates = Candidates();
  if (candidates.empty()) {
    // Losing the last candidate drops the whole charge; it isn't kept for the next racer.
    aimTimer = 0.0f;
    return;
  }
  // Drawn afresh each frame, but only the draw on the frame that completes the charge is used. The
  // index needs a non-empty list, which the return above ensures.
  IRacer* target = candidates[Platform::Random::Range(0, static_cast<int>(candidates.size()))];
  // Each candidate speeds the charge by a tenth: with three it runs at 1.3 times, so an `aimTime`
  // of 2.6 takes 2 seconds.
  aimTimer += Platform::Time::deltaTime() * (1.0f + 0.1f * static_cast<float>(candidates.size()));
  if (aimTimer < aimTime) return;
  Throw(*target);
  aimTimer = 0.0f;
}

SpongeMachine::Landing SpongeMachine::ChooseLanding(const IRacer& target) const {
  const Vector3 machine = transform().position();
  const Vector3 forward = transform().forward();
  const Vector3 T = target.transform().position();
  // The machine's position at the racer's height, so that distances to walls and racer aren't
  // stretched by how high the machine stands.
  const Vector3 O(machine.x, T.y, machine.z);
  const Vector3 P = Predicted(target);
  const Vector3 D = Unit(P - O);
  const Vector3 DT = Unit(T - O);

  const Ship* ship = target.shipControl.Get();
  // Without a ship the mask is empty, no wall is found and the sponge goes to the prediction.
  const int walls = ship ? ship->m_wallsMask.value : 0;
  std::vector<Platform::RaycastHit> hits = Platform::Physics::RaycastAll(O, D, kRayLength, walls);
  // Nearest first, so that of walls with equal scores the nearer one is kept below.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });

  // The wall thresholds: 20 straight ahead of the machine, 22.25 at right angles.
  const float LT = (1.0f - Vector3::Dot(DT, forward)) * 2.25f + 20.0f;
  // `LT` uses the direction to the racer now, `LP` the direction to its prediction. At 60 degrees
  // from straight ahead the dot product is 0.5, which gives 21.125.
  const float LP = (1.0f - Vector3::Dot(D, forward)) * 2.25f + 20.0f;
  const float dT = (T - O).magnitude();
  const Vector3 heading = Unit(Velocity(target));

  bool found = false, before = false, beyond = false;
  float bestScore = -1.0f;
  Vector3 best;
  for (const Platform::RaycastHit& hit : hits) {
    if (!hit.CompareTag(Utilities::MATERIAL_TYPE::MATERIAL_TYPE_SOLID)) continue;
    // With both thresholds at 20, a racer 15 away considers a wall at 18 but not one at 24; a
    // racer 25 away does the opposite.
    const float J = (hit.point - O).magnitude();
    // A wall counts only on the racer's side of the threshold.
    if ((LT > dT && J >= LP) || (LT <= dT && J < LP)) continue;
    // Favours the wall lying most nearly along the racer's heading.
    const float score = Vector3::Dot(heading, Unit(hit.point - T));
    if (score > bestScore) {
      bestScore = score;
      best = hit.point;
      found = true;
    }
    if (Vector3::Dot(D, Unit(hit.point - P)) >= 0.0f)
      beyond = true;
    else
      before = true;
  }

  Landing landing;
  // With no wall to settle against the sponge lands on the prediction itself, rather than
  // somewhere out at infinity.
  landing.point = (before && beyond) || !found ? P : P + (best - P) * 1.01f;
  landing.size = (landing.point - O).magnitude() < LP ? 1.5f : 1.0f;

  // The gap grows with the sponge: 0.9 for size 1 and 1.35 for size 1.5. All hits count here,
  // including those the tag test skipped.
  const float clearance = 0.9f * landing.size;
  for (const Platform::RaycastHit& hit : hits) {
    const Vector3 away = landing.point - hit.point;
    if (away.magnitude() < clearance) landing.point = hit.point + Unit(away) * clearance;
  }
  return landing;
}

Platform::GameObject* SpongeMachine::Place(const Platform::Template& original, Vector3 position) {
  if (!original) return nullptr;
  // Made under the machine and then set free, the copy stays in the machine's scene
  // whatever scene is active; it keeps the template's own rotation and scale.
  Platform::GameObject* copy = Instantiate(original, &transform(), false);
  if (!copy) return nullptr;
  copy->transform().SetParent(nullptr, false);
  copy->transform().SetPosition(position);
  return copy;
}

void SpongeMachine::Throw(const IRacer& target) {
  const Landing landing = ChooseLanding(target);
  // The marker is optional: if it can't be made, the sponge is still thrown.
  if (Platform::GameObject* marker = Place(telegraphPrefab, landing.point)) {
    if (auto* telegraph = marker->GetComponent<Telegraph>()) telegraph->Init(landing.size / 3.0f, landing.size);
  }
  Platform::GameObject* sponge = Place(spongePrefab, transform().position());
  if (!sponge) return;
  // Must be set before the flight starts, since `Flight` reads this scale back as the base for the
  // squash.
  sponge->transform().SetLocalScale(Vector3::one * landing.size);
  StartCoroutine(Flight(sponge, landing.point));
}

// Holds a reference and looks the sponge up again after each wait, because it may be destroyed
// between frames. The collider is off in the air, so the sponge acts only once it has landed.
Platform::Routine SpongeMachine::Flight(Platform::Ref<Platform::GameObject> sponge, Vector3 destination) {
  Platform::GameObject* object = sponge.Get();
  if (!object) co_return;
  if (auto* collider = object->GetComponent<Platform::Collider>()) collider->SetEnabled(false);
  const Vector3 start = transform().position();
  const Vector3 toward = Unit(destination - start);
  // With start and destination at the same point there is no direction to look along.
  if (toward.sqrMagnitude() > 0.0f)
    object->transform().SetRotation(Quaternion::LookRotation(toward, Vector3::up) *
                                    Quaternion::AngleAxis(-90.0f, Vector3::right));
  // A `lobTime` of zero or less skips the flight and its division, and the sponge lands at once.
  const float flight = lobTime > 0.0f ? lobTime : 0.0f;
  Vector3 velocity = flight > 0.0f ? (destination - start) / flight : Vector3::zero;
  // The extra upward speed is half of what gravity takes away over the flight, so the rise and
  // fall cancel out. For a gravity of 10 and 2 seconds it starts at 10, is 0 at the top and ends
  // at -10.
  velocity.y += kGravity * flight / 2.0f;

  float timer = 0.0f;
  while (timer < flight) {
    const float dt = Platform::Time::deltaTime();
    object = sponge.Get();
    if (!object) co_return;
    object->transform().SetPosition(object->transform().position() + velocity * dt);
    velocity.y -= kGravity * dt;
    timer += dt;
    co_await Platform::WaitForNextFrame{};
  }

  object = sponge.Get();
  if (!object) co_return;
  // Frame-sized steps don't end exactly on the target, so the position is set outright.
  object->transform().SetPosition(destination);
  if (auto* collider = object->GetComponent<Platform::Collider>()) collider->SetEnabled(true);
  const Vector3 scale = object->transform().localScale();
  timer = 0.0f;
  while (timer < kSquashTime) {
    object = sponge.Get();
    if (!object) co_return;
    object->transform().SetLocalScale(scale * squishCurve.Evaluate(timer / kSquashTime));
    timer += Platform::Time::deltaTime();
    co_await Platform::WaitForNextFrame{};
  }
  // The squash has already used part of the sponge's time, so only the rest is waited: it lasts
  // `kLiveTime` from landing.
  co_await Platform::WaitForSeconds{kLiveTime - kSquashTime};
  Destroy(sponge.Get());
}

}  // namespace SKV
