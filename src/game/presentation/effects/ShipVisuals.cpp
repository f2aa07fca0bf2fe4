/*
 * Creates the ship's trail items and turns thruster state into flame size, opacity, shake, sparks,
 * volume and body shader values. InitTrails fills the lists that the other methods index by
 * thruster. UpdateVFX then works out one flame factor per thruster in UpdateFlameScale and hands
 * it to DriveNetworkedVFX, which UpdateNetworkedVFX also feeds with a factor from its caller.
 * Update separately blends flame colours in and out of the boost. Without pictures most material
 * and particle writes are skipped, while the factor, the volumes and the random sequence still
 * advance.
 */
#include "game/presentation/effects/ShipVisuals.hpp"

#include <cmath>

#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/effects/CustomTrail.hpp"
#include "game/presentation/effects/ParticleEffect.hpp"
#include "game/presentation/effects/Pictures.hpp"
#include "game/presentation/effects/RaceQueries.hpp"
#include "game/presentation/effects/ShipTrail.hpp"
#include "game/presentation/effects/ShipWallParticle.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/BoostZone_InstantBoost.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/Physics.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

namespace {
// Flames wider than this shrink at a different pace, chosen in UpdateFlameScale.
constexpr float kWideFlame = 12.5f;
constexpr const char* kSolidWallTag = "MATERIAL_TYPE_SOLID";

float Step(float value, float target, float fraction) { return value + (target - value) * Mathf::Clamp01(fraction); }

// Makes exactly three draws. FlameShake skips three when there are no pictures, so the two counts
// must stay equal.
Vector3 RandomOffset(float amplitude) {
  return {Platform::Random::Range(-amplitude, amplitude), Platform::Random::Range(-amplitude, amplitude),
          Platform::Random::Range(-amplitude, amplitude)};
}
}  // namespace

void ShipVisuals::Awake() {
  m_pictured = Pictures::Taken();
  myShip = gameObject().GetComponentInParent<NetworkedShip>(true);
  if (myShip) instantBoost = myShip->gameObject().GetComponentInChildren<BoostZone_InstantBoost>(true);
  // A material that is already set is kept; the renderer is asked just when there is none.
  if (!shipMaterial)
    if (Platform::MeshRenderer* body = m_shipMeshRenderer.Get()) shipMaterial = body->material();
  // A replay ship builds its trails here from the temporary template. Other ships have none until
  // InitTrails is called.
  if (isReplayShip) InitTrails(temporaryTrail);
}

bool ShipVisuals::Networked() {
  // Looked up again on each call until a manager is found. Without one the ship counts as offline.
  if (!m_network) m_network = GameManager::Get<Managers::INetworkManager>();
  const Managers::INetworkManager* network = m_network.Get();
  return network && network->IsNetworked();
}

Platform::Material* ShipVisuals::BodyMaterial() {
  // Repeats the lookup from Awake for a renderer that is set later. The result can still be null,
  // so callers check it.
  if (!shipMaterial)
    if (Platform::MeshRenderer* body = m_shipMeshRenderer.Get()) shipMaterial = body->material();
  return shipMaterial.get();
}

// --- trails ------------------------------------------------------------------------------------

