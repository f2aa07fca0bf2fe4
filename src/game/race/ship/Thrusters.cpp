/*
 * Runs a ship's boosters through each frame: engine power, the lines cast at nearby walls, and the
 * thrust, grind score, flames and sparks that follow. SetupThrustingLines comes first, clearing
 * last frame's results and shaping the lines; BoostCollision casts them; BoostUpdate turns the
 * line values into thrust and effects. The three share one FlameData per booster, whose per-line
 * arrays run parallel. Visuals are optional: without them the power, thrust and grind work still
 * runs. Some results are kept for the next frame, which compares against them to notice a boost
 * starting or a grind ending.
 */
#include "game/race/ship/Thrusters.hpp"

#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/visuals/IForceFieldMaterial.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "game/race/visuals/IShipTrail.hpp"
#include "game/race/visuals/IShipVisuals.hpp"
#include "game/race/visuals/IShipWallParticle.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/assists/BoostScore_PlayerAssist.hpp"
#include "game/race/ship/BoostTimer.hpp"
#include "game/race/steps/BoostUpdates_ShipLogic.hpp"
#include "game/race/zones/BoostZone_InstantBoost.hpp"
#include "game/race/collision/ColLine.hpp"
#include "game/race/steps/LevelCollide_ShipLogic.hpp"
#include "game/race/steps/SetupThrustingLines_ShipLogic.hpp"
#include "game/race/steps/ShipStepCopy.hpp"
#include "game/race/steps/ShipStepState.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/race/ship/IBotDriver.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;

std::array<Platform::RaycastHit, Thrusters::kRayHitCapacity> Thrusters::m_boostCollision_RaycastHitArray;

namespace {

// Indexed by booster, so the order matters: booster 0 writes TrailRightPos, and it is also the one
// that the Left input and a bot's RightBoosterCut turn off.
constexpr const char* kTrailShaderPositions[Thrusters::kBoosterCount] = {"TrailRightPos", "TrailLeftPos"};

}  // namespace

// --- set-up --------------------------------------------------------------------------------------

void Thrusters::ThrustersInit() {
  // Leaves no boosters at all, and ParseFlameData ignores an index past the end, so the list must
  // be given its entries again before flame data is parsed.
  m_boostValues.clear();
  m_ship = GetComponent<Ship>();
  boostAbility = GetComponent<BoostAbility_PlayerAssist>();
  boostAbility_InstantBoost = GetComponent<BoostZone_InstantBoost>();
}

// Rebuilds one booster from its asset: index 0 reads m_flameData1, a later index m_flameData2. If
// either asset is missing, neither is used, and the booster is left blank with no lines.
void Thrusters::ParseFlameData(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_boostValues.size()) return;
  LoadVisuals();
  FlameData& d = m_boostValues[static_cast<std::size_t>(index)];
  d = FlameData{};
  // A modifier of 1 is the normal engine, above 1 counts as boosting and 0 as cut out. It is set
  // before the early return so that a booster without flame data isn't taken for one in a cutout.
  d.engineModifier = 1.0f;
  if (!m_flameData1 || !m_flameData2) return;
  const FlameDataSO& so = index == 0 ? *m_flameData1 : *m_flameData2;
  d.absMin = so.absMin;
  d.absMax = so.absMax;
  d.visMin = so.visMin;
  d.visMax = so.visMax;
  d.visOverMaxScale = Vector3(so.x, so.y, so.z);
  d.leftRightFactor = so.leftRightFactor;
  d.influceFactor = so.influceFactor;
  d.increase = so.increase;
  d.decrease = so.decrease;
  d.lineOffset = so.lineOffset;

  const std::size_t n = so.boostLines.size();
  d.numLines = static_cast<std::int32_t>(n);
  // These arrays are indexed by the same line number, often without a bounds check, so they must
  // all keep the length n.
  d.boostLines.assign(n, {});
  d.linesAngOffset.assign(n, 0.0f);
  d.linesLengths.assign(n, 0.0f);
  d.linesPower.assign(n, 0.0f);
  d.lineslastCheckBoost.assign(n, 0.0f);
  d.wallProj.assign(n, Vector3::zero);
  Ship* ship = m_ship.Get();
  const Vector3 at = ship ? ship->m_state.pos : transform().position();
  for (std::size_t i = 0; i < n; ++i) {
    Platform::GameObject* object =
        m_linePrefab ? Instantiate(m_linePrefab, at, Platform::Quaternion::identity, &transform())
                     : &Platform::GameObject::Create("ThrustingLine", transform());
    ColLine* line = object ? object->GetComponent<ColLine>() : nullptr;
    if (object && !line) line = &object->AddComponent<ColLine>();
    // The prefab was already placed by Instantiate, but Create takes no position, so this puts
    // both kinds at the ship.
    if (object) object->transform().SetPosition(at);
    if (line) {
      line->center = so.lineOffset;
      line->SetShip(ship);
    }
    d.boostLines[i] = line;
    d.linesAngOffset[i] = so.boostLines[i].angularOffset;
    d.linesLengths[i] = so.boostLines[i].lineLength;
    d.linesPower[i] = so.boostLines[i].powerScale;
  }
  if (visualsCreated) {
    StopSparks(index);
    ShowFlame(index, false);
  }
}

