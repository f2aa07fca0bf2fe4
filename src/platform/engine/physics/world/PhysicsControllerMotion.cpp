/*
 * Moves a controller's upright capsule through the world by collide and slide. Move gathers the
 * bodies within reach once, then WallPathApplies picks one of two sweeps for the whole move:
 * circles against wall profiles and other capsules in the x-z plane, or Bullet's capsule casts.
 * Each sweep returns its nearest contact, and Move advances to it, records it and bends the
 * remaining motion along the surfaces met so far. The candidate and wall lists are members
 * refilled by each move, so SweepWalls and SweepBullet must run after the gathering, and one
 * instance cannot serve two moves at once.
 */
#include "platform/engine/physics/world/PhysicsControllerMotion.hpp"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/world/PhysicsBody.hpp"
#include "platform/engine/physics/world/PhysicsBroadphase.hpp"
#include "platform/engine/physics/world/PhysicsMeshData.hpp"
#include "platform/engine/physics/world/PhysicsSegmentTriangle.hpp"
#include "platform/engine/physics/world/PhysicsTuning.hpp"

namespace Platform {

namespace {

using namespace PhysicsTuning;

// Shared by unlike tests: a dot product, a crease length and a squared length, where 1e-6 means a
// length of 0.001.
constexpr float kPlaneEpsilon = 1e-6f;

// The closest contact of Bullet's casts over several bodies, skipping touches the capsule
// moves away from or along.
struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
  // A hit at exactly the closest fraction so far replaces it, so among equals the last body cast
  // wins. Returning the unchanged fraction for a skipped touch leaves the search as wide as it
  // was.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
    const btVector3& n = result.m_hitNormalLocal;
    if (result.m_hitFraction > m_closestHitFraction || n.dot(delta) >= 0.0f) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    normal = n;
    point = result.m_hitPointLocal;
    body = current;
    return result.m_hitFraction;
  }
  // The sweep's motion; its sign against the normal is what decides a skip, so it must be set
  // before the first cast.
  btVector3 delta;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
  // Set before each body's cast, since the callback takes the body it records from here.
  PhysicsBody* current = nullptr;
  PhysicsBody* body = nullptr;
};

Point3d ToD(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// The exact normal and point of a capsule's contact with a mesh (see
// PhysicsSegmentTriangle.hpp): the closest of the triangles near the contact, since the
// one Bullet names may be half of a flat quad whose other half is as near.
struct NearestTriangle final : btTriangleCallback {
  NearestTriangle(const btTransform& p, Point3d a_, Point3d b_) : pose(p), a(a_), b(b_) {}
  // Corners arrive in the body's local space and are moved to world space, where the segment a-b
  // is given. On equal distances the first triangle visited stays.
  void processTriangle(btVector3* triangle, int, int) override {
    Point3d corner[3];
    const btMatrix3x3& basis = pose.getBasis();
    const Point3d origin = ToD(pose.getOrigin());
    for (int k = 0; k < 3; ++k) {
      // Rotated in double, then moved: rounding the sum in float would cost what this is for.
      double w[3];
      for (int row = 0; row < 3; ++row)
        w[row] = double{basis[row].x()} * triangle[k].x() + double{basis[row].y()} * triangle[k].y() +
                 double{basis[row].z()} * triangle[k].z();
      corner[k] = {w[0] + origin.x, w[1] + origin.y, w[2] + origin.z};
    }
    Point3d s, t;
    const double d2 = ClosestSegmentTriangle(a, b, corner[0], corner[1], corner[2], s, t);
    if (best < 0.0 || d2 < best) best = d2, onSegment = s, onTriangle = t;
  }
  const btTransform& pose;
  Point3d a, b;
  // Squared distance; negative until a triangle has been seen, which MeshContact reads as no
  // contact.
  double best = -1.0;
  Point3d onSegment, onTriangle;
};

// Works on the capsule's centre line at the moment of contact: the normal runs from the nearest
// mesh point to the nearest point of that line, and the mesh point becomes the contact. The body
// must be a Mesh, because its shape is cast to a concave one unchecked. On false, normal and point
// are left as they were.
bool MeshContact(const PhysicsBody& body, Vector3 center, float radius, float halfSegment, Vector3& normal,
                 Vector3& point) {
  const btTransform& pose = body.object.getWorldTransform();
  // Widened by 0.01 so that a triangle just touched, or missed by rounding in the cast, still
  // falls in the box searched below.
  btCapsuleShape reach(radius + 0.01f, 2.0f * halfSegment);
  btTransform at;
  at.setIdentity();
  at.setOrigin(ToBt(center));
  btVector3 lo, hi;
  // The triangles are stored in the body's local space, so the capsule's box is taken there as
  // well.
  reach.getAabb(pose.inverseTimes(at), lo, hi);
  NearestTriangle nearest(pose, {center.x, double{center.y} - halfSegment, center.z},
                          {center.x, double{center.y} + halfSegment, center.z});
  static_cast<const btConcaveShape*>(body.TriangleShape())->processAllTriangles(&nearest, lo, hi);
  // 1e-18 is a distance of 1e-9 squared. Below it the centre line lies on the triangle and the
  // difference has no usable direction; the same test turns away the initial -1 when no triangle
  // was near.
  if (!(nearest.best > 1e-18)) return false;
  const double d = std::sqrt(nearest.best);
  const Point3d& s = nearest.onSegment;
  const Point3d& t = nearest.onTriangle;
  normal = Vector3(static_cast<float>((s.x - t.x) / d), static_cast<float>((s.y - t.y) / d),
                   static_cast<float>((s.z - t.z) / d));
  point = Vector3(static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(t.z));
  return true;
}

bool Intersects(const Bounds& a, const Bounds& b) { return a.Intersects(b); }

// A capsule standing along the world's vertical, as every character controller does.
bool UprightCapsule(const PhysicsBody& body) {
  // Tests the direction of the half segment only, so a capsule with no straight part, a ball,
  // passes too.
  return std::fabs(body.halfSegment.x) <= 1e-6f && std::fabs(body.halfSegment.z) <= 1e-6f;
}

}  // namespace