void ShipVisuals::InitTrails(const Platform::Template& trailTemplate) {
  const Platform::Template& chosen = useTemporaryTrail ? temporaryTrail : trailTemplate;
  // Old items are destroyed first, so the method can be called again to change the trail.
  for (ShipTrail* trail : m_trails)
    if (trail) Destroy(&trail->gameObject());
  m_trails.clear();
  shipFlameTrails.clear();
  for (const auto& anchorRef : shipTrailPositions) {
    Platform::Transform* anchor = anchorRef.Get();
    // A skipped anchor leaves no gap in m_trails: its indices follow the items that were created,
    // not the anchor list.
    if (!anchor || !chosen) continue;
    Platform::GameObject* item = Instantiate(chosen, anchor);
    if (!item) continue;
    item->transform().SetLocalPosition(Vector3::zero);
    ShipTrail* trail = item->GetComponentInChildren<ShipTrail>(true);
    if (!trail) continue;
    if (isReplayShip && trail->trail) trail->trail->UsesGameSpeed = false;
    m_trails.push_back(trail);
    shipFlameTrails.push_back(trail);
  }
  // The first trail's colours stand for the whole ship, including its body and the flames of both
  // sides.
  if (!m_trails.empty()) {
    flameColor = m_trails.front()->flameColor_;
    boostColor = m_trails.front()->boostFlameColor;
  }
  const std::size_t count = m_trails.size();
  m_hitAWall.assign(count, 0);
  startFlamePos.assign(count, Vector3::zero);
  startFlameScale.assign(count, Vector3::one);
  // These two lists grow but do not shrink, so entries already present beyond the trail count
  // survive.
  flames.resize(std::max(flames.size(), count));
  flameWallSparks.resize(std::max(flameWallSparks.size(), count), nullptr);
  if (Platform::Material* body = BodyMaterial()) body->SetVector(m_thrustersId, Platform::Vector4(flameColor));

  shipWallParticles.clear();
  for (std::size_t j = 0; j < count; ++j) {
    ShipTrail* trail = m_trails[j];
    flames[j] = trail->flame;
    flameWallSparks[j] = trail->flameWallSparks;
    if (Platform::GameObject* flame = trail->flame.Get()) {
      // The rest position is the base that FlameShake offsets from, which keeps the shake from
      // drifting.
      startFlamePos[j] = flame->transform().localPosition();
      startFlameScale[j] = flame->transform().localScale();
    }
    if (trail->newWallParticle) shipWallParticles.push_back(trail->newWallParticle);
    trail->SetWallParticlesColour(false);
  }
  // The side lists cover the first kThrusters trails at most; further trails get no flame colour
  // or opacity updates.
  for (int side = 0; side < kThrusters && side < static_cast<int>(count); ++side) {
    Platform::GameObject* flame = m_trails[static_cast<std::size_t>(side)]->flame.Get();
    if (!flame) continue;
    for (Platform::MeshRenderer* renderer : flame->GetComponentsInChildren<Platform::MeshRenderer>(true)) {
      const std::shared_ptr<Platform::Material>& material = renderer->material();
      if (!material) continue;
      material->SetVector(colourId, Platform::Vector4(flameColor));
      SideMaterials(side).push_back(material);
    }
  }
  // Current and target start equal, so UpdateFlameShaderValues writes nothing until a target
  // moves.
  flameOpacity = {1.0f, 1.0f};
  targetFlameOpacity = {1.0f, 1.0f};
  trailsInitialized = true;
}

// --- every frame -------------------------------------------------------------------------------

void ShipVisuals::Update() {
  if (!isReplayShip) UpdateColours(Platform::Time::deltaTime());
}

void ShipVisuals::UpdateColours(float frameTime) {
  if (!myShip) return;
  const Ship* ship = myShip->shipControl.Get();
  const bool networked = Networked();
  // Online, a ship that has not spawned keeps its colours, unless it has already finished the
  // level.
  if (networked && !myShip->HasSpawned && !(ship && ship->HasFinishedLevel)) return;
  const bool boosting = RaceQueries::IsBoosting(myShip, networked);
  // A change of boost state restarts the blend and switches the wall particle colour at once,
  // without a fade.
  if (boosting != wasBoosting) {
    wasBoosting = boosting;
    colourTimer = 0.0f;
    for (ShipTrail* trail : m_trails) trail->SetWallParticlesColour(boosting);
  }
  // A timer at 1 means the blend is complete, which spares the material writes in all frames
  // between two changes.
  if (colourTimer >= 1.0f) return;
  // Runs before the picture check, so the blend finishes in either case. The cap makes the last
  // write land exactly on the final colour.
  colourTimer = std::min(colourTimer + frameTime * colorChangeRate, 1.0f);
  if (!m_pictured) return;
  const Platform::Color colour =
      boosting ? Platform::Color::Lerp(flameColor, boostColor, colourTimer) : Platform::Color::Lerp(boostColor, flameColor, colourTimer);
  // Mirrors the colour blend: at a timer of 0.25 the shader gets 0.25 while the boost comes in and
  // 0.75 while it fades.
  const float boostAmount = boosting ? colourTimer : 1.0f - colourTimer;
  for (auto* list : {&leftMaterials, &rightMaterials})
    for (const auto& material : *list) {
      material->SetFloat(m_boostPropertyId, boostAmount);
      material->SetVector(colourId, Platform::Vector4(colour));
    }
  if (Platform::Material* body = BodyMaterial()) body->SetVector(m_thrustersId, Platform::Vector4(colour));
}

