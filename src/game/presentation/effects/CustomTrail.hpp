#pragma once
// The game's own ribbon trail: it drops points from its emitter at a fixed rate, pushes each a
// little out of the flame, lets them drift with friction and sink slightly, retires them by age
// or when they bunch up, and draws them as a line whose width follows a curve along the
// trail's length. Points are pooled and the width keys reuse one buffer, so a warm trail
// allocates nothing per frame; the line is drawn only when something reads it.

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

namespace SKV {

class CustomTrail final : public Platform::Behaviour {
 public:
  // One dropped point; neighbours are indexes into the trail's point store (-1 for none).
  struct TrailPoint {
    Platform::Vector3 position;
    Platform::Vector3 createPosition;
    Platform::Vector3 velocity;
    float life = 0.0f;
    float initialLife = 0.0f;
    bool isActive = false;
    float targetY = 0.0f;
    int neighbourAbove = -1;  // the next older point
    int neighbourBelow = -1;  // the next newer point
  };

  ~CustomTrail() override;

  // --- settings ---------------------------------------------------------------------------
  bool emitting = true;
  bool usedInMenu = false;
  float minDist = 0.5f;
  float initialVelocity = 5.0f;
  float frict = 0.916f;
  float pointLife = 3.0f;
  float lineThickness = 1.0f;
  Platform::AnimationCurve widthCurve;  // 0 = the newest end
  Platform::Gradient color;
  Platform::Vector3 ejectDirection = Platform::Vector3::forward;
  std::shared_ptr<Platform::Material> material;
  bool UsesGameSpeed = true;
  float createPointRate = 0.05f;  // seconds between points

  // --- state ------------------------------------------------------------------------------
  float DT = 1.0f;  // this frame's time step
  float pointVelocity = 0.0f;
  float createPointTimer = 0.0f;
  Platform::Vector3 lastPointPosition;
  Platform::Quaternion oldVelDir = Platform::Quaternion::identity;

  float Friction() const { return frict; }
  void SetFriction(float friction) { frict = friction; }

  void Clear();
  void SetColour(const Platform::Gradient& gradient) { color = gradient; }
  void SetMaterial(std::shared_ptr<Platform::Material> value) { material = std::move(value); }
  void SetScaleCurve(const Platform::AnimationCurve& curve) { widthCurve = curve; }
  void SetVelocity(float velocity) { pointVelocity = velocity; }
  // Scales the width curve by the line thickness.
  void InitWidthCurve() { widthCurve = ScaleAnimationCurve(widthCurve, lineThickness); }
  static Platform::AnimationCurve ScaleAnimationCurve(const Platform::AnimationCurve& curve, float scale);
  // Length along the active points, newest to oldest.
  float CalculateTrailDistance() const;

  // One trail step of the given frame time (what Update runs with the frame's own, in an
  // engine that may take pictures; the points are read by nothing else).
  void Step(float frameTime);

  int ActivePointCount() const { return m_activeCount; }
  // The active points, newest first.
  std::vector<const TrailPoint*> ActivePoints() const;
  Platform::LineRenderer* lineRenderer() const { return m_lineRenderer.Get(); }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void RunPointPhysics(TrailPoint& point, float friction, float dt) const;
  // Whether the point retires this frame.
  bool UpdatePoint(int index, float friction);
  void Retire(int index);
  int AddPoint(Platform::Vector3 position, Platform::Vector3 pushDirection);
  // The line from the points as they are now; run when the line is read.
  void Draw();
  void Redraw();

  Platform::Ref<Platform::LineRenderer> m_lineRenderer;
  std::vector<TrailPoint> m_points;  // the store: active and pooled points
  std::vector<int> m_available;      // pooled indexes, the last reused first
  int m_newest = -1;
  int m_oldest = -1;
  int m_activeCount = 0;
  std::vector<Platform::Keyframe> m_widthKeys;
  bool m_pictured = true;  // whether the engine may take a picture of the points
};

}  // namespace SKV