// Caches what the current visual offers, replacing the earlier lists. Without a visual it changes
// nothing, so visualsCreated keeps its value.
void Thrusters::LoadVisuals() {
  IShipVisuals* visual = shipVisual.Get();
  if (!visual) return;
  flameObjects = visual->flames;
  flameOrigins.clear();
  flameOriginScales.clear();
  for (const auto& flame : flameObjects) {
    Platform::GameObject* object = flame.Get();
    // A missing flame still gets an entry, which keeps the lists lined up with the booster index.
    flameOrigins.push_back(object ? object->transform().localPosition() : Vector3::zero);
    flameOriginScales.push_back(object ? object->transform().localScale() : Vector3::one);
  }
  wallParticles.clear();
  for (std::size_t i = 0; i < visual->shipFlameTrails.size(); ++i) {
    IParticleSystem* sparks = nullptr;
    // Sparks come either from the visual's own list or from the matching flame trail. Null is
    // stored when there are none, again to hold the booster's place.
    if (visual->newWallParticles)
      sparks = i < visual->wallParticles.size() ? visual->wallParticles[i] : nullptr;
    else if (IShipTrail* trail = visual->shipFlameTrails[i])
      sparks = trail->wallParticle();
    wallParticles.push_back(sparks);
  }
  visualsCreated = true;
}

void Thrusters::ResetParticles() {
  if (!visualsCreated) return;
  for (int b = 0; b < static_cast<int>(m_boostValues.size()); ++b) {
    StopSparks(b);
    ShowFlame(b, false);
  }
}

// The lists are loaded before the reset because ResetParticles stops and hides what they hold,
// which must now be the new visual's objects.
void Thrusters::NewVisuals(IShipVisuals* visual) {
  shipVisual = visual;
  LoadVisuals();
  ResetParticles();
  slipstream = GetComponent<ShipSlipstream>();
}

// Looks for sparks in the same order as PlaySparks, first shipWallParticles and then
// wallParticles, so that it stops the set which was started.
void Thrusters::StopSparks(int b) {
  IShipVisuals* visual = shipVisual.Get();
  const auto at = static_cast<std::size_t>(b);
  if (visual && at < visual->shipWallParticles.size() && visual->shipWallParticles[at]) {
    visual->shipWallParticles[at]->Stop();
    return;
  }
  if (at < wallParticles.size() && wallParticles[at]) wallParticles[at]->Stop();
}

void Thrusters::ShowFlame(int b, bool show) {
  // A negative index becomes a huge unsigned number here and fails the size test below.
  const auto at = static_cast<std::size_t>(b);
  if (at < flameObjects.size())
    if (Platform::GameObject* flame = flameObjects[at].Get()) flame->SetActive(show);
}

// --- engine restart ------------------------------------------------------------------------------

void Thrusters::SetResetEngineTime(float) {
  // The timer is held at 0.5 for as long as _initEngine is set, and runs down by the ship's step
  // once it is clear. Nothing stops it at zero, so it can go negative.
  if (_initEngine) {
    _resetEngineTime = 0.5f;
    return;
  }
  const Ship* ship = m_ship.Get();
  _resetEngineTime -= ship ? ship->DT() : Platform::Time::deltaTime();
}