void ShipVisuals::LateUpdate() {
  // Each side is within 0 to 1, so the sum is within 0 to 2. It is taken before the loop below, so
  // a replay ship's volume is one frame behind.
  thrusterVolume = m_combinedThrusterVolume[0] + m_combinedThrusterVolume[1];
  if (!isReplayShip) return;
  // The replay ship drives its own thrusters with fixed input: no boost, no best or closest
  // thruster, and isBitSet false.
  for (int i = 0; i < kThrusters; ++i) UpdateVFX(i, false, -1, 15.0f, false, 0.0f, false, false, -1);
}

void ShipVisuals::UpdateVFX(int thrusterIdx, bool wallBoostDisabled, int bestIdx, float multiplier,
                            bool boostWasActive, float timeSinceBoost, bool isBitSet, bool boostZoneBoosting,
                            int closestThrust) {
  if (thrusterIdx < 0 || thrusterIdx >= kThrusters) return;
  const float dt = Platform::Time::deltaTime();
  // Read once: each thruster's frame asks it several times.
  const bool networked = Networked();
  UpdateFlameShaderValues(thrusterIdx, dt);
  if (m_pictured && static_cast<std::size_t>(thrusterIdx) < flameWallSparks.size())
    if (ParticleEffect* sparks = flameWallSparks[static_cast<std::size_t>(thrusterIdx)]) {
      // Depends on there being some best thruster, not on this one being it, so the sparks of both
      // sides start and stop alike.
      if (bestIdx >= 0)
        sparks->Play();
      else
        sparks->Stop();
    }
  UpdateFlameScale(thrusterIdx, wallBoostDisabled, bestIdx, multiplier, boostWasActive, timeSinceBoost, isBitSet,
                   boostZoneBoosting, closestThrust, dt, networked);
  // With no closest thruster nothing is sent, and the last index written stays in place.
  if (myShip && closestThrust >= 0 && networked && myShip->HasStateAuthority())
    myShip->SetNetworkedBestThruster(closestThrust);
}

void ShipVisuals::UpdateFlameShaderValues(int i, float frameTime) {
  const auto side = static_cast<std::size_t>(i);
  // Tests for exact equality, so a settled flame costs no material writes.
  if (!m_pictured || flameOpacity[side] == targetFlameOpacity[side]) return;
  flameOpacity[side] = Step(flameOpacity[side], targetFlameOpacity[side], frameTime * flameOpacityChangeRate);
  for (const auto& material : SideMaterials(i)) material->SetFloat(opacityId, Mathf::Clamp01(flameOpacity[side]));
}

