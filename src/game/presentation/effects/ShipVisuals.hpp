#pragma once
// The visual half of a ship model: the two thruster flames (0 left, 1 right) with their
// cosmetic trails, flame and thruster colours blending between normal and boost, the flame size
// from thrust, walls, boosts, zones and the slipstream, the flame shake and opacity, the
// wall-grind sparks and particles, and the body's three zone fades. The simulated ship's
// thrusters drive it through UpdateVFX; remote ships through UpdateNetworkedVFX.

#include <array>
#include <memory>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/race/visuals/IShipVisuals.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

namespace Managers {
class INetworkManager;
}  // namespace Managers

class BoostZone_InstantBoost;
class NetworkedShip;
class ParticleEffect;
class ShipTrail;

class ShipVisuals final : public Platform::Behaviour, public IShipVisuals {
 public:
  static constexpr int kThrusters = 2;

  // --- flame size -------------------------------------------------------------------------
  float minFlameScaleX = 1.0f;
  float minFlameScaleZ = 2.0f;
  float baseFlameScaleX = 1.0f;
  float baseFlameScaleZ = 2.0f;
  float minBoostFlameScale = 2.7f;
  float maxBoostFlameScale = 3.0f;
  float wallThrustMultiplier = 1.0f;
  float _wallThrustXYScale = 1.0f;
  float _wallThrustZScale = 1.0f;
  float m_boostZoneScaleFactor = 10.25f;
  Platform::AnimationCurve overscaleCurve;
  // The model's flame-size factor (its catalogue record's; 1 unless the model sets one).
  float FlameScaleFactor = 1.0f;

  // --- shake ----------------------------------------------------------------------------
  float flameShakeFactor = 60.0f;
  float boostFlameShakeFactor = 40.0f;

  // --- wall-grind particles --------------------------------------------------------------
  std::vector<ParticleEffect*> wallGrindParticles;  // one per thruster
  bool dynamicParticleEmissionRate = false;
  float minDynamicEmissionRate = 30.0f;
  float maxDynamicEmissionRate = 70.0f;
  float notBestEmissionRate = 10.0f;
  bool dynamicParticleScaling = false;

  // --- trails -----------------------------------------------------------------------------
  Platform::Template temporaryTrail;
  bool useTemporaryTrail = false;
  std::vector<Platform::Ref<Platform::Transform>> shipTrailPositions;  // anchor per thruster
  bool hideTrailsWhenWallThrusting = false;

  // --- opacity ----------------------------------------------------------------------------
  std::array<float, kThrusters> flameOpacity{1.0f, 1.0f};
  std::array<float, kThrusters> targetFlameOpacity{1.0f, 1.0f};
  float flameOpacityChangeRate = 5.0f;
  bool changeOpacity = true;
  // Material properties, named once as ids.
  int opacityId = Platform::Shader::PropertyToID("_Opacity");
  float flameOpacityMulti = 1.0f;
  float trailOpacityMulti = 1.0f;
  float flameMinOpacity = 0.1f;
  float trailMinOpacity = 0.1f;

  // --- colour -----------------------------------------------------------------------------
  int colourId = Platform::Shader::PropertyToID("_Color");
  int m_boostPropertyId = Platform::Shader::PropertyToID("_Boost");
  int m_thrustersId = Platform::Shader::PropertyToID("_Thrusters");
  std::array<int, kThrusters> m_thrusterScaleIds{Platform::Shader::PropertyToID("_ThrusterLeft"),
                                                 Platform::Shader::PropertyToID("_ThrusterRight")};
  Platform::Color flameColor = Platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
  Platform::Color boostColor = Platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
  float colorChangeRate = 5.0f;
  float colourTimer = 1.0f;
  bool wasBoosting = false;
  std::vector<std::shared_ptr<Platform::Material>> leftMaterials;
  std::vector<std::shared_ptr<Platform::Material>> rightMaterials;

