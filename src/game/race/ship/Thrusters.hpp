#pragma once
// A ship's two boosters. Each has a power level that rises while it fires and falls while
// its side's control (or the both control) is held, and a fan of thrusting lines behind
// it: rays that grow with the power and turn a nearby wall into extra wall thrust.
// Together they give the ship's forward thrust and its yaw acceleration; sustained wall
// thrust is grinding. Three steps run inside the ship's frame: SetupThrustingLines before
// level collision, BoostCollision after the ship has moved, BoostUpdate after the wall
// response. The booster visuals (flames, trails, sparks, the player's trail shader) are
// driven from here too.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "game/race/ship/FlameDataSO.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/physics/RaycastHit.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

class BoostAbility_PlayerAssist;
class BoostZone_InstantBoost;
class ColLine;
class ColliderDefault;
class IForceFieldMaterial;
class IParticleSystem;
class IShipVisuals;
class Ship;
class ShipInput;
class ShipSlipstream;
struct ShipStepState;
struct ShipTuning;

class Thrusters : public Platform::Behaviour {
 public:
  static constexpr int kBoosterCount = 2;
  static constexpr int kRayHitCapacity = 5;

  // One booster's state. Copied whole into the look-ahead's cached state; its line
  // handles then still name the live lines.
  struct FlameData {
    float current = 0.0f;  // power, kept between absMin and absMax
    float absMin = 0.0f;
    float absMax = 0.0f;
    float visual = 0.0f;  // flame size
    float visMin = 0.0f;
    float visMax = 0.0f;
    Platform::Vector3 visOverMaxScale;
    float leftRightFactor = 0.0f;             // sign and weight of the yaw effect
    std::vector<Platform::Vector3> wallProj;  // per line: the normal of the wall it hit this frame
    float influceFactor = 0.0f;
    float increase = 0.0f;  // per second while firing
    float decrease = 0.0f;  // per second while cut
    std::int32_t numLines = 0;
    Platform::Vector3 lineOffset;
    std::vector<Platform::Ref<ColLine>> boostLines;
    std::vector<float> linesAngOffset;  // degrees
    std::vector<float> linesLengths;
    std::vector<float> linesPower;
    std::vector<float> lineslastCheckBoost;  // per line: wall thrust found this frame
    float lastCheckBoost = 0.0f;             // the booster's wall thrust this frame
    float engineModifier = 0.0f;             // 1 normal, 0 cut (cutout zone), 2 or more in a charge zone
  };

  // --- set-up ---
  void ThrustersInit();
  void ParseFlameData(int index);
  void LoadVisuals();
  void ResetParticles();
  void NewVisuals(IShipVisuals* visual);
  bool VisualsInit() const noexcept { return visualsCreated; }

  // --- the three steps of the ship's frame ---
  // dt: the ship's step for the frame (Ship::DT).
  void SetupThrustingLines(float dt);
  // Casts every thrusting line; writes the contact direction into proj. The list is not
  // used.
  void BoostCollision(std::vector<ColliderDefault*>& list, Platform::Vector3& proj);
  // Alone, with the thrusters' part taken into the ship's state for it; the ship's frame runs
  // the second form on its own state (the ship's m_state, never a copy) once it has taken
  // that part in.
  void BoostUpdate();
  void BoostUpdate(ShipStepState& state, const ShipTuning& tuning);

  // --- the player's trail shader ---
  void TrailImpactVFX_UseMinimum(int index, const Platform::RaycastHit& hit);
  void TrailImpactVFX_Offset(int index);
  void TrailImpactVFX_Blend(int index);
  void TrailImpactVFX_Color(int index);
  void FreezeTrailRenderers(bool isPause);

  // --- engine restart ---
  bool InitEngine() const noexcept { return _initEngine; }
  // Turns true when the countdown has passed or the value is true.
  void SetInitEngine(bool value) noexcept { _initEngine = _resetEngineTime < 0.0f || value; }
  // 0.5 while the engine runs; otherwise counts down by the ship's DT (the value is ignored).
  float ResetEngineTime() const noexcept { return _resetEngineTime; }
  void SetResetEngineTime(float ignored);
  void SetEngineInitTime(float seconds) noexcept { _resetEngineTime = seconds; }

  // Whether booster b is cut this frame by the player's controls.
  bool BoosterCut(int booster) const;

  // --- fields ---
  Platform::Event<float> OnGrindPerformed;
  Platform::Ref<Ship> m_ship;
  bool inBoost = false;
  bool inCutout = false;
  float bestThrustPower = 0.0f;
  float bestEnginePower = 0.0f;
  std::vector<FlameData> m_boostValues;
  // Template of a thrusting line; without one a plain line object is made.
  Platform::Template m_linePrefab;
  std::array<float, kBoosterCount> ThrustersOn{};
  std::array<bool, kBoosterCount> isThrusting{};
  bool isWallThrusting = false;
  bool thrustersDisabledWallsOnly = false;
  bool wallBoostDisabled = false;
  bool boostZoneBoosting = false;
  Platform::Ref<BoostAbility_PlayerAssist> boostAbility;
  Platform::Ref<BoostZone_InstantBoost> boostAbility_InstantBoost;
  // Wall closeness 0..1 to wall thrust.
  Platform::AnimationCurve thrustCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  Platform::AnimationCurve boostCurve;
  bool _initEngine = true;
  float _resetEngineTime = 0.5f;
  std::shared_ptr<const FlameDataSO> m_flameData1;
  std::shared_ptr<const FlameDataSO> m_flameData2;
  std::vector<IParticleSystem*> wallParticles;
  Platform::Ref<IShipVisuals> shipVisual;
  bool visualsCreated = false;
  std::vector<Platform::Ref<Platform::GameObject>> flameObjects;
  std::vector<Platform::Vector3> flameOrigins;
  std::vector<Platform::Vector3> flameOriginScales;
  Platform::Ref<IParticleSystem> zoneEnterParticle;
  Platform::Ref<IParticleSystem> boostZoneParticle;
  Platform::Ref<IParticleSystem> cutoutZoneParticle;
  Platform::AnimationCurve overscaleCurve;
  Platform::Ref<ShipSlipstream> slipstream;
  bool boostWasActive = false;
  float timeSinceBoost = Platform::Mathf::Infinity;
  std::shared_ptr<IForceFieldMaterial> m_forceFieldMaterial;
  float m_trailImpactOffsetPercent = 0.5f;
  float m_distanceBlendTrailMin = 0.05f;
  float m_distanceBlendTrailMax = 0.15f;
  bool inPause = false;
  float minTrailFreezeTime = 2.0f;

  // Shared by every ship's line casts; each use completes within one call.
  static std::array<Platform::RaycastHit, kRayHitCapacity> m_boostCollision_RaycastHitArray;

 private:
  // Whether booster b is cut by these controls (none: not cut).
  static bool Cut(const ShipInput* input, int booster);
  void StopSparks(int booster);
  void PlaySparks(int booster, const FlameData& data, int bestLine);
  void ShowFlame(int booster, bool show);

  bool m_boostWasRunning = false;  // the boost ability's boost, as last seen by BoostUpdate
};

}  // namespace SKV
