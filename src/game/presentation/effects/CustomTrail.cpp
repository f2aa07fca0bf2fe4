/*
 * Simulates a ribbon as a doubly linked list of points held by index in one vector. Step ages and
 * moves the points from oldest to newest, retires some, then drops new ones for the time that
 * passed and marks the line as changed. Draw is registered as the line's fill callback and copies
 * the list into the renderer, newest first, behind the emitter's own position. Retired slots go to
 * a free list, so indexes stay valid while references into the vector do not survive its growth.
 */
#include "game/presentation/effects/CustomTrail.hpp"

#include <cmath>

#include "game/presentation/effects/Pictures.hpp"
#include "game/presentation/effects/RaceQueries.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;

namespace {
// The sink depth is a distance below a point's creation height, and the rate is the share of the
// remaining gap closed per second. Below the slow speed a point may be retired for lying within
// the bunch distance of its older neighbour.
constexpr float kSinkDepth = 0.15f;
constexpr float kSinkRate = 10.0f;
constexpr float kSlowSpeed = 0.25f;
constexpr float kBunchDistance = 0.75f;
constexpr float kSamePlace = 0.00001f;

// The engine's spherical blend of two vectors: the direction turns, the length blends.
Vector3 SlerpVector(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  const float lengthA = a.magnitude();
  const float lengthB = b.magnitude();
  // A vector of almost no length has no direction to turn, and dividing by its length would blow
  // up.
  if (lengthA < 1e-6f || lengthB < 1e-6f) return Vector3::Lerp(a, b, t);
  const Vector3 from = a / lengthA;
  const Vector3 to = b / lengthB;
  // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN.
  const float dot = Mathf::Clamp(Vector3::Dot(from, to), -1.0f, 1.0f);
  const Vector3 across = to - from * dot;
  const float acrossLength = across.magnitude();
  const float length = lengthA + (lengthB - lengthA) * t;
  if (acrossLength < 1e-6f) return Vector3::Lerp(from, to, t).normalized() * length;
  const float angle = std::acos(dot) * t;
  // Turns within the plane of the two vectors, using the part of the target at right angles to the
  // start as second axis. From (1, 0, 0) to (0, 2, 0) at t = 0.5 the angle is 45 degrees and the
  // length 1.5, which gives about (1.06, 1.06, 0).
  return (from * std::cos(angle) + across / acrossLength * std::sin(angle)) * length;
}
}  // namespace

void CustomTrail::Awake() {
  m_lineRenderer = gameObject().GetComponent<Platform::LineRenderer>();
  if (!m_lineRenderer) m_lineRenderer = &gameObject().AddComponent<Platform::LineRenderer>();
  // The line is drawn from the points when a camera (or anyone) reads it.
  m_lineRenderer->SetFill([this] { Draw(); });
  m_pictured = Pictures::Taken();
  if (!m_pictured) WantUpdates(false);
  // Overwrites the point velocity, so a SetVelocity made before Awake is lost.
  pointVelocity = initialVelocity;
  lastPointPosition = transform().position();
  oldVelDir = transform().rotation();
}

// The callback captured this, and the line can outlive the trail, so it must be taken off here.
CustomTrail::~CustomTrail() {
  if (Platform::LineRenderer* line = m_lineRenderer.Get()) line->SetFill(nullptr);
}

void CustomTrail::Update() {
  if (m_pictured) Step(Platform::Time::deltaTime());
}

void CustomTrail::Redraw() {
  if (Platform::LineRenderer* line = m_lineRenderer.Get()) line->MarkChanged();
}

// Multiplies key values and carries over the wrap modes, which the keys alone do not hold.
// InitWidthCurve stores the result over its input, so running it twice with a thickness of 2
// widens the curve by 4.
Platform::AnimationCurve CustomTrail::ScaleAnimationCurve(const Platform::AnimationCurve& curve, float scale) {
  std::vector<Platform::Keyframe> keys = curve.keys();
  for (Platform::Keyframe& key : keys) key.value *= scale;
  Platform::AnimationCurve scaled(std::move(keys));
  scaled.SetPreWrapMode(curve.preWrapMode());
  scaled.SetPostWrapMode(curve.postWrapMode());
  return scaled;
}

