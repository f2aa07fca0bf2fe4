/*
 * Turns a touch between two ships into a new flat velocity for the first of them. Collide drops
 * the y parts, plays the effects of a live contact, then tests the distance and blends the two
 * velocities by weight. A result for the hit ship is worked out too, but only to judge whether the
 * pair would move apart. The velocity is handed back, not stored: m_state.vel stays as it was, so
 * the caller has to write it.
 */
#include "game/race/steps/ShipVShipCollisions.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/visuals/ICameraAddons.hpp"
#include "game/race/visuals/IShipAudio.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return Vector3(v.x, 0.0f, v.z); }

bool IsNetworked() {
  auto* network = GameManager::Get<Managers::INetworkManager>();
  return network && network->IsNetworked();
}

bool Immune(const IRacer& racer) {
  const BoostAbility_PlayerAssist* boost = racer.BoostAbility.Get();
  return boost && boost->BoostImmunity;
}

bool Boosting(const IRacer& racer) {
  const BoostAbility_PlayerAssist* boost = racer.BoostAbility.Get();
  return boost && boost->boostActive;
}

// Where a remote ship is on its current predicted segment, or none without a usable one.
bool PredictedPosition(const IRacer& racer, Vector3& position) {
  const PredictiveInterpolation* prediction = racer.clientPrediction.Get();
  if (!prediction) return false;
  const int k = prediction->currentSimulatedEntry;
  // The segment runs from slot k to slot k + 1, so both must exist. Every false return leaves
  // position untouched.
  if (k < 0 || k + 1 >= IRacer::kSimulatedSlots) return false;
  // A segment of no length in time has not been set up yet; its points say nothing.
  if (!(prediction->firstSimulatedTarget > 0.0f)) return false;
  const auto at = static_cast<std::size_t>(k);
  // The share of the segment already flown: with a timestamp of 10.0, a length of 0.1 and a time
  // of 10.05, s is 0.5, halfway between the points. The clamp keeps a late or early clock from
  // running past either end.
  const float s = Mathf::Clamp(
      (racer.SimulationTime() - racer.SimulatedTimestamps()[at]) / prediction->firstSimulatedTarget, 0.0f,
      1.0f);
  position =
      racer.SimulatedPoints()[at] + (racer.SimulatedPoints()[at + 1] - racer.SimulatedPoints()[at]) * s;
  return true;
}

// The camera shake comes first because it concerns the local player's ship on either side of the
// contact; sounds and wobble follow only where this side has authority over my. f and e are the
// two speeds, and their difference times 100 grades everything.
void Presentation(IRacer& my, IRacer& hit, Ship& myShip, float f, float e, Vector3 pm,
                  Vector3 ph, bool networked) {
  const float g = Mathf::Abs(f * 100.0f - e * 100.0f);
  auto* ships = GameManager::Get<Managers::IShipManager>();
  IRacer* player = ships ? ships->PlayerRacer() : nullptr;
  if (player && (player == &my || player == &hit) && g > 1.0f) {
    Ship* playerShip = player->shipControl.Get();
    IThrustsCamera* camera = playerShip ? playerShip->m_camera.Get() : nullptr;
    if (playerShip && !playerShip->HasFinishedLevel && camera) {
      IRacer& other = player == &my ? hit : my;
      if (ICameraAddons* addons = ICameraAddons::Find())
        addons->DirectionShake(camera, g * 0.5f, Flat(other.transform().position()));
    }
  }
  if (networked && !my.HasStateAuthority()) return;
  if (IShipAudio* audio = myShip.m_shipAudio.Get()) audio->ShipCollisionPlayerSounds(&my, &hit, g);
  if (!(g > 1.0f)) return;
  // A wobble already running gives way only to one at least a third stronger. Speeds of 0.30 and
  // 0.26 give g = 4 and l = 40, which replaces a start of length 25 (limit 33.25). With a zero
  // target that start counts as 50, and the limit of 66.5 is beyond the cap of 60.
  float m = myShip.m_impactStartRotation.magnitude();
  if (myShip.m_impactTargetRotation == Vector3::zero) m *= 2.0f;
  float l = Mathf::Min(g * 10.0f, 60.0f);
  if ((networked && my.IsBoostActive_Offline && !hit.IsBoostActive_Offline) ||
      (Boosting(my) && !Boosting(hit)))
    l *= 0.5f;
  if (l >= m * 1.33f) {
    const Vector3 d = Flat(ph - pm).normalized();
    // Splits the direction to the other ship into pitch (x, ahead or behind) and bank (z, to the
    // side). The wobble starts one way and swings to half as much the other way.
    const Vector3 q = Vector3(Vector3::Dot(d, myShip.transform().forward()), 0.0f,
                              Vector3::Dot(d, myShip.transform().right()))
                          .normalized();
    myShip.m_impactTime = 0.0f;
    myShip.m_impactStartRotation = -l * q;
    myShip.m_impactTargetRotation = 0.5f * l * q;
  }
}

}  // namespace