bool Thrusters::BoosterCut(int booster) const {
  const Ship* ship = m_ship.Get();
  return Cut(ship ? ship->m_input.Get() : nullptr, booster);
}

bool Thrusters::Cut(const ShipInput* input, int booster) {
  // With no input a booster counts as firing. Otherwise Left cuts booster 0, Right cuts booster 1
  // and Both cuts the two together.
  if (!input) return false;
  return (booster == 0 ? input->Left() : input->Right()) || input->Both();
}

// --- the frame's steps ---------------------------------------------------------------------------

void Thrusters::SetupThrustingLines(float dt) {
  Ship* ship = m_ship.Get();
  if (!ship) return;
  // BoostUpdate builds these up again booster by booster, so without the reset a boost or a best
  // power from an earlier frame would carry over.
  inBoost = inCutout = false;
  bestThrustPower = bestEnginePower = 0.0f;
  if (!_initEngine) {
    SetResetEngineTime(0.0f);
    SetInitEngine(false);
  }
  const ShipMacros& macros = ship->Macros();
  ShipInput* input = ship->m_input.Get();
  const std::uint8_t flags = input ? input->BOOSTFLAGS() : 0;
  const ShipZoneCollision* zone = ship->ZoneCollision();
  IRacer* racer = ship->networkedShip.Get();
  const float yaw = ship->m_state.rotation.y;
  const Quaternion yawTurn = Quaternion::AngleAxis(ship->m_state.yawTurn.Of(yaw), Vector3::up);

  for (std::size_t b = 0; b < m_boostValues.size(); ++b) {
    FlameData& d = m_boostValues[b];
    // Taken before ChangePower alters d.current, so that AnalogueInput gets the power the frame
    // began with.
    const float start = d.current;
    const bool cut = Cut(input, static_cast<int>(b));
    const bool hasSlot = b < ThrustersOn.size();
    if (cut) {
      if (hasSlot) ThrustersOn[b] = 0.0f;
      if (visualsCreated && hasSlot) isThrusting[b] = false;
    } else if (visualsCreated && hasSlot && !isThrusting[b]) {
      // Runs once, in the first frame after a cut ends: isThrusting then stays set and keeps the
      // trail and flame from being switched on again every frame.
      ThrustersOn[b] = 1.0f;
      isThrusting[b] = true;
      if (racer && b < racer->trailList.size())
        if (IShipTrail* trail = racer->trailList[b].Get()) trail->SetEmitting(true);
      if (!wallBoostDisabled) ShowFlame(static_cast<int>(b), true);
    }
    SetupThrustingLines_ShipLogic::ChangePower(d, cut, dt);

    if (flags & macros.ANALOGUE_BOOST)
      SetupThrustingLines_ShipLogic::AnalogueInput(d, start, static_cast<int>(b), flags, macros,
                                                   ship->m_analogueValue, dt);
    else
      ship->m_analogueValue = 0.0f;

    // A booster loses power while thrust is disabled, but never below absMin. The factor 60 makes
    // the loss per sixtieth of a second: with 0.5 in thrustDisableTime, a scale of 0.75 and a
    // frame of 1/60 s, it loses 0.375. When only the walls are disabled, the engine keeps its
    // power and BoostCollision passes zeroWallThrust to the casts instead.
    if (ship->m_state.thrustDisableTime > 0.0f && !thrustersDisabledWallsOnly)
      d.current = Mathf::Max(d.absMin, d.current - ship->m_state.thrustDisableTime *
                                                       ship->m_shipData.hitWallThrustScale *
                                                       Platform::Time::deltaTime() * 60.0f);

    for (int i = 0; i < static_cast<int>(d.boostLines.size()); ++i) {
      if (ColLine* line = d.boostLines[static_cast<std::size_t>(i)].Get())
        SetupThrustingLines_ShipLogic::ShapeLine(*line, d, i, yaw, yawTurn);
      // Cleared for this frame's casts; BoostUpdate and the trail blend would otherwise read an
      // old wall contact.
      d.lineslastCheckBoost[static_cast<std::size_t>(i)] = 0.0f;
      d.wallProj[static_cast<std::size_t>(i)] = Vector3::zero;
    }
    // Must be read before the modifier goes back to 1 below, or a boost would never show in
    // inBoost.
    if (d.engineModifier > 1.0f) inBoost = true;

    // Last frame's wall thrust is added to the ship's total before it is zeroed below; swapping
    // the two would lose it.
    ship->m_state.lastWallThrustPower += d.lastCheckBoost;
    if (_initEngine && (!zone || (zone->inCutoutZoneTime == 0 && zone->cutoutTimeDelay <= 0.0f)))
      d.engineModifier = 1.0f;
    d.lastCheckBoost = 0.0f;
  }
}

