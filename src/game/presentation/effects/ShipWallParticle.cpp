/*
 * Prepares the spray's child systems once, then reshapes them from the grind strength on each Play
 * call. Play goes through EnsureInitialized first, because the colour blend reads key lists that
 * are copied there. The parent effect alone is started, stopped and asked whether it plays; the
 * children only receive settings. Play also moves the boost timer on by the frame time, so a
 * second call in one frame would advance the blend twice.
 */
#include "game/presentation/effects/ShipWallParticle.hpp"

#include "game/presentation/effects/GradientBlend.hpp"
#include "game/presentation/effects/ParticleEffect.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Mathf;

// An empty child list leaves _initialized false, so later calls look again and children added
// afterwards still get set up; only the warning is held to once.
bool ShipWallParticle::EnsureInitialized() {
  if (_initialized) return true;
  if (dynamicParticles.empty()) {
    if (!_initFailedLogged) Platform::Console::LogWarning("[ShipWallParticle] No child particle systems: the spray does not run", this);
    _initFailedLogged = true;
    return false;
  }
  // The keys are copied a single time, so a gradient changed after this point does not reach the
  // blend in Play.
  for (DynamicParticles& child : dynamicParticles) {
    child.normalColourKeys = child.normalColor.colorKeys();
    child.normalAlphaKeys = child.normalColor.alphaKeys();
    child.boostColourKeys = child.boostColor.colorKeys();
    child.boostAlphaKeys = child.boostColor.alphaKeys();
    if (child.changesColour && child.particleSystem) child.particleSystem->SetColorOverLifetime(child.normalColor);
  }
  _initialized = true;
  return true;
}

IParticleSystem* ShipWallParticle::parentParticle() const { return parentParticleEffect; }

bool ShipWallParticle::isPlaying() const { return parentParticleEffect && parentParticleEffect->isPlaying(); }

void ShipWallParticle::Stop() {
  if (parentParticleEffect && !parentParticleEffect->isStopped()) parentParticleEffect->Stop();
}

void ShipWallParticle::Play(float scale, Platform::Vector3 normal, Platform::Vector3 shipdir) {
  if (!EnsureInitialized()) return;
  if (parentParticleEffect && !parentParticleEffect->isPlaying()) parentParticleEffect->Play();

  const float dt = Platform::Time::deltaTime();
  const float before = boostingTimer;
  // The timer doubles as the blend weight: it climbs from 0 to 1 over one second of boosting and
  // falls back at the same pace. Once it rests at either end boostMoved is false and the gradients
  // are not rebuilt.
  boostingTimer = isBoosting ? std::min(boostingTimer + dt, 1.0f) : std::max(boostingTimer - dt, 0.0f);
  const bool boostMoved = boostingTimer != before;

  for (DynamicParticles& child : dynamicParticles) {
    Platform::ParticleSystem* system = child.particleSystem.Get();
    if (!system) continue;
    system->transform().LookAt(child.faceShip ? shipdir : normal);
    if (child.changesEmission) {
      const float d = child.emissionCurve.Evaluate(scale);
      // Each pair is read as (value at curve 0, value at curve 1). With minEmission (2, 6),
      // maxEmission (4, 10) and d = 0.5 the burst count ranges from 4 to 7.
      system->SetFirstBurstCount({child.minEmission.x + d * (child.minEmission.y - child.minEmission.x),
                                  child.maxEmission.x + d * (child.maxEmission.y - child.maxEmission.x)});
      system->SetRateOverTime({d * child.constantRange.x, d * child.constantRange.y});
    }
    if (child.changesScale) {
      const float size = child.minScale + child.scaleCurve.Evaluate(scale) * (child.maxScale - child.minScale);
      system->SetStartSize(Mathf::Clamp(size, child.minScale, child.maxScale));
    }
    if (child.changesAlpha) {
      Platform::Color colour = system->startColor();
      const float alpha = child.minAlpha + child.alphaCurve.Evaluate(scale) * (child.maxAlpha - child.minAlpha);
      colour.a = Mathf::Clamp(alpha, child.minAlpha, child.maxAlpha);
      system->SetStartColor(colour);
    }
    if (child.changesColour && boostMoved && !child.normalColourKeys.empty() && !child.normalAlphaKeys.empty() &&
        !child.boostColourKeys.empty() && !child.boostAlphaKeys.empty()) {
      GradientBlend::LerpGradientKeys(child.normalColourKeys, child.boostColourKeys, child.normalAlphaKeys,
                                      child.boostAlphaKeys, boostingTimer, 1.0f, 1.0f, 0.5f, m_colourScratch,
                                      m_alphaScratch);
      m_gradientScratch.AssignKeys(m_colourScratch, m_alphaScratch);
      system->SetColorOverLifetime(m_gradientScratch);
    }
  }
}

}  // namespace SKV