ControllerMotion::ControllerMotion(PhysicsWorld& world) : m_world(world) {
  m_candidates.reserve(64);
  m_walls.reserve(64);
}

// The box grows by the full motion length on each side, not just ahead, because a slide may turn
// the motion sideways and the list is not gathered again. With radius 0.5, half segment 1 and
// reach 2, it extends 2.5 from the centre along x and z and 3.5 along y.
void ControllerMotion::GatherCandidates(const CharacterController& controller, const PhysicsBody& self,
                                        const Capsule& capsule, float reach) {
  m_candidates.clear();
  const int layer = controller.gameObject().layer();
  const float side = capsule.radius + reach;
  const Bounds region(capsule.center, Vector3(side, capsule.halfSegment + side, side) * 2.0f);
  m_world.m_broadphase->QueryBox(region, [&](PhysicsBody& body) {
    // Triggers never block, and colliders that move with this controller would otherwise stop it
    // against itself.
    if (&body == &self || body.isTrigger || body.attached == &controller) return;
    if (!m_world.LayersCollide(layer, body.collider->gameObject().layer())) return;
    m_candidates.push_back(&body);
  });
}

// Fills m_walls on the way. A false return may leave it partly filled, so it is to be read only
// after true. One candidate in the capsule's height range that the plane test cannot represent
// sends the whole move to Bullet.
bool ControllerMotion::WallPathApplies(const Capsule& capsule, Vector3 motion) {
  m_walls.clear();
  if (!m_world.wallPathEnabled()) return false;
  // Relative to the motion's length, so a short and a long move in the same direction are judged
  // alike.
  if (std::fabs(motion.y) > kHorizontalMotionTolerance * motion.magnitude()) return false;
  const float bottom = capsule.center.y - capsule.halfSegment - capsule.radius;
  const float top = capsule.center.y + capsule.halfSegment + capsule.radius;
  const float bandBottom = capsule.center.y - capsule.halfSegment;
  const float bandTop = capsule.center.y + capsule.halfSegment;
  for (PhysicsBody* body : m_candidates) {
    // Wholly above or below the capsule: a horizontal motion never meets it.
    if (body->bounds.max().y < bottom || body->bounds.min().y > top) continue;
    if (body->shape == BodyShape::Capsule && UprightCapsule(*body)) {
      // Another upright capsule (another ship) whose straight part sits beside this one's:
      // the cross-sections that meet first are two whole circles, so the contact is the
      // circle's against a circle as wide as both. Only caps reaching it is not.
      const float half = std::fabs(body->halfSegment.y);
      // With this capsule's centre at height 0 and half segment 0.5, another centred at 1.2 with
      // the same half segment starts its straight part at 0.7, above 0.5, so a cap would meet
      // first and Bullet takes the move.
      if (body->center.y + half < bandBottom || body->center.y - half > bandTop) return false;
      m_walls.push_back(body);
      continue;
    }
    if (body->shape != BodyShape::Mesh || !body->wallUsable) return false;
    const WallFrame& wall = body->wall;
    if (wall.top < bottom || wall.bottom > top) continue;
    // Only the rounded caps reach it: the contact is not the circle's.
    if (wall.top < bandBottom || wall.bottom > bandTop) return false;
    m_walls.push_back(body);
  }
  return true;
}