void Thrusters::BoostCollision(std::vector<ColliderDefault*>&, Vector3& proj) {
  Ship* ship = m_ship.Get();
  // Leaving here keeps the zeros written by SetupThrustingLines, so a ship that ignores collisions
  // shows no wall values to BoostUpdate.
  if (!ship || ship->m_ignoreCollisions) return;
  const bool player = ship->IsLocalPlayer();
  const bool zeroWallThrust = ship->m_state.thrustDisableTime > 0.0f && thrustersDisabledWallsOnly;
  for (int b = 0; b < static_cast<int>(m_boostValues.size()); ++b) {
    FlameData& d = m_boostValues[static_cast<std::size_t>(b)];
    for (int i = 0; i < static_cast<int>(d.boostLines.size()); ++i) {
      const Platform::RaycastHit* hit = LevelCollide_ShipLogic::CastThrustingLine(
          d, i, ship->levelCollideLayer, thrustCurve, zeroWallThrust, ship->m_isGhost, &proj);
      if (hit && player) TrailImpactVFX_UseMinimum(b, *hit);
    }
    if (player) {
      TrailImpactVFX_Offset(b);
      TrailImpactVFX_Blend(b);
      TrailImpactVFX_Color(b);
    }
  }
}

void Thrusters::BoostUpdate() {
  Ship* ship = m_ship.Get();
  if (!ship) return;
  // The step below works on the ship's state record, not on this object's members, so its results,
  // such as wallBoostDisabled and ThrustersOn, must be handed back for the next
  // SetupThrustingLines to see them.
  const auto records = ShipStepCopy::TakeIn(*ship, ship->m_state, ShipStepCopy::Records::Borrow);
  ShipStepCopy::FillTuning(*ship, ship->m_tuning);
  BoostUpdate(ship->m_state, ship->m_tuning);
  ShipStepCopy::GiveBack(ship->m_state, *ship, records);
}