void CustomTrail::RunPointPhysics(TrailPoint& point, float friction, float dt) const {
  // Dividing by 1 + friction * dt slows a point without ever reversing it, however long the step:
  // friction 0.916 and dt 0.02 keep about 98.2% of the velocity.
  const float k = 1.0f / (friction * dt + 1.0f);
  point.velocity = point.velocity * k;
  point.position = point.position + point.velocity * dt;
  // The clamp stops a long step from overshooting: from 0.1 seconds on, the point lands exactly on
  // its target height.
  if (!usedInMenu) point.position.y += (point.targetY - point.position.y) * Mathf::Clamp01(dt * kSinkRate);
  point.life += dt;
}

bool CustomTrail::UpdatePoint(int index, float friction) {
  TrailPoint& point = m_points[static_cast<std::size_t>(index)];
  RunPointPhysics(point, friction, DT);
  if (point.life >= pointLife) return true;
  if (point.velocity.magnitude() > kSlowSpeed) return false;
  // Both end points are kept until they age out, since bunching needs a neighbour on each side.
  if (point.neighbourAbove < 0 || point.neighbourBelow < 0 || m_activeCount < 3) return false;
  const TrailPoint& older = m_points[static_cast<std::size_t>(point.neighbourAbove)];
  return older.isActive && Vector3::Distance(older.position, point.position) < kBunchDistance;
}

// Joins the two neighbours to each other, moves the list ends if needed and frees the slot. The
// point must be active: retiring it twice would put its index in the pool twice and let two new
// points share one slot.
void CustomTrail::Retire(int index) {
  TrailPoint& point = m_points[static_cast<std::size_t>(index)];
  if (point.neighbourAbove >= 0) m_points[static_cast<std::size_t>(point.neighbourAbove)].neighbourBelow = point.neighbourBelow;
  if (point.neighbourBelow >= 0) m_points[static_cast<std::size_t>(point.neighbourBelow)].neighbourAbove = point.neighbourAbove;
  if (m_newest == index) m_newest = point.neighbourAbove;
  if (m_oldest == index) m_oldest = point.neighbourBelow;
  point.isActive = false;
  point.neighbourAbove = point.neighbourBelow = -1;
  m_available.push_back(index);
  --m_activeCount;
}

int CustomTrail::AddPoint(Vector3 position, Vector3 pushDirection) {
  int index;
  if (!m_available.empty()) {
    index = m_available.back();
    m_available.pop_back();
  } else {
    index = static_cast<int>(m_points.size());
    m_points.emplace_back();
  }
  // The reference is taken after the store may have grown, because growth moves the points. A
  // reused slot has every field written again, so nothing of its former point remains.
  TrailPoint& point = m_points[static_cast<std::size_t>(index)];
  point.velocity = pushDirection.normalized() * pointVelocity;
  point.position = position;
  point.createPosition = position;
  point.life = 0.0f;
  point.initialLife = 0.0f;
  point.isActive = true;
  point.targetY = position.y - kSinkDepth;
  point.neighbourAbove = m_newest;
  point.neighbourBelow = -1;
  if (m_newest >= 0) m_points[static_cast<std::size_t>(m_newest)].neighbourBelow = index;
  m_newest = index;
  if (m_oldest < 0) m_oldest = index;
  ++m_activeCount;
  return index;
}

