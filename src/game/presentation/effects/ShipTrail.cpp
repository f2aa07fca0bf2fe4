/*
 * Rewrites a CustomTrail's width curve, colour gradient and point life from key lists that are
 * cached once. Awake finds the ship and the trail, then InitOnce stores the normal and the boost
 * keys. In each frame Step eases life and width scale, has BoostAdjustment write a blend of those
 * keys, and reshapes the alpha keys last. FlameScaleTrails and SetAlpha store targets that Step
 * moves toward, so their effect builds up over several frames.
 */
#include "game/presentation/effects/ShipTrail.hpp"

#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/effects/CustomTrail.hpp"
#include "game/presentation/effects/GradientBlend.hpp"
#include "game/presentation/effects/ParticleEffect.hpp"
#include "game/presentation/effects/Pictures.hpp"
#include "game/presentation/effects/RaceQueries.hpp"
#include "game/presentation/effects/ShipWallParticle.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

using Platform::Mathf;

namespace {
constexpr float kMenuPointLife = 0.25f;
constexpr float kMenuWidthScale = 5.0f;

// The fraction is clamped, so a long frame lands on the target instead of overshooting it.
float Ease(float value, float target, float fraction) { return value + (target - value) * Mathf::Clamp01(fraction); }
}  // namespace

void ShipTrail::Awake() {
  myShip = gameObject().GetComponentInParent<NetworkedShip>(true);
  // Takes the configured range before the next line replaces it with the ratio. With the default
  // values targetStiffness becomes 1.0 and stiffnessRange 0.5.
  targetStiffness = stiffnessRange;
  stiffnessRange = stiffnessRangeRatio;
  if (myShip)
    if (const BoostAbility_PlayerAssist* boost = myShip->BoostAbility.Get()) boostDuration = boost->BoostDuration();
  if (!trail) trail = gameObject().GetComponentInChildren<CustomTrail>(true);
  // Works on its own copy of the material, so the boost value written by SetTrailBoost does not
  // reach other trails that start from the same one.
  if (trail && trail->material) trailMaterial = std::make_shared<Platform::Material>(*trail->material);
  InitOnce();
  m_pictured = Pictures::Taken();
  // Nothing of the trail's frame is read without pictures: the call alone costs.
  if (!m_pictured) WantUpdates(false);
}

void ShipTrail::InitOnce() {
  // The guard keeps a second call from scaling boostTrailCurve by the line thickness again.
  if (initTrails || !trail) return;
  trail->InitWidthCurve();
  initialCurve = trail->widthCurve;
  trail->SetColour(trailGradient);
  trail->SetMaterial(trailMaterial);
  // Scaled before its keys are cached below, because BlendWidth reads the cached keys and not the
  // curve.
  boostTrailCurve = CustomTrail::ScaleAnimationCurve(boostTrailCurve, trail->lineThickness);
  initialTrailGradient = trailGradient;
  m_initialWidthKeys = initialCurve.keys();
  m_boostWidthKeys = boostTrailCurve.keys();
  m_initialColourKeys = initialTrailGradient.colorKeys();
  m_initialAlphaKeys = initialTrailGradient.alphaKeys();
  m_boostColourKeys = boostTrailGradient.colorKeys();
  m_boostAlphaKeys = boostTrailGradient.alphaKeys();
  initTrails = true;
}

void ShipTrail::Update() {
  // Without pictures the wall sparks do not play either, so nothing reads their boost blend.
  if (m_pictured) Step(Platform::Time::deltaTime());
}

bool ShipTrail::InMenuMode() const { return trail && trail->usedInMenu; }

void ShipTrail::Step(float frameTime) {
  if (!trail) return;
  // Shared by point life and width scale. At the default rate of 2 and a frame of 0.02 s, 4% of
  // the remaining gap closes per frame.
  const float ease = frameTime * stiffnessChangeRate;
  if (InMenuMode())
    trail->pointLife = kMenuPointLife;
  else if (adjustTimeWithSpeed)
    trail->pointLife = Ease(trail->pointLife, targetTime, ease);
  trailScale = scaleTrailsWithSpeed ? Ease(trailScale, targetTrailScale, ease) : 1.0f;

  // Must run before the alpha step: outside the menu it can replace the whole gradient, which
  // would discard alpha keys shaped earlier in the frame.
  BoostAdjustment(frameTime);

  if (currentAlpha != targetAlpha) {
    currentAlpha = Ease(currentAlpha, targetAlpha, frameTime * alphaChangeRate);
    if (!InMenuMode()) {
      GradientBlend::ShapeAlphaKeys(trail->color.alphaKeys(), currentAlpha, alphaMaxPosition, m_alphaScratch);
      // The colour keys are copied out first, so AssignKeys does not read from the gradient it is
      // overwriting.
      m_currentColourScratch.assign(trail->color.colorKeys().begin(), trail->color.colorKeys().end());
      trail->color.AssignKeys(m_currentColourScratch, m_alphaScratch);
    }
  }

  // A negative timer means idle. TutorialUnpaused sets it to the delay, and the frame that takes
  // it below zero restores the stiffness once.
  if (m_stiffnessTimer >= 0.0f) {
    m_stiffnessTimer -= frameTime;
    if (m_stiffnessTimer < 0.0f) useStiffness = true;
  }
}