void Thrusters::BoostUpdate(ShipStepState& s, const ShipTuning& t) {
  Ship* ship = m_ship.Get();
  if (!ship) return;
  // Dereferenced without a test, so the tuning must have been filled before this is called.
  const ShipMacros& macros = *t.macros;
  Ship::ShipData& data = ship->m_shipData;
  IShipVisuals* visual = visualsCreated ? shipVisual.Get() : nullptr;
  const ShipZoneCollision* zone = ship->ZoneCollision();
  IRacer* racer = ship->networkedShip.Get();
  const BoostAbility_PlayerAssist* ability = boostAbility.Get();
  const bool boostRunning = ability && ability->boostActive;
  // True only in the frame the ability's boost begins, by comparison with the value stored after
  // the booster loop.
  const bool boostStarted = boostRunning && !m_boostWasRunning;
  const bool wallContact = (s.m_HitWallFlags & macros.HIT_WALL_MASK) != 0;

  // 1.
  if (s.thrustDisableTime > 0.0f) {
    // Set only when the walls alone are disabled. While the time runs the flag otherwise keeps its
    // value, and it clears once the time is used up.
    if (visualsCreated && s.thrustersDisabledWallsOnly) s.wallBoostDisabled = true;
  } else {
    s.wallBoostDisabled = false;
  }

  // 2. Grind bookkeeping.
  BoostTimer::BoostTimerManager* timer = ship->m_boostTimer.get();
  // Read before the next line marks the grind as over. Step 4.5 takes that mark back if a booster
  // is still on a wall, and step 6 compares the two to find the frame in which a grind ended.
  const bool grindWasRunning = timer ? !timer->m_boostOver : true;
  if (timer) timer->m_boostOver = true;

  // 3. Which side the sparks favour.
  auto lineValue = [&s](std::size_t booster, std::size_t line) {
    // A booster or line that doesn't exist counts as 0, meaning no wall. With 0.4 on booster 0's
    // first line and 0.1 on booster 1's second, booster 0 is the closer one.
    if (booster >= s.m_boostValues.size()) return 0.0f;
    const auto& values = s.m_boostValues[booster].lineslastCheckBoost;
    return line < values.size() ? values[line] : 0.0f;
  };
  // The booster nearer a wall, by index: booster 1 wins a tie, as when neither touches one.
  const int closestThrust = lineValue(0, 0) <= lineValue(1, 1) ? 1 : 0;
  if (visual) visual->wallGrinding = false;

  // Seconds since the boost ability's boost started; one frame counts once.
  if (visual) {
    timeSinceBoost += Platform::Time::deltaTime();
    // Zeroed after the addition, so the starting frame reports exactly 0.
    if (boostStarted) timeSinceBoost = 0.0f;
  }

  bool grindAdded = false;
  IBotDriver* driver = racer ? racer->RacerBotDriver() : nullptr;
  const ShipInput* input = ship->m_input.Get();
  for (int b = 0; b < static_cast<int>(s.m_boostValues.size()); ++b) {
    FlameData& d = s.m_boostValues[static_cast<std::size_t>(b)];
    isWallThrusting = false;

    // 4.1
    const int best = BoostUpdates_ShipLogic::SumLines(d);
    const float bestValue = best >= 0 ? d.lineslastCheckBoost[static_cast<std::size_t>(best)] : 0.0f;
    if (best >= 0 && visual) visual->wallGrinding = true;

    // 4.2
    bool firing = !Cut(input, b);
    // A bot can only take firing away here; a booster already cut by the input stays cut.
    if (ship->IsAI() && driver) {
      if (b == 0 && driver->RightBoosterCut() > 0.33f) firing = false;
      if (b == 1 && driver->LeftBoosterCut() > 0.33f) firing = false;
    }

    // 4.3
    if (visual) {
      // Grows with the cube, so weak contact barely shows. If bestValue times power is 8.5, then
      // 7.5 / 15 is 0.5, cubed 0.125, and intensity is 0.1875 plus e. From a product of 16 upwards
      // base stays at 1.
      const float base =
          best >= 0
              ? std::pow(
                    Mathf::Clamp(
                        Mathf::Abs(1.0f - bestValue * d.linesPower[static_cast<std::size_t>(best)]) / 15.0f,
                        0.0f, 1.0f),
                    3.0f)
              : 0.0f;
      const float e = b == closestThrust ? visual->maxMultiplierFactor : visual->minMultiplierFactor;
      const float intensity = base * 1.5f + e;
      // Uses last frame's cutout, since this frame's is not known until step 4.6. In a charge
      // zone, a cut booster on a wall needs an intensity of at least 1.25 to count as wall
      // thrusting.
      if (firing && !s.m_wasInCutout && boostRunning) {
        boostWasActive = true;
      } else if (!firing && !s.wallBoostDisabled && best >= 0 &&
                 !(zone && zone->chargeZoneTimer != 0 && intensity < 1.25f)) {
        isWallThrusting = true;
      }
      visual->UpdateVFX(b, s.wallBoostDisabled, best, intensity, boostWasActive, timeSinceBoost, firing,
                        boostZoneBoosting, closestThrust);
      // Cleared after UpdateVFX, so the first call after a boost ends is still told that one was
      // active.
      if (!boostRunning) boostWasActive = false;

      // 4.4 Sparks where the best line meets the wall, where a picture may show them.
      if (visual->Seen()) {
        if (best >= 0)
          PlaySparks(b, d, best);
        else
          StopSparks(b);
      }
    }

    // 4.5 One grind addition per frame.
    if (d.lastCheckBoost > 0.0f && !wallContact && t.shipStarted && !grindAdded && timer) {
      // Both boosters may touch walls in one frame, but only the first adds. With the default
      // scale of 0.25, a thrust power of 4 adds 1.
      timer->m_boostOver = false;
      timer->AddBoostAmount(s.m_currentThrustPower * macros.BOOST_TIMER_SCALE);
      grindAdded = true;
    }

    // 4.6 Flame size. Boosters without flame data have equal limits: their flame stays at
    // its smallest.
    const float range = d.absMax - d.absMin;
    // Maps power linearly onto flame size: with limits 0 to 10, sizes 1 to 3 and a current power
    // of 5, the flame is 2.
    d.visual = d.visMin + (range != 0.0f ? (d.visMax - d.visMin) * (d.current - d.absMin) / range : 0.0f);
    if (d.engineModifier != 0.0f) {
      d.visual += d.lastCheckBoost;
      if (d.engineModifier > 1.0f) s.inBoost = true;
    } else {
      if (static_cast<std::size_t>(b) < s.ThrustersOn.size()) s.ThrustersOn[static_cast<std::size_t>(b)] = 0.0f;
      inCutout = true;
      d.visual = 0.0f;
      if (visual && visual->Seen()) StopSparks(b);
    }

    // 4.7
    BoostUpdates_ShipLogic::AddThrust(d, t.rotateImpact, t.maxRotAccel, s.rotAccel, s.rotAccel2, bestThrustPower,
                                      bestEnginePower, s.thrustPower);
  }
  m_boostWasRunning = boostRunning;

  // 5.
  if (timer) {
    timer->m_playerPosition = transform().position();
    timer->m_playerRotation = Utilities::DEGREE_TO_IDX(Utilities::WRAP(s.rotation.y, 0.0f, 359.0f));
  }

  // 6. A grind ends in the first frame without wall thrust.
  if (timer && grindWasRunning && !grindAdded) {
    // Touching a wall with the ship itself also blocks step 4.5, so it ends a running grind at
    // once, and as a failure: listeners still get the amount, but there is no score push and no
    // Grind stat.
    OnGrindPerformed.Invoke(timer->m_boostAmount);
    if (wallContact) {
      timer->SetFailed();
    } else {
      // The score push's first step moves the ship's velocity at once; the step runs on the
      // ship's own state, so the frame keeps it.
      BoostScore_PlayerAssist::BoostAfterScore(racer, timer->m_boostAmount);
      timer->SetComplete();
      if (auto* profile = GameManager::Get<Managers::ProfileManager>())
        profile->UpdateStat(Managers::EPlayerStats::Grind, static_cast<float>(timer->m_lastBoostTime), false);
    }
  }

  // 7.
  if (inCutout && t.shipStarted) {
    // Only updated in a cutout, where it records whether any booster still had power above its
    // minimum; elsewhere the last answer stands.
    data.wasShipBoosting = false;
    for (const FlameData& d : s.m_boostValues)
      if (d.current > d.absMin) data.wasShipBoosting = true;
  }
  s.m_wasInCutout = inCutout;
  s.m_wasInBoost = s.inBoost;
}