void CustomTrail::Step(float frameTime) {
  DT = frameTime * (UsesGameSpeed ? RaceQueries::GameSpeed() : 1.0f);

  for (int index = m_oldest; index >= 0;) {
    // Read before the update, because Retire clears the links. Going from oldest to newest means
    // the older neighbour has already moved when UpdatePoint measures the distance to it.
    const int newer = m_points[static_cast<std::size_t>(index)].neighbourBelow;
    if (UpdatePoint(index, frict)) Retire(index);
    index = newer;
  }

  // A rate of zero would never empty the timer.
  if (!emitting || createPointRate <= 0.0f) {
    createPointTimer = 0.0f;
  } else {
    createPointTimer += DT;
    if (createPointTimer >= createPointRate) {
      // n is the number of whole intervals due, and g the share of the elapsed time they cover.
      // With a rate of 0.05 and a timer of 0.12, n is 2 and g about 0.83: two points are spread
      // over 83% of the way to the emitter, and 0.02 seconds stay for the next step.
      const float n = std::floor(createPointTimer / createPointRate);
      const float g = createPointRate * n / createPointTimer;
      const Vector3 emitter = transform().position();
      const Vector3 toEmitter = emitter - lastPointPosition;
      const float distance = toEmitter.magnitude();
      const Vector3 direction = distance < kSamePlace ? Vector3::zero : toEmitter / distance;
      const Quaternion q = Quaternion::Slerp(oldVelDir, transform().rotation(), g);
      const Vector3 step = direction * g * distance;
      const Vector3 eject = ejectDirection.normalized();
      for (int f = 1; createPointTimer >= createPointRate; ++f) {
        createPointTimer -= createPointRate;
        const float t = static_cast<float>(f) / n;
        const Vector3 position = SlerpVector(lastPointPosition, lastPointPosition + step, t);
        Vector3 push = Quaternion::Slerp(oldVelDir, q, t) * eject;
        // Averaging with the newest point's direction softens kinks when the emitter turns
        // sharply.
        if (m_newest >= 0)
          push = Vector3::Lerp(push, m_points[static_cast<std::size_t>(m_newest)].velocity.normalized(), 0.5f);
        const int added = AddPoint(position, push);
        // Ages each point by the time since it was due. In the example above the first point gets
        // 0.07 seconds and the second 0.02, so spacing does not depend on the frame rate alone.
        if (!usedInMenu) RunPointPhysics(m_points[static_cast<std::size_t>(added)], frict, createPointTimer);
      }
      // Moves to the last point dropped, not to the emitter, which keeps the position in step with
      // the time left in the timer.
      lastPointPosition = lastPointPosition + step;
      oldVelDir = q;
    }
  }
  Redraw();
}

float CustomTrail::CalculateTrailDistance() const {
  float length = 0.0f;
  for (int index = m_newest; index >= 0;) {
    const TrailPoint& point = m_points[static_cast<std::size_t>(index)];
    if (point.neighbourAbove >= 0)
      length += Vector3::Distance(point.position, m_points[static_cast<std::size_t>(point.neighbourAbove)].position);
    index = point.neighbourAbove;
  }
  return length;
}

void CustomTrail::Draw() {
  Platform::LineRenderer* line = m_lineRenderer.Get();
  if (!line) return;
  // One slot more than the points: slot 0 is the emitter itself, so the ribbon stays attached
  // between drops.
  line->SetPositionCount(m_activeCount + 1);
  line->SetPosition(0, transform().position());
  const float total = CalculateTrailDistance();
  m_widthKeys.clear();
  float along = 0.0f;
  int slot = 1;
  for (int index = m_newest; index >= 0;) {
    const TrailPoint& point = m_points[static_cast<std::size_t>(index)];
    line->SetPosition(slot++, point.position);
    if (m_activeCount == 1) {
      // A lone point has no length to spread the curve over, so its width is 0.
      m_widthKeys.emplace_back(0.0f, 0.0f);
    } else {
      // Places each width key by distance rather than by index. Points at 0, 1 and 4 units along
      // the trail get keys at 0, 0.25 and 1. The stretch from the emitter to the newest point is
      // not counted in either length.
      const float t = total > 0.0f ? along / total : 0.0f;
      m_widthKeys.emplace_back(t, widthCurve.Evaluate(t));
    }
    if (point.neighbourAbove >= 0)
      along += Vector3::Distance(point.position, m_points[static_cast<std::size_t>(point.neighbourAbove)].position);
    index = point.neighbourAbove;
  }
  line->SetWidthCurveKeys(m_widthKeys);
  line->SetColorGradient(color);
  if (line->sharedMaterial() != material) line->SetSharedMaterial(material);
}

void CustomTrail::Clear() {
  while (m_newest >= 0) Retire(m_newest);
  // Starting again from the emitter's present place keeps a moved ship from dropping points across
  // the gap.
  lastPointPosition = transform().position();
  oldVelDir = transform().rotation();
  Redraw();
}

// The pointers lead into the store, so they hold until the next Step or Clear, which may move,
// retire or reuse the points.
std::vector<const CustomTrail::TrailPoint*> CustomTrail::ActivePoints() const {
  std::vector<const TrailPoint*> points;
  for (int index = m_newest; index >= 0; index = m_points[static_cast<std::size_t>(index)].neighbourAbove)
    points.push_back(&m_points[static_cast<std::size_t>(index)]);
  return points;
}

}  // namespace SKV
