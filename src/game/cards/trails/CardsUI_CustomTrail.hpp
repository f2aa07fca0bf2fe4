#pragma once
// A glowing trail: points are thrown from the trail's own position at a fixed rate, drift
// with a velocity that friction slows, retire after their life and wait in a pool for reuse,
// and are drawn as a line whose width follows a curve along the trail. A running trail
// allocates no points and no key arrays once its counts have been seen.

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/rendering/LineRenderer.hpp"
#include "platform/engine/rendering/Material.hpp"

namespace CardCollection {

class CardsUI_CustomTrail : public Platform::Behaviour {
 public:
  class TrailPoint {
   public:
    void Initialize(Platform::Vector3 startPosition, Platform::Vector3 startVelocity, CardsUI_CustomTrail* owner);
    void UpdatePoint(float friction);
    void RunPointPhysics(float friction, float DT);
    void Destroy();

    CardsUI_CustomTrail* _myOwner = nullptr;
    Platform::Vector3 position;
    Platform::Vector3 velocity;
    float life = 0.0f;
    bool isActive = false;
    TrailPoint* neighbourAbove = nullptr;  // newer
    TrailPoint* neighbourBelow = nullptr;  // older
  };

  void Start() override;
  void Update() override;

  TrailPoint* AddTrailPoint(Platform::Vector3 position, Platform::Vector3 direction);
  void Clear();
  void DrawTrail();
  float CalculateTrailDistance() const;
  void UpdateTrailPoints();
  void InitWidthCurve() { widthCurve = ScaleAnimationCurve(widthCurve, lineThickness); }
  static Platform::AnimationCurve ScaleAnimationCurve(const Platform::AnimationCurve& curve, float scale);
  void SetScaleCurve(Platform::AnimationCurve newCurve) { widthCurve = std::move(newCurve); }
  void SetColour(const Platform::Gradient& newcol);
  void SetVelocity(float newVelocity) { _pointVelocity = newVelocity; }
  void SetMaterial(std::shared_ptr<Platform::Material> newMaterial);

  float DeltaTime() const;
  float Friction() const noexcept { return _frict; }
  void SetFriction(float friction) noexcept { _frict = friction; }
  const std::vector<TrailPoint*>& ActivePoints() const noexcept { return _activePoints; }
  std::size_t PooledPoints() const noexcept { return _availablePoints.size(); }
  Platform::LineRenderer* Line() const { return _lineRenderer.Get(); }

  float _frict = 0.916f;
  bool _usesUnscaledTime = true;
  float _createPointRate = 0.05f;
  bool emitting = true;
  float initialVelocity = 1.0f;
  float pointLife = 3.0f;
  float lineThickness = 1.0f;
  Platform::AnimationCurve widthCurve = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  Platform::Gradient color;
  Platform::Vector3 ejectDirection{0.0f, 0.0f, 1.0f};
  std::shared_ptr<Platform::Material> material;

 private:
  TrailPoint* TakePoint();

  Platform::Ref<Platform::LineRenderer> _lineRenderer;
  float _pointVelocity = 0.0f;
  float _createPointTimer = 0.0f;
  Platform::Vector3 _lastPointPosition;
  Platform::Quaternion _oldVelDir = Platform::Quaternion::identity;
  std::vector<TrailPoint*> _activePoints;  // newest first
  std::vector<TrailPoint*> _availablePoints;
  std::vector<std::unique_ptr<TrailPoint>> _allPoints;
  std::map<int, std::vector<Platform::Keyframe>> _drawTrailKeyframeArrays;
  std::vector<Platform::Vector3> _linePositions;
};

// Vectors interpolated by angle and length, as a point's direction swings toward the next.
Platform::Vector3 SlerpVectors(Platform::Vector3 a, Platform::Vector3 b, float t);

}  // namespace CardCollection