void Thrusters::PlaySparks(int b, const FlameData& d, int best) {
  IShipVisuals* visual = shipVisual.Get();
  const auto line = static_cast<std::size_t>(best);
  const ColLine* ray = d.boostLines[line].Get();
  if (!visual || !ray) {
    StopSparks(b);
    return;
  }
  const Vector3 centre = ray->RelativeCenter();
  const Vector3 direction = ray->Direction;
  // The point lies at 1 - value / power along the line, so a larger value means a nearer wall: a
  // ratio of 0.25 puts the sparks three quarters of the way out.
  const Vector3 p = centre + direction - direction * (d.lineslastCheckBoost[line] / d.linesPower[line]);
  const float distance = (p - centre).magnitude();
  const float limit = visual->wallThrustParticleDistanceFactor * direction.magnitude();
  // Written as a negated test so that a distance that is not a number, as from 0 divided by a
  // linesPower of 0, also stops the sparks. The second half keeps the division below from having a
  // zero limit.
  if (!(distance <= limit) || !(limit > 0.0f)) {
    StopSparks(b);
    return;
  }
  const float s = 1.0f - distance / limit;
  const auto at = static_cast<std::size_t>(b);
  if (at < visual->shipWallParticles.size() && visual->shipWallParticles[at]) {
    IShipWallParticle* spray = visual->shipWallParticles[at];
    spray->SetPosition(p);
    spray->Play(s, p + d.wallProj[line], p - direction);
  } else if (at < wallParticles.size() && wallParticles[at]) {
    IParticleSystem* sparks = wallParticles[at];
    // Started only when stopped, so that sparks already running are not restarted each frame.
    if (sparks->isStopped()) sparks->Play(true);
    sparks->SetPosition(p);
    sparks->LookAt(p - direction);
    // Size runs from a quarter at the distance limit to full size at the line's centre, so the
    // sparks never shrink to nothing while shown.
    if (visual->scaleWallParticles) sparks->SetLocalScale(Vector3::one * (s * 0.75f + 0.25f));
  }
}