// Compares fractions of the same delta across bodies, so wall-local hits need no conversion before
// being ranked. A later body must be strictly nearer to replace an earlier one.
bool ControllerMotion::SweepWalls(const Capsule& capsule, Vector3 delta, Sweep& sweep) const {
  bool found = false;
  const Vector2 start(capsule.center.x, capsule.center.z);
  const Vector2 end(capsule.center.x + delta.x, capsule.center.z + delta.z);
  for (PhysicsBody* body : m_walls) {
    if (body->shape == BodyShape::Capsule) {
      const Vector2 other(body->center.x, body->center.z);
      float fraction = 1.0f;
      Vector2 normal;
      // The other capsule is a segment of no length, and both radii are put on the moving circle:
      // radii 0.5 and 0.7 make a circle of 1.2 against a point. The true contact is found
      // afterwards by stepping the other's own radius out along the normal.
      if (!SweepCircleSegment(start, end - start, capsule.radius + body->radius, other, other, 1.0f, fraction, normal))
        continue;
      if (found && fraction >= sweep.fraction) continue;
      found = true;
      const Vector2 p = other + normal * body->radius;
      const float half = std::fabs(body->halfSegment.y);
      sweep.fraction = fraction;
      sweep.normal = Vector3(normal.x, 0.0f, normal.y);
      sweep.point = Vector3(p.x, Mathf::Clamp(capsule.center.y, body->center.y - half, body->center.y + half), p.y);
      sweep.body = body;
      continue;
    }
    const WallFrame& frame = body->wall;
    const Vector2 from = frame.ToLocal(start);
    WallSweepHit hit;
    // The profile is in the wall's local units, so the radius is scaled down with the positions: 1
    // in the world is 0.5 locally at scale 2.
    if (!body->meshData()->wall->SweepCircle(from, frame.ToLocal(end) - from, capsule.radius / frame.scale,
                                             hit))
      continue;
    if (found && hit.fraction >= sweep.fraction) continue;
    found = true;
    const Vector2 n = frame.DirectionToWorld(hit.normal);
    const Vector2 p = frame.PointToWorld(hit.point);
    sweep.fraction = hit.fraction;
    sweep.normal = Vector3(n.x, 0.0f, n.y);
    // A plane hit has no height, so the one nearest the capsule's centre within the wall is used.
    // WallPathApplies made sure the wall reaches the straight part, which keeps this point beside
    // it.
    sweep.point = Vector3(p.x, Mathf::Clamp(capsule.center.y, frame.bottom, frame.top), p.y);
    sweep.body = body;
  }
  return found;
}

// The cast gives the fraction and the body; for a mesh the normal and point are then refined by
// MeshContact at the contact position.
bool ControllerMotion::SweepBullet(const Capsule& capsule, Vector3 delta, Sweep& sweep) const {
  btCapsuleShape shape(capsule.radius, 2.0f * capsule.halfSegment);
  btTransform from, to;
  from.setIdentity();
  to.setIdentity();
  from.setOrigin(ToBt(capsule.center));
  to.setOrigin(ToBt(capsule.center + delta));
  // A box around both ends of the sweep, grown by the capsule's half size on each side, spares the
  // cast for bodies this step cannot reach.
  Bounds reach(capsule.center, Vector3::zero);
  reach.Encapsulate(capsule.center + delta);
  reach.Expand(Vector3(capsule.radius, capsule.halfSegment + capsule.radius, capsule.radius) * 2.0f);
  ClosestSweep callback;
  callback.delta = ToBt(delta);
  for (PhysicsBody* body : m_candidates) {
    if (!Intersects(body->bounds, reach)) continue;
    callback.current = body;
    btCollisionWorld::objectQuerySingle(&shape, from, to, &body->object, body->TriangleShape(),
                                        body->object.getWorldTransform(), callback, 0.0f);
  }
  if (!callback.body) return false;
  sweep.fraction = callback.m_closestHitFraction;
  sweep.normal = FromBt(callback.normal).normalized();
  sweep.point = FromBt(callback.point);
  sweep.body = callback.body;
  Vector3 normal, point;
  // The refined normal is taken only when it opposes the motion; otherwise Bullet's stays, which
  // the callback has already checked for that.
  if (callback.body->shape == BodyShape::Mesh &&
      MeshContact(*callback.body, capsule.center + delta * sweep.fraction, capsule.radius,
                  capsule.halfSegment, normal, point) &&
      Vector3::Dot(normal, delta) < 0.0f) {
    sweep.normal = normal;
    sweep.point = point;
  }
  return true;
}

