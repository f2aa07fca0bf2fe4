#pragma once
// The cosmetic layer over one thruster's trail item (flame, sparks, wall particles and a
// CustomTrail): it eases the trail's life, width and alpha toward the targets the flame code
// sets, swaps to the boost width curve and colours while the ship boosts, widens the trail in a
// slipstream, and has a menu mode for the garage's display ship.

#include <memory>
#include <vector>

#include "game/race/visuals/IShipTrail.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace SKV {

class CustomTrail;
class NetworkedShip;
class ParticleEffect;
class ShipWallParticle;

class ShipTrail final : public Platform::Behaviour, public IShipTrail {
 public:
  // --- parts of the item --------------------------------------------------------------------
  Platform::Ref<Platform::GameObject> flame;
  ParticleEffect* flameWallSparks = nullptr;
  Platform::Ref<Platform::MeshRenderer> m_smFlameOuterMeshRenderer;
  Platform::Ref<Platform::MeshRenderer> m_smFlameInnerMeshRenderer;
  ParticleEffect* wallParticleEffect = nullptr;  // the older wall particle system
  ShipWallParticle* newWallParticle = nullptr;
  CustomTrail* trail = nullptr;
  std::shared_ptr<Platform::Material> trailMaterial;

  // --- colours ------------------------------------------------------------------------------
  Platform::Color flameColor_ = Platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
  Platform::Color boostFlameColor = Platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
  Platform::Gradient trailGradient;
  Platform::Gradient boostTrailGradient;
  Platform::Gradient initialTrailGradient;
  Platform::Gradient wallParticleColor;
  Platform::Gradient wallParticleBoostColor;
  const char* m_boostPropertyName = "_Boost";
  const char* m_seedPropertyName = "_Seed";
  float brightnessMultiplier = 1.0f;

  // --- width --------------------------------------------------------------------------------
  Platform::AnimationCurve boostTrailCurve;
  Platform::AnimationCurve initialCurve;
  float trailScale = 1.0f;
  float targetTrailScale = 1.0f;
  bool scaleTrailsWithSpeed = true;
  float trailScalingRatio = 1.0f;
  float slipstreamTrailScale = 2.0f;
  float widthMultiplier = 1.0f;

  // --- timing -------------------------------------------------------------------------------
  float boostDuration = 2.5f;
  float boostColorSpeed = 4.0f;
  float initialColorSpeed = 1.0f;
  float scaleUpSpeed = 2.0f;
  float scaleDownSpeed = 1.0f;
  float m_elapsedTime = 0.0f;
  float timeToSwitch = 0.0f;
  bool adjustTimeWithSpeed = true;
  float targetTime = 2.0f;
  float stiffnessChangeRate = 2.0f;

  // --- alpha --------------------------------------------------------------------------------
  float targetAlpha = 1.0f;
  float currentAlpha = 1.0f;
  float alphaChangeRate = 5.0f;
  float alphaMaxPosition = 0.0f;

  // --- stiffness (recorded; it does not enter the trail's motion) ---------------------------
  bool useStiffness = true;
  float baseStiffness = 0.6f;
  float stiffnessRangeRatio = 0.5f;
  float _minStiffnessRange = 0.1f;
  float stiffnessRange = 1.0f;
  float targetStiffness = 0.0f;
  float m_stiffnessDelay = 2.5f;

  bool BoostActive = false;
  bool InSlipstream = false;

  // --- IShipTrail ---------------------------------------------------------------------------
  bool emitting() const override;
  void SetEmitting(bool emitting) override;
  float pointLife() const override;
  bool usesGameSpeed() const override;
  void SetUsesGameSpeed(bool uses) override;
  void SetPointLife(float seconds) override;
  void Clear() override;
  void SetColour(const Platform::Gradient& gradient) override;
  Platform::Color flameColor() const override { return flameColor_; }
  IParticleSystem* wallParticle() const override;

  // --- operations ---------------------------------------------------------------------------
  void ShowTrail(bool visible);
  void SetAsMenuTrail();
  bool InMenuMode() const;
  void FlameScaleTrails(float flameScale);
  void SetAlpha(float alpha, float alphaDistance);
  void SetWallParticlesColour(bool isBoosting);
  void SetLocked(bool locked);
  void InstanceFlameMaterial();
  void RandomiseFlameMaterialSeed();
  void EnableStiffness() { useStiffness = true; }
  // The end of a tutorial pause brings the stiffness back after m_stiffnessDelay seconds.
  void TutorialUnpaused(bool isPause);

  // One frame of the cosmetic layer (what Update runs with the frame's time, in an engine
  // that may take pictures).
  void Step(float frameTime);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void InitOnce();
  void BoostAdjustment(float frameTime);
  void BoostTrailGradient(float frameTime);
  // Width curve of the trail: blend of the key lists by t.
  void BlendWidth(const std::vector<Platform::Keyframe>& a, const std::vector<Platform::Keyframe>& b, float t);
  void BlendColours(std::span<const Platform::GradientColorKey> aColour,
                    std::span<const Platform::GradientColorKey> bColour,
                    std::span<const Platform::GradientAlphaKey> aAlpha, std::span<const Platform::GradientAlphaKey> bAlpha,
                    float t, float multiplier, float alpha, float alphaDistance);
  void SetTrailBoost(float value);

  NetworkedShip* myShip = nullptr;
  bool initTrails = false;
  bool m_pictured = true;  // whether the engine may take a picture of the trail
  float m_stiffnessTimer = -1.0f;
  std::vector<Platform::Keyframe> m_initialWidthKeys;
  std::vector<Platform::Keyframe> m_boostWidthKeys;
  std::vector<Platform::GradientColorKey> m_initialColourKeys;
  std::vector<Platform::GradientAlphaKey> m_initialAlphaKeys;
  std::vector<Platform::GradientColorKey> m_boostColourKeys;
  std::vector<Platform::GradientAlphaKey> m_boostAlphaKeys;
  // Scratch lists the blends write into before the trail takes them.
  std::vector<Platform::Keyframe> m_widthScratch;
  std::vector<Platform::GradientColorKey> m_colourScratch;
  std::vector<Platform::GradientAlphaKey> m_alphaScratch;
  std::vector<Platform::GradientColorKey> m_currentColourScratch;
  std::vector<Platform::GradientAlphaKey> m_currentAlphaScratch;
};

}  // namespace SKV
