#pragma once
// The spray of sparks where a thruster's flame grinds a wall. Its child systems change
// emission, size, alpha and colour with the grind strength, and blend toward a boost colour
// while the ship boosts (the boost timer carries between plays).

#include <vector>

#include "game/race/visuals/IShipWallParticle.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"

namespace SKV {

class ParticleEffect;

class ShipWallParticle final : public Platform::Behaviour, public IShipWallParticle {
 public:
  struct DynamicParticles {
    Platform::Ref<Platform::ParticleSystem> particleSystem;
    bool changesScale = false;
    float minScale = 0.0f;
    float maxScale = 1.0f;
    Platform::AnimationCurve scaleCurve;
    bool changesAlpha = false;
    float minAlpha = 0.0f;
    float maxAlpha = 1.0f;
    Platform::AnimationCurve alphaCurve;
    bool changesEmission = false;
    Platform::Vector2 minEmission{0.0f, 0.0f};  // burst count at strength 0 and 1 (lower end)
    Platform::Vector2 maxEmission{1.0f, 1.0f};  // (upper end)
    Platform::Vector2 constantRange{1.0f, 1.0f};
    Platform::AnimationCurve emissionCurve;
    bool changesColour = false;
    Platform::Gradient normalColor;
    Platform::Gradient boostColor;
    bool faceShip = false;

    std::vector<Platform::GradientColorKey> normalColourKeys;
    std::vector<Platform::GradientAlphaKey> normalAlphaKeys;
    std::vector<Platform::GradientColorKey> boostColourKeys;
    std::vector<Platform::GradientAlphaKey> boostAlphaKeys;
  };

  ParticleEffect* parentParticleEffect = nullptr;  // starts and stops the whole spray
  std::vector<DynamicParticles> dynamicParticles;
  bool isBoosting = false;  // set every frame by the trail
  float boostingTimer = 0.0f;

  void Play(float scale, Platform::Vector3 normal, Platform::Vector3 shipdir) override;
  void SetPosition(Platform::Vector3 point) override { transform().SetPosition(point); }
  void Stop() override;
  IParticleSystem* parentParticle() const override;
  bool isPlaying() const;
  bool isStopped() const { return !isPlaying(); }
  // Whether the spray can run: it needs child systems (a spray without is logged once).
  bool EnsureInitialized();

 protected:
  void Awake() override { EnsureInitialized(); }

 private:
  bool _initialized = false;
  bool _initFailedLogged = false;
  std::vector<Platform::GradientColorKey> m_colourScratch;
  std::vector<Platform::GradientAlphaKey> m_alphaScratch;
  Platform::Gradient m_gradientScratch;
};

}  // namespace SKV