Vector3 ShipVShipCollisions::Collide(IRacer* myRacer, IRacer* hitRacer, bool _prediction) {
  Ship* myShip = myRacer ? myRacer->shipControl.Get() : nullptr;
  if (!myShip || !hitRacer) return myShip ? Flat(myShip->m_state.vel) : Vector3::zero;
  IRacer& my = *myRacer;
  IRacer& hit = *hitRacer;
  const bool networked = IsNetworked();

  const Vector3 vm = Flat(myShip->m_state.vel);
  const Vector3 vh = Flat(hit.movementVelocity);
  const float f = vm.magnitude();
  const float e = vh.magnitude();
  const Vector3 pm = Flat(my.transform().position());
  const Vector3 ph = Flat(hit.transform().position());

  // Runs ahead of the distance test, so a live contact is seen and heard even when the velocity
  // then stays unchanged.
  if (!_prediction) Presentation(my, hit, *myShip, f, e, pm, ph, networked);

  float distance = (pm - ph).magnitude();
  Vector3 predicted;
  if (networked && PredictedPosition(hit, predicted))
    distance = Mathf::Min(distance, (pm - Flat(predicted)).magnitude());
  const bool im = Immune(my), ih = Immune(hit);
  if (distance > (ih ? kImmuneContactDistance : kContactDistance)) return vm;

  float wm, wh;
  if (im == ih) {
    // Two ships standing still weigh the same.
    const float total = e + f;
    // The 0.4 handicap makes my ship yield more than its speed share: at 0.3 against 0.1 it weighs
    // 0.75 - 0.4 = 0.35. Below 40 percent of the total speed the clamp further down makes it 0.
    wm = (total > 0.0f ? f / total : 0.5f) - 0.4f;
    wh = total > 0.0f ? e / total : 0.5f;
  } else if (im) {
    wm = 1.0f;
    wh = 0.05f;
  } else {
    wm = 0.05f - 0.4f;
    wh = 1.0f;
  }
  wm = Mathf::Clamp01(wm);
  wh = Mathf::Min(wh, 1.0f);

  // A weight of 1 keeps a ship's own velocity, 0 takes over the other's.
  Vector3 nm = vh + (vm - vh) * wm;
  Vector3 nh = vm + (vh - vm) * wh;

  // With just one immune ship, the other's result is turned halfway towards the side of the immune
  // ship's path on which it lies. The blend is not brought back to full length: a result straight
  // along the path keeps about 0.71 of its speed.
  if (im != ih) {
    const Vector3 immuneVelocity = im ? vm : vh;
    const Vector3 immunePosition = im ? pm : ph;
    const Vector3 otherPosition = im ? ph : pm;
    const Vector3 u = immuneVelocity.normalized();
    Vector3 side = Platform::Quaternion::AngleAxis(90.0f, Vector3::up) * u;
    if (Vector3::Dot(side, otherPosition - immunePosition) < 0.0f) side = -side;
    Vector3& n = ih ? nm : nh;
    const float speed = n.magnitude();
    n = speed * (side + (n.normalized() - side) * 0.5f);
  }

  // Compares the gap one step on with the new velocities and with the old; a tie counts as no
  // gain.
  if (((pm + nm) - (ph + nh)).magnitude() > ((pm + vm) - (ph + vh)).magnitude()) return nm;

  if ((vm - nm).magnitude() < 0.2f && !im) {
    if (!_prediction) {
      auto* ships = GameManager::Get<Managers::IShipManager>();
      if (ships && ships->PlayerRacer() == &my)
        if (auto* profile = GameManager::Get<Managers::ProfileManager>())
          profile->UpdateStat(Managers::EPlayerStats::Collisions, 1.0f, false);
    }
    return vm + (pm - ph).normalized() * kSeparationNudge;
  }
  return vm;
}

}  // namespace SKV