void ShipTrail::BoostAdjustment(float frameTime) {
  BoostActive = RaceQueries::IsBoosting(myShip);
  InSlipstream = RaceQueries::InSlipstream(myShip);
  boostColorSpeed = 8.0f;
  initialColorSpeed = 0.5f;
  if (newWallParticle) newWallParticle->isBoosting = BoostActive;

  // The menu trail gets its normal look back in each frame and leaves before any boost blend or
  // slipstream widening.
  if (InMenuMode()) {
    trail->widthCurve = initialCurve;
    trail->color = initialTrailGradient;
    SetTrailBoost(0.0f);
    return;
  }
  if (BoostActive) {
    BoostTrailGradient(frameTime);
  } else if (initTrails) {
    // Time since the boost blend last ran, as BoostTrailGradient keeps setting it to zero. With a
    // duration of 2.5 s, e is 1 after 1.25 s, where the width blend reaches t = 1 at the default
    // speed. The colour speed of 0.5 brings the material's boost value to 0 after the full 2.5 s.
    m_elapsedTime += frameTime;
    const float e = boostDuration > 0.0f ? m_elapsedTime / boostDuration * 2.0f : 1.0f;
    BlendWidth(m_boostWidthKeys, m_initialWidthKeys, e * scaleDownSpeed);
    // The fade starts from the colours the trail has now, not from the boost keys, so a boost that
    // ended half blended does not jump to full boost colour.
    m_currentColourScratch.assign(trail->color.colorKeys().begin(), trail->color.colorKeys().end());
    m_currentAlphaScratch.assign(trail->color.alphaKeys().begin(), trail->color.alphaKeys().end());
    BlendColours(m_currentColourScratch, m_initialColourKeys, m_currentAlphaScratch, m_initialAlphaKeys,
                 e * initialColorSpeed, brightnessMultiplier, currentAlpha, alphaMaxPosition);
    SetTrailBoost(1.0f - Mathf::Clamp01(e * initialColorSpeed));
  }

  brightnessMultiplier = 1.0f;
  // Widens faster than it narrows. BlendWidth has already run for this frame, so the new value
  // shows in the next one.
  widthMultiplier = InSlipstream ? Ease(widthMultiplier, slipstreamTrailScale, frameTime * 3.0f)
                                 : Ease(widthMultiplier, 1.0f, frameTime * 2.0f);
  // BlendWidth ignores both scales during a boost. Holding them at 1 makes the trail leave the
  // boost without a leftover slipstream or speed width.
  if (BoostActive) widthMultiplier = trailScale = targetTrailScale = 1.0f;
}

void ShipTrail::BoostTrailGradient(float frameTime) {
  timeToSwitch += frameTime;
  // Also keeps a duration of zero or less out of the division below.
  if (timeToSwitch >= boostDuration) {
    // A boost longer than the blend starts it again next frame.
    timeToSwitch = 0.0f;
    return;
  }
  m_elapsedTime = 0.0f;
  // With a duration of 2.5 s, the colour speed of 8 completes the colours at s = 0.125, about 0.16
  // s in, while the width takes until s = 1, or 1.25 s, at the default speed.
  const float s = timeToSwitch / boostDuration * 2.0f;
  BlendWidth(m_initialWidthKeys, m_boostWidthKeys, s * scaleDownSpeed);
  BlendColours(m_initialColourKeys, m_boostColourKeys, m_initialAlphaKeys, m_boostAlphaKeys, s * boostColorSpeed,
               brightnessMultiplier, 1.0f, alphaMaxPosition);
  SetTrailBoost(Mathf::Clamp01(s * boostColorSpeed));
}

void ShipTrail::BlendWidth(const std::vector<Platform::Keyframe>& a, const std::vector<Platform::Keyframe>& b, float t) {
  GradientBlend::LerpCurveKeys(a, b, t, m_widthScratch);
  // Just the first key is scaled, so slipstream and speed change the width at that end of the
  // curve and leave the other keys as blended.
  if (!BoostActive && !m_widthScratch.empty()) m_widthScratch[0].value *= widthMultiplier * trailScale;
  trail->widthCurve.AssignKeys(m_widthScratch);
}

void ShipTrail::BlendColours(std::span<const Platform::GradientColorKey> aColour,
                             std::span<const Platform::GradientColorKey> bColour,
                             std::span<const Platform::GradientAlphaKey> aAlpha,
                             std::span<const Platform::GradientAlphaKey> bAlpha, float t, float multiplier, float alpha,
                             float alphaDistance) {
  // The results go to lists that no caller passes as input. The fade-out hands in
  // m_currentColourScratch and m_currentAlphaScratch for that reason.
  GradientBlend::LerpGradientKeys(aColour, bColour, aAlpha, bAlpha, t, multiplier, alpha, alphaDistance,
                                  m_colourScratch, m_alphaScratch);
  trail->color.AssignKeys(m_colourScratch, m_alphaScratch);
}

