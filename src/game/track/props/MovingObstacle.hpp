#pragma once
// MovingObstacle: a track hazard that slides from side to side across the track by a curve,
// with arrows on it and beside the track that warn which way it goes next, and dust where it
// stops. It runs on the local player's race clock whenever that racer exists, so the
// devices of a session see it in the same place; obstacles at different places run out of
// phase.

#include <memory>
#include <string>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {
class GameObject;
class Material;
class MeshRenderer;
class SpriteRenderer;
}  // namespace Platform

namespace SKV {

class MovingObstacle : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  // The component's own object when unset.
  Platform::Ref<Platform::GameObject> movingObject;
  float moveSpeed = 0.5f;  // cycles per second of the slide pattern
  float moveDistance = 1.0f;
  int moveDir = 1;  // -1 mirrors the slide
  Platform::AnimationCurve moveCurve;  // offset over one half-cycle

  // Every picture, effect, mesh and material below is optional.
  Platform::Ref<Platform::SpriteRenderer> leftArrow, rightArrow;
  Platform::Ref<Platform::SpriteRenderer> externalLeftArrow, externalRightArrow;
  Platform::Color baseColor = Platform::Color::white;
  Platform::AnimationCurve activeCurve;
  // Particle effects (IParticleSystem).
  Platform::Ref<Platform::GameObject> leftParticles, rightParticles;
  std::shared_ptr<Platform::Material> arrowShaderMaterial;
  std::string leftArrowParameter = "_BrightnessLeft";
  std::string rightArrowParameter = "_BrightnessRight";
  Platform::Ref<Platform::MeshRenderer> leftArrowRender, rightArrowRender;
  std::shared_ptr<Platform::Material> m_leftArrowMat, m_rightArrowMat;

  float m_startTime = 0.0f;  // phase offset
  float m_oldPerc = 0.0f;
  Platform::Vector3 StartPosition;

  void UpdateDustParticles(float _positive, float _evaluatePerc);
  void UpdateExternalArrows(float _positive, float _evaluatePerc);

  // The slide's reach either side, in red.
  void OnDrawGizmos() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::GameObject& Mover() const;

  bool m_started = false;
};

}  // namespace SKV