void ShipVisuals::UpdateFlameScale(int i, bool wallBoostDisabled, int bestIdx, float multiplier, bool boostWasActive,
                                   float timeSinceBoost, bool isBitSet, bool boostZoneBoosting, int closestThrust,
                                   float frameTime, bool networked) {
  const Ship* ship = myShip ? myShip->shipControl.Get() : nullptr;
  const BoostAbility_PlayerAssist* boost = myShip ? myShip->BoostAbility.Get() : nullptr;
  const ShipSlipstream* slipstream = myShip ? myShip->slipstreamAbility.Get() : nullptr;
  // Without these parts the whole step is left out, including the volume, shake and trail targets
  // that DriveNetworkedVFX would set.
  if (!ship || !boost || !slipstream || !myShip->ShipModelDetails) return;
  const ShipZoneCollision* zone = ship->ZoneCollision();

  // 1. Start.
  float x = baseFlameScaleX;
  float z = baseFlameScaleZ;
  // f is the flame's strength, which later effects read, and r is the easing rate per second.
  // Before the start, 999 closes the whole gap in one frame at ordinary frame rates; 10 closes a
  // fifth of it in 0.02 s.
  float f = ship->HasShipStarted() ? 1.0f : 0.0f;
  float r = ship->HasShipStarted() ? 10.0f : 999.0f;
  const bool boostActive = boost->BoostActive();
  // The first matching branch wins, so a cutout puts the flame out even during a boost, and a
  // boost outranks the zones and walls.
  if (ship->m_state.m_wasInCutout) {
    f = 0.0f;
    r = 200.0f;
  } else if (boostActive) {
    // 2. Boost, zones, walls.
    f *= 1.0f + 0.7f * overscaleCurve.Evaluate(std::min(timeSinceBoost / 0.33f, 1.0f));
    r += 10.0f;
    if (isBitSet) {
      boostWasActive = true;
    } else {
      // A boosting thruster whose bit is not set burns at about two thirds and eases slowly: r
      // goes from 20 to 6.6.
      f *= 0.66f;
      r *= 0.33f;
    }
  } else if ((zone && zone->inInstantBoostZone) || boostZoneBoosting) {
    if (instantBoost) f *= instantBoost->overscaleAmount;
  } else if (wallBoostDisabled) {
    f = 0.0f;
    r = 75.0f;
  } else if (myShip->InSlowZone) {
    // Set outright rather than multiplied, so the slow zone's half flame does not depend on the
    // race start.
    f = 0.5f;
    r = 40.0f;
  } else if (!isBitSet) {
    f = 0.0f;
    r = 40.0f;
  } else if (multiplier < 1.25f && zone && zone->chargeZoneTimer >= 1) {
    f *= m_boostZoneScaleFactor;
  } else if (bestIdx >= 0) {
    f *= wallThrustMultiplier * multiplier;
    x *= _wallThrustXYScale;
    z *= _wallThrustZScale;
  }

  // 3. Target. The flame's size is only seen in a picture or sent to the other devices; what
  // the rest of the frame reads is f.
  const bool shaped = m_pictured || networked;
  float scaleX = f * x;
  float scaleZ = f * z;
  Platform::GameObject* flame = shaped && static_cast<std::size_t>(i) < flames.size()
                                    ? flames[static_cast<std::size_t>(i)].Get()
                                    : nullptr;
  const Vector3 current = flame ? flame->transform().localScale() : Vector3::one;
  // A wide flame that has to shrink does so at 0.15 of the pace, 1.5 instead of 10, which makes it
  // linger. Once boostWasActive is set it collapses at double pace instead.
  if (current.x > scaleX && current.x > kWideFlame) r *= boostWasActive ? 2.0f : 0.15f;

  // 4. Slipstream shimmer.
  const float s = slipstream->DurationPercent();
  // A flame of zero size gets no shimmer, so one that is switched off does not flicker. f stays
  // untouched, so neither volume nor trails react to it.
  if (shaped && scaleX != 0.0f && scaleZ != 0.0f && s > 0.0f && !boostActive) {
    const float p = s * 1.75f - 0.025f;
    // The sine is mapped to 0 to 1 and swings about four times a second. At s = 1, p is 1.725, so
    // add is about 0.086 at w = 0 and 0.1125 at w = 1.
    const float w = (std::sin(Platform::Time::time() * 25.0f) + 1.0f) * 0.5f;
    const float add = 0.05f * (p + (w + 1.25f - p) * Mathf::Clamp01(w));
    scaleX += add;
    scaleZ += add;
    r += 10.0f;
  }
  // 5. Boost pulse.
  if (boostActive) {
    const float w = (std::sin(Platform::Time::time() * 49.0f) + 1.0f) * 0.5f;
    // Swings between minBoostFlameScale and just above maxBoostFlameScale, almost eight times a
    // second. Unlike the shimmer it also scales f, so volume, shake and trail targets pulse along.
    const float pulse = minBoostFlameScale + (maxBoostFlameScale + 0.01f - minBoostFlameScale) * Mathf::Clamp01(w);
    scaleX *= pulse;
    scaleZ *= pulse;
    f *= pulse;
  }
  // 6. The model's own factor and the minimum size.
  scaleX = std::max(scaleX * FlameScaleFactor, minFlameScaleX);
  scaleZ = std::max(scaleZ * FlameScaleFactor, minFlameScaleZ);

  // 7. Ease.
  if (flame) {
    const float k = Mathf::Clamp01(r * frameTime);
    // x and y share one value eased from the current x, so the flame's cross-section is even
    // whatever y was before.
    const float xy = current.x + (scaleX - current.x) * k;
    flame->transform().SetLocalScale({xy, xy, current.z + (scaleZ - current.z) * k});
  }
  // 8. The same effects for this device and, online, for every other.
  DriveNetworkedVFX(i, f, closestThrust == i, networked);
  // Sends the target scales, not the eased ones. Just the device with authority over the ship
  // writes them.
  if (networked && myShip->HasStateAuthority()) myShip->FlameObjectScales().Set(i, {f, scaleX, scaleZ});
}