  // --- model ------------------------------------------------------------------------------
  bool isReplayShip = false;
  Platform::Ref<Platform::MeshRenderer> m_shipMeshRenderer;
  std::shared_ptr<Platform::Material> shipMaterial;  // the body's private copy
  std::vector<ParticleEffect*> flameWallSparks;
  std::vector<Platform::Vector3> startFlamePos;
  std::vector<Platform::Vector3> startFlameScale;
  std::vector<int> m_hitAWall;
  std::array<float, kThrusters> m_combinedThrusterVolume{0.0f, 0.0f};
  float thrusterVolume = 0.0f;

  // --- zone fades -------------------------------------------------------------------------
  int m_chargeVFXPropertyId = Platform::Shader::PropertyToID("_BoostVFXOpacity");
  float m_chargeVFXLerpUpSpeed = 10.0f;
  float m_chargeVFXLerpDownSpeed = 5.0f;
  int m_slowZoneVFXPropertyId = Platform::Shader::PropertyToID("_SlowDownVFXOpacity");
  float m_slowZoneVFXLerpUpSpeed = 10.0f;
  float m_slowZoneVFXLerpDownSpeed = 5.0f;
  int m_cutoutZoneVFXPropertyId = Platform::Shader::PropertyToID("_CutOffVFXOpacity");
  float m_cutoutZoneVFXLerpUpSpeed = 10.0f;
  float m_cutoutZoneVFXLerpDownSpeed = 5.0f;

  // --- IShipVisuals -----------------------------------------------------------------------
  void UpdateVFX(int thrusterIdx, bool wallBoostDisabled, int bestIdx, float multiplier, bool boostWasActive,
                 float timeSinceBoost, bool isBitSet, bool boostZoneBoosting, int closestThrust) override;
  void InitTrails(const Platform::Template& trailTemplate) override;
  void UpdateCutoutZoneVFX(bool inZone) override;
  void UpdateSlowZoneVFX(bool inZone) override;
  void UpdateChargeZoneVFX(bool inZone) override;
  void UpdateNetworkedVFX(int thrusterIdx, float scaleFactor, bool isbest) override;
  bool Seen() const override { return m_pictured; }

  const std::vector<ShipTrail*>& Trails() const { return m_trails; }
  NetworkedShip* Racer() const { return myShip; }

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void UpdateColours(float frameTime);
  void UpdateFlameShaderValues(int i, float frameTime);
  void UpdateFlameScale(int i, bool wallBoostDisabled, int bestIdx, float multiplier, bool boostWasActive,
                        float timeSinceBoost, bool isBitSet, bool boostZoneBoosting, int closestThrust,
                        float frameTime, bool networked);
  void DriveNetworkedVFX(int thrusterIdx, float scaleFactor, bool isbest, bool networked);
  void FlameShake(int i, float scaleFactor);
  void OpacityAndTrailTargets(int i, float scaleFactor, float thrustPercent);
  void UpdateWallThrustVFX(int i, float scaleFactor, float thrustPercent, bool isbest);
  void RemoteWallParticles(int i, float scaleFactor, bool networked);
  void UpdateZoneVFX(int property, bool inZone, float upSpeed, float downSpeed);
  std::vector<std::shared_ptr<Platform::Material>>& SideMaterials(int i) { return i == 0 ? leftMaterials : rightMaterials; }
  Platform::Material* BodyMaterial();

  NetworkedShip* myShip = nullptr;
  BoostZone_InstantBoost* instantBoost = nullptr;
  std::vector<ShipTrail*> m_trails;
  // Whether the race is networked, through the network manager kept once found: the boosters
  // ask several times a frame.
  bool Networked();
  ManagerRef<Managers::INetworkManager> m_network;
  // Whether the engine may take a picture: the material values, the sparks and the flames'
  // shake and fades are only seen.
  bool m_pictured = true;
};

}  // namespace SKV
