#pragma once
// The tutorial's start ribbon: rides along the track's centre path ahead of the player's
// furthest lap distance, fades in as the ship comes near, and is dismissed by the tutorial's
// scene events.

#include <limits>
#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Renderer.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"

namespace SKV {

class RaceRibbon : public Platform::Behaviour {
 public:
  void Init() { active = true; }
  void HideRibbons();
  // Every ribbon's size becomes (dismissCurve(value), 2.5).
  void UpdateRibbons(float value);
  float Alpha() const { return m_alpha; }

  Platform::Ref<Platform::GameObject> wallCollider;
  std::vector<Platform::Ref<Platform::SpriteRenderer>> ribbons;
  std::vector<Platform::Ref<Platform::Renderer>> woods;
  Platform::AnimationCurve dismissCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float timeCounter = 0.0f;
  bool dismissingRibbons = false;
  float lastKeyframeTime = 0.0f;
  bool active = false;
  float fadeInMinDistance = 2.5f;
  float fadeInMaxDistance = 5.0f;
  float rotateSpeed = 10.0f;
  float fadeOutSpeed = 10.0f;
  float biggestLapDistance = -std::numeric_limits<float>::infinity();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Follow(float frame);
  void SetAlpha(float alpha);

  float m_alpha = 1.0f;
};

}  // namespace SKV