// Entry for callers that already have a flame factor; it skips the whole size calculation.
void ShipVisuals::UpdateNetworkedVFX(int thrusterIdx, float scaleFactor, bool isbest) {
  DriveNetworkedVFX(thrusterIdx, scaleFactor, isbest, Networked());
}

void ShipVisuals::DriveNetworkedVFX(int thrusterIdx, float scaleFactor, bool isbest, bool networked) {
  if (!myShip || thrusterIdx < 0 || thrusterIdx >= kThrusters) return;
  // The body's glow is full from a factor of about 3.3, while the volume below is full from 2.
  if (Platform::Material* body = m_pictured ? BodyMaterial() : nullptr)
    body->SetFloat(m_thrusterScaleIds[static_cast<std::size_t>(thrusterIdx)], std::min(scaleFactor * 0.3f, 1.0f));
  m_combinedThrusterVolume[static_cast<std::size_t>(thrusterIdx)] = Mathf::Clamp01(scaleFactor * 0.5f);
  FlameShake(thrusterIdx, scaleFactor);
  // Wall thrust as a share, above zero just while grinding: a factor of 1 gives 0, 2 gives 0.5 and
  // 3 gives 1. A thruster that is not the best drops to 0 below 0.5, so it needs a factor of at
  // least 2 to show wall effects.
  float t = wallGrinding ? Mathf::Clamp01((scaleFactor - 1.0f) * 0.5f) : 0.0f;
  if (!isbest && t < 0.5f) t = 0.0f;
  OpacityAndTrailTargets(thrusterIdx, scaleFactor, t);
  UpdateWallThrustVFX(thrusterIdx, scaleFactor, t, isbest);
  RemoteWallParticles(thrusterIdx, scaleFactor, networked);
}

void ShipVisuals::FlameShake(int i, float scaleFactor) {
  const auto side = static_cast<std::size_t>(i);
  Platform::GameObject* flame = side < flames.size() ? flames[side].Get() : nullptr;
  if (!flame || side >= startFlamePos.size()) return;
  // Drawn in every race: the draws move the race's random sequence on, which the race reads.
  // Without a picture nobody sees the shake, so its three numbers are only passed over.
  if (!m_pictured) {
    Platform::Random::Skip(3);
    return;
  }
  // Read from the ability each time, as the shake has to match the boost state of this very frame.
  const bool boosting = myShip && myShip->BoostAbility && myShip->BoostAbility->BoostActive();
  const float amplitude = (boosting ? boostFlameShakeFactor : flameShakeFactor) * scaleFactor;
  flame->transform().SetLocalPosition(startFlamePos[side] + RandomOffset(amplitude));
}