void ShipTrail::SetTrailBoost(float value) {
  if (trailMaterial) trailMaterial->SetFloat(m_boostPropertyName, value);
}

bool ShipTrail::emitting() const { return trail && trail->emitting; }

void ShipTrail::SetEmitting(bool value) {
  if (trail) trail->emitting = value;
}

float ShipTrail::pointLife() const { return trail ? trail->pointLife : 0.0f; }

// Without a trail the answer is true, whereas emitting and pointLife fall back to false and 0.
bool ShipTrail::usesGameSpeed() const { return !trail || trail->UsesGameSpeed; }

void ShipTrail::SetUsesGameSpeed(bool uses) {
  if (trail) trail->UsesGameSpeed = uses;
}

void ShipTrail::SetPointLife(float seconds) {
  if (trail) trail->pointLife = seconds;
}

void ShipTrail::Clear() {
  if (trail) trail->Clear();
}

void ShipTrail::SetColour(const Platform::Gradient& gradient) {
  if (trail) trail->SetColour(gradient);
}

IParticleSystem* ShipTrail::wallParticle() const { return wallParticleEffect; }

void ShipTrail::FlameScaleTrails(float flameScale) {
  // A flame scale of 0.4 gives a life of 0.9 s, and from 1 upward it stays at 1.5 s.
  // ShipVisuals::OpacityAndTrailTargets writes the same three formulas straight into the fields,
  // so change both together.
  targetTime = std::min(flameScale, 1.0f) + 0.5f;
  targetStiffness = std::max(_minStiffnessRange, stiffnessRangeRatio * flameScale);
  targetTrailScale = std::max(1.0f, trailScalingRatio * flameScale);
}

void ShipTrail::SetAlpha(float alpha, float alphaDistance) {
  targetAlpha = Mathf::Clamp01(alpha);
  alphaMaxPosition = alphaDistance;
}

void ShipTrail::SetWallParticlesColour(bool isBoosting) {
  if (wallParticleEffect)
    wallParticleEffect->System().SetColorOverLifetime(isBoosting ? wallParticleBoostColor : wallParticleColor);
}

void ShipTrail::SetAsMenuTrail() {
  if (!trail) return;
  trail->SetFriction(1.0f);
  // Multiplies the stored curve, so a second call would widen it by 5 again. InitOnce must have
  // run before, since it is what fills initialCurve.
  initialCurve = CustomTrail::ScaleAnimationCurve(initialCurve, kMenuWidthScale);
  m_initialWidthKeys = initialCurve.keys();
  trail->widthCurve = initialCurve;
  trail->usedInMenu = true;
}

void ShipTrail::ShowTrail(bool visible) {
  if (!trail) return;
  // Cleared when hiding as well as when showing, so old points do not reappear with the trail.
  trail->Clear();
  trail->SetEnabled(visible);
  trail->gameObject().SetActive(visible);
}

void ShipTrail::SetLocked(bool locked) {
  const auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  std::shared_ptr<Platform::Material> lockedMaterial = cosmetics ? cosmetics->LockedMaterial() : nullptr;
  const Platform::Color lockedColour =
      cosmetics ? cosmetics->LockedTrailColour() : Platform::Color(0.0f, 0.0f, 0.0f, 1.0f);
  // Without a locked material the trail keeps its own, even while locked. The flame below still
  // changes, with black as its fallback colour.
  if (trail) trail->SetMaterial(locked && lockedMaterial ? lockedMaterial : trailMaterial);
  if (Platform::GameObject* flameObject = flame.Get()) {
    for (Platform::MeshRenderer* renderer : flameObject->GetComponentsInChildren<Platform::MeshRenderer>(true)) {
      const std::shared_ptr<Platform::Material>& material = renderer->material();
      if (!material) continue;
      material->SetColor("_Color", locked ? lockedColour : flameColor_);
      material->SetInt("_Locked", locked ? 1 : 0);
    }
  }
}

void ShipTrail::InstanceFlameMaterial() {
  Platform::MeshRenderer* outer = m_smFlameOuterMeshRenderer.Get();
  Platform::MeshRenderer* inner = m_smFlameInnerMeshRenderer.Get();
  if (!outer || !inner) return;
  // The returned materials are dropped; the calls are made for their effect on the renderers.
  outer->material();
  inner->material();
}

void ShipTrail::RandomiseFlameMaterialSeed() {
  // One seed for both meshes, so the outer and inner flame stay in step.
  const float seed = Platform::Random::Range(0.0f, 999.0f);
  for (Platform::MeshRenderer* renderer : {m_smFlameOuterMeshRenderer.Get(), m_smFlameInnerMeshRenderer.Get()}) {
    if (!renderer) continue;
    const std::shared_ptr<Platform::Material>& material = renderer->sharedMaterial();
    if (material && material->HasProperty(m_seedPropertyName)) material->SetFloat(m_seedPropertyName, seed);
  }
}

void ShipTrail::TutorialUnpaused(bool isPause) {
  // A pause leaves a running timer alone, and another unpause starts the delay afresh.
  if (!isPause) m_stiffnessTimer = m_stiffnessDelay;
}

}  // namespace SKV