// Returns what the centre really travelled, contact gaps included, so the result can differ from
// `motion` even in direction. The outputs are reset before the early return, so a move too short
// to make reports no hits and no flags.
Vector3 ControllerMotion::Move(CharacterController& controller, PhysicsBody& body, Vector3 motion,
                               std::span<ControllerColliderHit> hits, int& hitCount, CollisionFlags& flags) {
  m_report = {};
  hitCount = 0;
  flags = CollisionFlags::None;
  Capsule capsule{body.center, body.radius + controller.skinWidth(), body.halfSegment.magnitude()};
  const Vector3 start = capsule.center;
  const float length = motion.magnitude();
  // Written as a negated comparison so that a not-a-number length stops here too.
  if (!(length > kMinMoveDistance)) return Vector3::zero;

  GatherCandidates(controller, body, capsule, length);
  m_report.wallPath = WallPathApplies(capsule, motion);
  Vector3 remaining = motion;
  // The plane sweeps ignore height, so the small vertical part the tolerance let through is
  // dropped rather than applied unchecked.
  if (m_report.wallPath) remaining.y = 0.0f;
  const Vector3 intended = remaining;
  // The least upward normal of a slope that can be walked: a limit of 60 degrees gives 0.5, so a
  // surface whose normal has y 0.3 is too steep.
  const float walkable = std::cos(controller.slopeLimit() * Mathf::Deg2Rad);

  Vector3 planes[kMaxSlideIterations];
  int planeCount = 0;
  float travelled = 0.0f;
  for (int i = 0; i < kMaxSlideIterations; ++i) {
    const float segment = remaining.magnitude();
    if (!(segment > kMinMoveDistance)) break;
    Sweep sweep;
    const bool hit =
        m_report.wallPath ? SweepWalls(capsule, remaining, sweep) : SweepBullet(capsule, remaining, sweep);
    ++m_report.sweeps;
    if (!hit) {
      capsule.center += remaining;
      travelled += segment;
      break;
    }
    const Vector3 direction = remaining / segment;
    // A slope too steep to go up is met as if it stood upright.
    Vector3 normal = sweep.normal;
    if (normal.y > 0.0f && normal.y < walkable) {
      Vector3 level(normal.x, 0.0f, normal.z);
      if (level.sqrMagnitude() > kPlaneEpsilon) normal = level.normalized();
    }
    // Up to the contact, then the gap out along the normal: along the motion it would shrink
    // to nothing for a grazing contact, and rounding could then start the next sweep inside
    // the surface.
    travelled += sweep.fraction * segment;
    capsule.center += direction * (sweep.fraction * segment) + normal * kContactGap;
    ++m_report.hits;

    // Measured after the capsule has moved to the contact. Touches beside the straight part, or
    // slightly past it onto a cap, count as Sides.
    const float dy = sweep.point.y - capsule.center.y;
    const float band = capsule.halfSegment + kFlagBandTolerance * capsule.radius;
    flags |= dy > band ? CollisionFlags::Above : dy < -band ? CollisionFlags::Below : CollisionFlags::Sides;
    // When the caller's span is full, further hits are not recorded, but they still set flags and
    // bend the motion.
    if (hitCount < static_cast<int>(hits.size())) {
      ControllerColliderHit& record = hits[static_cast<std::size_t>(hitCount++)];
      record.controller = Ref<CharacterController>(controller);
      record.collider = Ref<Collider>(sweep.body->collider);
      record.point = sweep.point;
      // The surface's own normal is reported, not the upright one used for sliding on a steep
      // slope.
      record.normal = sweep.normal;
      record.moveDirection = direction;
      record.moveLength = travelled;
    }

    // At most one plane is added per iteration, so the array, sized by the iteration limit, cannot
    // overflow.
    planes[planeCount++] = normal;
    const Vector3 rest = direction * (segment * (1.0f - sweep.fraction));
    // Removes the part of the rest that goes into the surface: a rest of (1, 0, -1) against normal
    // (0, 0, 1) has dot -1 and slides on as (1, 0, 0).
    Vector3 slide = rest - normal * Vector3::Dot(rest, normal);
    for (int j = 0; j + 1 < planeCount; ++j) {
      if (Vector3::Dot(slide, planes[j]) >= -kPlaneEpsilon) continue;
      // Back into an earlier surface: follow the crease of the two, or stop in a corner.
      Vector3 crease = Vector3::Cross(normal, planes[j]);
      const float creaseLength = crease.magnitude();
      // Parallel or opposite surfaces have no crease, so there is no direction left to go.
      if (creaseLength <= kPlaneEpsilon) {
        slide = Vector3::zero;
        break;
      }
      crease /= creaseLength;
      slide = crease * Vector3::Dot(rest, crease);
      // The crease may still lead into a third surface; then nothing is left of the motion.
      for (int k = 0; k < planeCount; ++k)
        if (Vector3::Dot(slide, planes[k]) < -kPlaneEpsilon) slide = Vector3::zero;
      break;
    }
    // Keeps slides from turning back against the motion first asked for, which would make the
    // capsule jitter between surfaces.
    if (Vector3::Dot(slide, intended) <= 0.0f) slide = Vector3::zero;
    remaining = slide;
  }
  return capsule.center - start;
}

}  // namespace Platform