void ShipVisuals::OpacityAndTrailTargets(int i, float scaleFactor, float thrustPercent) {
  // The flame's fade and the trail's targets are only read by what a picture shows.
  if (!changeOpacity || !m_pictured) return;
  const auto side = static_cast<std::size_t>(i);
  targetFlameOpacity[side] = Mathf::Clamp01(std::max(flameMinOpacity, flameOpacityMulti * scaleFactor));
  float alpha = std::max(trailMinOpacity, trailOpacityMulti * scaleFactor);
  float position = 0.5f;
  // With the share worked out by DriveNetworkedVFX, 0.2 means a factor of 1.4 on the best
  // thruster. The trail is then dimmed, not switched off.
  if (hideTrailsWhenWallThrusting && wallGrinding && thrustPercent >= 0.2f) {
    alpha = 0.1f;
    position = 0.25f;
  }
  if (side >= m_trails.size()) return;
  ShipTrail& trail = *m_trails[side];
  const bool slow = myShip && myShip->InSlowZone;
  // These are targets; ShipTrail::Step eases toward them and so smooths sudden jumps of the
  // factor. The slow zone overrides both alpha and position, also during wall thrust.
  trail.targetTime = std::min(scaleFactor, 1.0f) + 0.5f;
  trail.targetStiffness = std::max(trail._minStiffnessRange, trail.stiffnessRangeRatio * scaleFactor);
  trail.targetTrailScale = std::max(1.0f, trail.trailScalingRatio * scaleFactor);
  trail.targetAlpha = Mathf::Clamp01(slow ? 0.1f : alpha);
  trail.alphaMaxPosition = slow ? 0.25f : position;
}

void ShipVisuals::UpdateWallThrustVFX(int i, float scaleFactor, float thrustPercent, bool isbest) {
  const auto side = static_cast<std::size_t>(i);
  ParticleEffect* effect = side < wallGrindParticles.size() ? wallGrindParticles[side] : nullptr;
  if (!effect || !m_pictured) return;
  // An exact test works here because the branches that put the flame out set the factor to 0
  // outright.
  if (scaleFactor == 0.0f) {
    effect->Stop();
    return;
  }
  if (!effect->isPlaying()) effect->Play();
  if (dynamicParticleEmissionRate) {
    const float t = thrustPercent;
    // For the best thruster the rate jumps from 0 to at least the minimum as soon as t is above 0.
    // Any other thruster gets a plain share of notBestEmissionRate, without that minimum.
    float rate = t == 0.0f ? 0.0f : minDynamicEmissionRate + (maxDynamicEmissionRate - minDynamicEmissionRate) * t;
    if (!isbest) rate = notBestEmissionRate * t;
    for (Platform::ParticleSystem* child : effect->gameObject().GetComponentsInChildren<Platform::ParticleSystem>(true)) {
      child->SetFirstBurstCount({2.0f * t, 3.0f * t});
      child->SetRateOverTime(rate);
    }
  }
  if (dynamicParticleScaling) {
    // While grinding, a factor of 1 gives a scale of 0.1, 2.5 gives 0.55, and 4 or more gives 1.
    const float scale = wallGrinding ? 0.1f + 0.9f * Mathf::Clamp01((scaleFactor - 1.0f) / 3.0f) : 0.1f;
    effect->SetLocalScale({scale, scale, scale});
  }
}