// --- the player's trail shader -------------------------------------------------------------------

void Thrusters::TrailImpactVFX_UseMinimum(int b, const Platform::RaycastHit& hit) {
  IForceFieldMaterial* shader = m_forceFieldMaterial.get();
  const Ship* ship = m_ship.Get();
  // The upper limit guards the name array, which has one entry per booster.
  if (!shader || !ship || b < 0 || b >= kBoosterCount) return;
  const Platform::Vector4 current = shader->GetGlobalVector(kTrailShaderPositions[b]);
  const Vector3 held(current.x, current.y, current.z);
  const Vector3 at = ship->m_state.pos;
  if ((hit.point - at).magnitude() < (held - at).magnitude())
    shader->SetGlobalVector(kTrailShaderPositions[b],
                            Platform::Vector4(hit.point.x, hit.point.y, hit.point.z, 0.0f));
}

void Thrusters::TrailImpactVFX_Offset(int b) {
  IForceFieldMaterial* shader = m_forceFieldMaterial.get();
  const Ship* ship = m_ship.Get();
  if (!shader || !ship || b < 0 || b >= kBoosterCount) return;
  const FlameData& d = m_boostValues[static_cast<std::size_t>(b)];
  const ColLine* line = d.boostLines.empty() ? nullptr : d.boostLines[0].Get();
  // A booster without lines puts the point on the ship itself.
  const Vector3 p = ship->m_state.pos + (line ? line->Direction : Vector3::zero) * m_trailImpactOffsetPercent;
  shader->SetGlobalVector(kTrailShaderPositions[b], Platform::Vector4(p.x, p.y, p.z, 0.0f));
}

void Thrusters::TrailImpactVFX_Blend(int b) {
  IForceFieldMaterial* shader = m_forceFieldMaterial.get();
  if (!shader || b < 0 || static_cast<std::size_t>(b) >= m_boostValues.size()) return;
  float sum = 0.0f;
  for (float v : m_boostValues[static_cast<std::size_t>(b)].lineslastCheckBoost) sum += v;
  const float target =
      Utilities::Remap(sum, 0.0f, 2.0f, m_distanceBlendTrailMin, m_distanceBlendTrailMax, true);
  const float now = shader->GetFloat("_DistanceBlend_Trail");
  // Eases towards the target instead of jumping: a frame of 1/60 s closes a twelfth of the gap.
  // The clamp makes frames of 0.2 s or longer land on the target rather than pass it.
  shader->SetFloat("_DistanceBlend_Trail",
                   now + (target - now) * Mathf::Clamp01(Platform::Time::deltaTime() * 5.0f));
}

void Thrusters::TrailImpactVFX_Color(int) {
  IForceFieldMaterial* shader = m_forceFieldMaterial.get();
  const Ship* ship = m_ship.Get();
  IRacer* racer = ship ? ship->networkedShip.Get() : nullptr;
  IShipVisuals* visual = racer ? racer->chosenVisual.Get() : nullptr;
  if (!shader || !visual || visual->shipFlameTrails.empty() || !visual->shipFlameTrails[0]) return;
  shader->SetColor("_Color_Trail", visual->shipFlameTrails[0]->flameColor());
}

void Thrusters::FreezeTrailRenderers(bool isPause) {
  // Recorded before the racer is looked up, so the pause is known even when there are no trails to
  // freeze.
  inPause = isPause;
  const Ship* ship = m_ship.Get();
  IRacer* racer = ship ? ship->networkedShip.Get() : nullptr;
  if (!racer) return;
  for (const auto& ref : racer->trailList)
    if (IShipTrail* trail = ref.Get()) trail->SetPointLife(isPause ? Mathf::Infinity : minTrailFreezeTime);
}

}  // namespace SKV
