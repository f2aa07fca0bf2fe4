/*
 * Draws a trail behind a moving object with a line renderer. Each Update ages and moves the live
 * points, emits new ones at a fixed rate along the path covered since the last emission, then
 * redraws the line. _activePoints is ordered from newest to oldest, and expired points go to
 * _availablePoints for reuse, while _allPoints owns them all. Start must run before Update, since
 * it creates the renderer and sets the starting position and rotation.
 */
#include "game/cards/trails/CardsUI_CustomTrail.hpp"

#include <cmath>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace CardCollection {

namespace {

// Vectors too short to have a dependable direction become zero, which avoids dividing by almost
// nothing.
Platform::Vector3 NormalisedOrZero(Platform::Vector3 v) {
  const float length = v.magnitude();
  return length < 0.00001f ? Platform::Vector3::zero : v * (1.0f / length);
}

}  // namespace

// Turns the direction along the arc from a to b while the length changes linearly. From (2,0,0) to
// (0,4,0) at t = 0.5 the length is 3 and the direction lies at 45 degrees, giving about (2.12,
// 2.12, 0).
Platform::Vector3 SlerpVectors(Platform::Vector3 a, Platform::Vector3 b, float t) {
  const float la = a.magnitude(), lb = b.magnitude();
  const float length = la + (lb - la) * t;
  if (la < 1e-6f || lb < 1e-6f) return Platform::Vector3::Lerp(a, b, t);
  const Platform::Vector3 ua = a * (1.0f / la), ub = b * (1.0f / lb);
  // Rounding can push the dot product of unit vectors just past 1, where acos would return NaN.
  const float cosine = Platform::Mathf::Clamp(Platform::Vector3::Dot(ua, ub), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  // Nearly parallel vectors have a sine close to 0, which the weights below divide by.
  if (angle < 1e-5f) return Platform::Vector3::Lerp(a, b, t);
  const float s = std::sin(angle);
  const Platform::Vector3 direction = ua * (std::sin((1.0f - t) * angle) / s) + ub * (std::sin(t * angle) / s);
  return direction * length;
}

// Resets the state left from an earlier use, as points are recycled. The neighbour links are
// cleared here, so AddTrailPoint has to set them afterwards.
void CardsUI_CustomTrail::TrailPoint::Initialize(Platform::Vector3 startPosition, Platform::Vector3 startVelocity,
                                                 CardsUI_CustomTrail* owner) {
  neighbourAbove = neighbourBelow = nullptr;
  _myOwner = owner;
  position = startPosition;
  velocity = startVelocity;
  life = 0.0f;
  isActive = true;
}

void CardsUI_CustomTrail::TrailPoint::UpdatePoint(float friction) {
  if (!isActive) return;
  RunPointPhysics(friction, _myOwner->DeltaTime());
  // Only marks the point as expired; UpdateTrailPoints unlinks and recycles it.
  if (life >= _myOwner->pointLife) isActive = false;
}

void CardsUI_CustomTrail::TrailPoint::RunPointPhysics(float friction, float DT) {
  // Dividing by 1 + friction * DT slows the point without reversing it, however long the frame, as
  // long as friction is not negative. Friction 2 and DT 0.5 halve the velocity.
  const float k = 1.0f / (friction * DT + 1.0f);
  velocity = velocity * k;
  position = position + velocity * DT;
  life += DT;
}

// Joins the two neighbours to each other and drops the point's own links. No memory is freed, as
// the point goes back to the pool.
void CardsUI_CustomTrail::TrailPoint::Destroy() {
  if (neighbourAbove) neighbourAbove->neighbourBelow = neighbourBelow;
  if (neighbourBelow) neighbourBelow->neighbourAbove = neighbourAbove;
  neighbourAbove = neighbourBelow = nullptr;
}

float CardsUI_CustomTrail::DeltaTime() const {
  // Emission and point ageing both read this clock, so they keep the same pace.
  return _usesUnscaledTime ? Platform::Time::unscaledDeltaTime() : Platform::Time::deltaTime();
}

void CardsUI_CustomTrail::Start() {
  _lastPointPosition = transform().position();
  _oldVelDir = transform().rotation();
  _pointVelocity = initialVelocity;
  _lineRenderer = &gameObject().AddComponent<Platform::LineRenderer>();
  _lineRenderer->SetSharedMaterial(material);
  _lineRenderer->SetPositionCount(0);
  _lineRenderer->SetColorGradient(color);
}

void CardsUI_CustomTrail::Update() {
  // Old points are advanced before new ones are added, so a new point is drawn where it was
  // emitted.
  UpdateTrailPoints();
  if (emitting) {
    _createPointTimer += DeltaTime();
    if (_createPointTimer >= _createPointRate) {
      const Platform::Vector3 here = transform().position();
      const float distance = Platform::Vector3::Distance(_lastPointPosition, here);
      const Platform::Vector3 dir = distance <= 0.00001f ? Platform::Vector3::zero : (here - _lastPointPosition) * (1.0f / distance);
      // Several points can be due after a long frame. With a rate of 0.1 and a timer of 0.25, due
      // is 2 and share is 0.8: the points cover the first 80% of the movement, at t = 0.5 and 1,
      // and 0.05 stays in the timer.
      const int due = static_cast<int>(std::floor(_createPointTimer / _createPointRate));
      const float share = _createPointRate * static_cast<float>(due) / _createPointTimer;
      const Platform::Quaternion target = Platform::Quaternion::Slerp(_oldVelDir, transform().rotation(), share);
      const Platform::Vector3 step = dir * (share * distance);
      for (int f = 1; _createPointTimer >= _createPointRate; ++f) {
        _createPointTimer -= _createPointRate;
        const float t = static_cast<float>(f) / static_cast<float>(due);
        const Platform::Vector3 position = SlerpVectors(_lastPointPosition, _lastPointPosition + step, t);
        const Platform::Quaternion rotation = Platform::Quaternion::Slerp(_oldVelDir, target, t);
        Platform::Vector3 direction = NormalisedOrZero(rotation * NormalisedOrZero(ejectDirection));
        // Averaging with the newest point's heading softens sudden turns. The halved sum does not
        // alter the speed, because AddTrailPoint normalises the direction again.
        if (!_activePoints.empty())
          direction = (direction + NormalisedOrZero(_activePoints.front()->velocity)) * 0.5f;
        AddTrailPoint(position, direction);
      }
      // Advances by the emitted share and not to the current position, so the rest of the path is
      // left for the time still in the timer.
      _lastPointPosition = _lastPointPosition + step;
      _oldVelDir = target;
    }
  } else {
    _createPointTimer = 0.0f;
  }
  DrawTrail();
}

void CardsUI_CustomTrail::UpdateTrailPoints() {
  // Runs backwards so that erasing an entry does not shift those still to be visited.
  for (std::size_t i = _activePoints.size(); i-- > 0;) {
    TrailPoint* point = _activePoints[i];
    point->UpdatePoint(_frict);
    if (!point->isActive) {
      point->Destroy();
      _availablePoints.push_back(point);
      _activePoints.erase(_activePoints.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// Reuses an expired point before allocating. Points are held by unique_ptr, so the raw pointers in
// the other lists stay valid when _allPoints grows.
CardsUI_CustomTrail::TrailPoint* CardsUI_CustomTrail::TakePoint() {
  if (!_availablePoints.empty()) {
    TrailPoint* point = _availablePoints.back();
    _availablePoints.pop_back();
    return point;
  }
  _allPoints.push_back(std::make_unique<TrailPoint>());
  return _allPoints.back().get();
}

CardsUI_CustomTrail::TrailPoint* CardsUI_CustomTrail::AddTrailPoint(Platform::Vector3 position, Platform::Vector3 direction) {
  TrailPoint* point = TakePoint();
  point->Initialize(position, NormalisedOrZero(direction) * _pointVelocity, this);
  // The previous newest point becomes the neighbour above, and the new point goes in front of it.
  if (!_activePoints.empty()) {
    point->neighbourAbove = _activePoints.front();
    _activePoints.front()->neighbourBelow = point;
  }
  _activePoints.insert(_activePoints.begin(), point);
  return point;
}

void CardsUI_CustomTrail::Clear() {
  for (TrailPoint* point : _activePoints) {
    point->isActive = false;
    point->Destroy();
    _availablePoints.push_back(point);
  }
  _activePoints.clear();
  // Emission restarts from the current place; otherwise the next points would be spread from where
  // the trail was before.
  _lastPointPosition = transform().position();
  _oldVelDir = transform().rotation();
  DrawTrail();
}

// Sums the gaps between points only; the stretch from the object to the newest point is not
// counted. Fewer than two points give 0.
float CardsUI_CustomTrail::CalculateTrailDistance() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < _activePoints.size(); ++i)
    total += Platform::Vector3::Distance(_activePoints[i - 1]->position, _activePoints[i]->position);
  return total;
}

void CardsUI_CustomTrail::DrawTrail() {
  Platform::LineRenderer* line = _lineRenderer.Get();
  if (!line) return;
  const int n = static_cast<int>(_activePoints.size());
  // One position more than there are points, because the line begins at the object itself.
  _linePositions.resize(static_cast<std::size_t>(n) + 1);
  _linePositions[0] = transform().position();
  for (int i = 0; i < n; ++i) _linePositions[static_cast<std::size_t>(i) + 1] = _activePoints[static_cast<std::size_t>(i)]->position;
  line->SetPositionCount(n + 1);
  line->SetPositions(_linePositions);
  // Key arrays are kept per point count, so a trail of steady length reuses its array at each
  // redraw.
  std::vector<Platform::Keyframe>& keys = _drawTrailKeyframeArrays[n];
  if (keys.size() != static_cast<std::size_t>(n)) keys.resize(static_cast<std::size_t>(n));
  const float total = CalculateTrailDistance();
  // Points that all lie at one spot have no length to spread the width along.
  if (n >= 2 && total > 0.0f) {
    float travelled = 0.0f;
    for (int i = 0; i < n; ++i) {
      if (i > 0)
        travelled += Platform::Vector3::Distance(_activePoints[static_cast<std::size_t>(i) - 1]->position,
                                                 _activePoints[static_cast<std::size_t>(i)]->position);
      // The width follows distance travelled, not point index. Three points with gaps of 1 and 3
      // get t = 0, 0.25 and 1, from newest to oldest.
      const float t = travelled / total;
      keys[static_cast<std::size_t>(i)] = Platform::Keyframe(t, widthCurve.Evaluate(t));
    }
  }
  line->SetWidthCurveKeys(keys);
}

// Builds a new curve from each key's time and scaled value; the curve passed in is unchanged.
Platform::AnimationCurve CardsUI_CustomTrail::ScaleAnimationCurve(const Platform::AnimationCurve& curve, float scale) {
  std::vector<Platform::Keyframe> keys;
  for (const Platform::Keyframe& key : curve.keys()) keys.emplace_back(key.time, key.value * scale);
  return Platform::AnimationCurve(std::move(keys));
}

// May be called before Start: the material is stored, and Start gives it to the renderer it
// creates. SetColour works the same way.
void CardsUI_CustomTrail::SetMaterial(std::shared_ptr<Platform::Material> newMaterial) {
  material = std::move(newMaterial);
  if (Platform::LineRenderer* line = _lineRenderer.Get()) line->SetSharedMaterial(material);
}

void CardsUI_CustomTrail::SetColour(const Platform::Gradient& newcol) {
  color = newcol;
  if (Platform::LineRenderer* line = _lineRenderer.Get()) line->SetColorGradient(color);
}

}  // namespace CardCollection