void ShipVisuals::RemoteWallParticles(int i, float scaleFactor, bool networked) {
  // Applies just to ships that another device has authority over; their wall contact is found here
  // with a ray.
  if (!myShip || !networked || myShip->HasStateAuthority()) return;
  const auto side = static_cast<std::size_t>(i);
  if (side >= m_trails.size() || side >= m_hitAWall.size()) return;
  ShipWallParticle* particle = m_trails[side]->newWallParticle;
  // StopWallParticleEmission: the sparks outlive the last hit by two frames.
  if (m_hitAWall[side] > 0)
    --m_hitAWall[side];
  else if (particle)
    particle->Stop();
  // Placed after the countdown, so a weak flame still lets running sparks end.
  if (scaleFactor <= 1.0f || !particle) return;
  Platform::GameObject* flame = side < flames.size() ? flames[side].Get() : nullptr;
  const Ship* ship = myShip->shipControl.Get();
  const Thrusters* thrusters = myShip->ShipThrusters();
  if (!flame || !ship || !thrusters || side >= thrusters->m_boostValues.size()) return;
  const auto& lengths = thrusters->m_boostValues[side].linesLengths;
  const float length = lengths.empty() ? 0.0f : lengths.front();
  // The first line's length sets the ray's reach, so a length of zero leaves nothing to cast.
  if (length <= 0.0f) return;
  const float s = i == 0 ? 1.0f : -1.0f;
  const Vector3 forward = flame->transform().forward();
  const Vector3 right = flame->transform().right();
  // Points backward out of the flame: three parts against forward and one part sideways, mirrored
  // between the two thrusters through s. It is normalised for the cast, and the reach is passed
  // separately.
  const Vector3 direction = -(forward + (right * s - forward) * 0.25f) * length;
  Platform::RaycastHit hit;
  if (!Platform::Physics::Raycast(flame->transform().position(), direction.normalized(), hit,
                                  length * wallThrustParticleDistanceFactor, ship->m_wallsMask))
    return;
  const Platform::GameObject* wall = hit.collider ? &hit.collider->gameObject() : nullptr;
  // Other surfaces in the wall mask do not renew the counter, so sparks already playing run out on
  // them.
  if (!wall || !wall->CompareTag(kSolidWallTag)) return;
  m_hitAWall[side] = 2;
  // Moved on each hit, so the sparks follow the wall while they play. Play is called just when
  // they are not running yet.
  particle->transform().SetPosition(hit.point);
  if (!particle->isPlaying()) particle->Play(1.0f, Vector3::zero, transform().position());
}

void ShipVisuals::UpdateZoneVFX(int property, bool inZone, float upSpeed, float downSpeed) {
  Platform::Material* body = m_pictured ? BodyMaterial() : nullptr;
  if (!body || !body->HasProperty(property)) return;
  // The material itself holds the state of the fade, so nothing else has to be kept per zone.
  const float value = body->GetFloat(property);
  const float target = inZone ? 1.0f : 0.0f;
  // Rising and falling have their own speeds. At an upSpeed of 5 and a frame of 0.02 s, a value of
  // 0.4 goes to 0.46.
  const float speed = target > value ? upSpeed : downSpeed;
  body->SetFloat(property, Step(value, target, speed * Platform::Time::deltaTime()));
}

void ShipVisuals::UpdateChargeZoneVFX(bool inZone) {
  // A boost lights the charge effect outside a charge zone too, and it fades at the zone's down
  // speed once both have ended.
  const bool boosting = myShip && myShip->BoostAbility && myShip->BoostAbility->BoostActive();
  UpdateZoneVFX(m_chargeVFXPropertyId, inZone || boosting, m_chargeVFXLerpUpSpeed, m_chargeVFXLerpDownSpeed);
}

void ShipVisuals::UpdateSlowZoneVFX(bool inZone) {
  UpdateZoneVFX(m_slowZoneVFXPropertyId, inZone, m_slowZoneVFXLerpUpSpeed, m_slowZoneVFXLerpDownSpeed);
}

void ShipVisuals::UpdateCutoutZoneVFX(bool inZone) {
  UpdateZoneVFX(m_cutoutZoneVFXPropertyId, inZone, m_cutoutZoneVFXLerpUpSpeed, m_cutoutZoneVFXLerpDownSpeed);
}

}  // namespace SKV
