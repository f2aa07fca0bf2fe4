/*
 * Decides whether one ray or one convex shape meets one PhysicsBody. RayTest switches on the
 * body's shape: boxes, spheres and capsules give a distance and a normal that it holds against
 * maxDistance at the end, while a mesh fills the hit itself, through its wall profile when
 * wallUsable is set and through Bullet's triangle tree otherwise. Overlap tests all come down to
 * GJK on a pair of convex shapes, a mesh being fed in one triangle at a time. The ray formulas
 * need a unit direction, since their parameters are returned as distances.
 */
#include "platform/engine/physics/world/PhysicsNarrowPhase.hpp"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/physics/world/PhysicsMeshData.hpp"
#include "platform/engine/physics/world/PhysicsWallPath.hpp"

namespace Platform {

namespace {

// Direction components smaller than this count as zero and are never divided by. RayCapsule holds
// a squared length against it.
constexpr float kParallel = 1e-12f;

// Solves the quadratic for |f + d * t| = r with its leading term taken as 1, which only a unit d
// gives. An origin 5 in front of the centre with r = 1 has b = -5, cc = 24, disc = 1 and so t = 4.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
  const Vector3 f = o - c;
  const float cc = Vector3::Dot(f, f) - r * r;
  if (cc <= 0.0f) return false;  // starts inside
  const float b = Vector3::Dot(f, d);
  // The origin is outside here, so a ray not heading towards the centre cannot reach the sphere.
  if (b >= 0.0f) return false;
  const float disc = b * b - cc;
  if (disc < 0.0f) return false;
  t = -b - std::sqrt(disc);
  return true;
}

// Turns the ray into the box's frame and intersects the three slabs: the ray is inside the box
// from the last entry to the first exit. The rotation keeps lengths, so t needs no conversion
// back.
bool RayBox(Vector3 o, Vector3 d, const PhysicsBody& body, float& t, Vector3& normal) {
  const Quaternion inverse = Quaternion::Inverse(body.rotation);
  const Vector3 lo = inverse * (o - body.center), ld = inverse * d;
  const Vector3 h = body.halfExtents;
  float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
  int axis = -1;
  float side = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to a slab never crosses its faces: it misses if it lies outside, and
    // otherwise this axis sets no limit.
    if (std::fabs(ld[i]) < kParallel) {
      if (std::fabs(lo[i]) > h[i]) return false;
      continue;
    }
    // With h = 1, lo = -3 and ld = 1 the faces are at t1 = 2 and t2 = 4, and side -1 gives a
    // normal against the ray. Coming from +3 with ld = -1 the two swap, and the side becomes +1.
    float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
    float s = -1.0f;
    if (t1 > t2) std::swap(t1, t2), s = 1.0f;
    if (t1 > enter) enter = t1, axis = i, side = s;
    exit = std::min(exit, t2);
    if (enter > exit) return false;
  }
  // A negative enter also covers a box wholly behind the origin. An origin exactly on the face it
  // enters through still hits, at 0.
  if (axis < 0 || enter < 0.0f) return false;  // starts inside
  Vector3 n;
  n[axis] = side;
  normal = body.rotation * n;
  t = enter;
  return true;
}

// Takes the nearest of three hits: the cylinder's side and the sphere at either end.
bool RayCapsule(Vector3 o, Vector3 d, const PhysicsBody& body, float& t, Vector3& normal) {
  const Vector3 p0 = body.center - body.halfSegment, p1 = body.center + body.halfSegment;
  const float r = body.radius;
  const Vector3 axis = p1 - p0;
  const float length = axis.magnitude();
  auto closestOnAxis = [&](Vector3 p) {
    if (length <= 0.0f) return p0;
    const float s = Mathf::Clamp(Vector3::Dot(p - p0, axis) / (length * length), 0.0f, 1.0f);
    return p0 + axis * s;
  };
  if ((o - closestOnAxis(o)).sqrMagnitude() <= r * r) return false;  // starts inside

  bool found = false;
  float best = std::numeric_limits<float>::infinity();
  if (length > 0.0f) {
    // The straight part: the infinite cylinder, kept where the hit lies between the caps.
    const Vector3 u = axis / length;
    const Vector3 oa = o - p0;
    // Dropping the parts along the axis leaves a ray against a circle. dp is no longer of unit
    // length, so its square a stays in the quadratic, and tc is still a distance along the full
    // ray.
    const Vector3 op = oa - u * Vector3::Dot(oa, u), dp = d - u * Vector3::Dot(d, u);
    const float a = Vector3::Dot(dp, dp);
    if (a > kParallel) {
      const float b = Vector3::Dot(op, dp), c = Vector3::Dot(op, op) - r * r;
      const float disc = b * b - a * c;
      if (disc >= 0.0f) {
        const float tc = (-b - std::sqrt(disc)) / a;
        const float y = Vector3::Dot(oa + d * tc, u);
        if (tc >= 0.0f && y >= 0.0f && y <= length) found = true, best = tc;
      }
    }
  }
  float ts;
  // Whole spheres will do for the caps: a ray from outside the capsule has to enter it before it
  // reaches the half of a sphere hidden inside, so that hit is never the nearest.
  if (RaySphere(o, d, p0, r, ts) && ts < best) found = true, best = ts;
  if (RaySphere(o, d, p1, r, ts) && ts < best) found = true, best = ts;
  if (!found) return false;
  t = best;
  const Vector3 p = o + d * t;
  normal = (p - closestOnAxis(p)).normalized();
  return true;
}

// Clips the ray to the body's box, so a mesh sees a short segment and keeps its precision.
bool ClipToBounds(Vector3 o, Vector3 d, const Bounds& box, float maxDistance, float& from, float& to) {
  // Starting from 0 rather than minus infinity keeps a ray that begins inside the box, which
  // RayBox would refuse.
  from = 0.0f;
  to = maxDistance;
  const Vector3 lo = box.min(), hi = box.max();
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kParallel) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    from = std::max(from, t1);
    to = std::min(to, t2);
    if (from > to) return false;
  }
  return true;
}

// Keeps the nearest triangle: the fraction reportHit returns becomes the limit later triangles
// must beat, so the last report wins. Flags of 0 leave back faces in.
struct MeshRayCallback final : btTriangleRaycastCallback {
  MeshRayCallback(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, 0) {}
  btScalar reportHit(const btVector3& hitNormalLocal, btScalar hitFraction, int, int triangleIndex) override {
    found = true;
    normal = hitNormalLocal;
    triangle = triangleIndex;
    return hitFraction;
  }
  bool found = false;
  btVector3 normal{0, 0, 0};
  int triangle = -1;
};

// An upright extruded wall: the ray's track on the ground against the polyline, within the
// stretch where the ray is as high as the wall. Exact, and a fraction of Bullet's tree walk.
bool RayWall(Vector3 o, Vector3 d, float maxDistance, const PhysicsBody& body, RayHitLocal& hit) {
  const WallFrame& frame = body.wall;
  float from, to;
  if (!WallRayStretch(o, d, maxDistance, frame, from, to)) return false;
  WallRayHit wallHit;
  if (!body.meshData()->wall->Raycast(frame.ToLocal({o.x, o.z}), frame.DirectionToLocal({d.x, d.z}), from, to,
                                      wallHit))
    return false;
  WallHitToWorld(o, d, frame, wallHit, hit);
  return true;
}

bool RayMesh(Vector3 o, Vector3 d, float maxDistance, const PhysicsBody& body, RayHitLocal& hit) {
  // This path never calls Triangles(), so a mesh hit only as a wall does not get its tree built
  // here.
  if (body.wallUsable) return RayWall(o, d, maxDistance, body, hit);
  float from, to;
  // A little slack so a hit on the box's face is not clipped away by rounding.
  Bounds box = body.bounds;
  box.Expand(1e-3f);
  if (!ClipToBounds(o, d, box, maxDistance, from, to)) return false;
  const btTransform& pose = body.object.getWorldTransform();
  const btVector3 scale = ToBt(body.meshScale);
  // The pose holds no scale, so the points are divided by it after the inverse pose. Fractions
  // along the segment survive that mapping: from = 10, to = 14 and a fraction of 0.25 give a
  // distance of 11.
  const btVector3 a = pose.invXform(ToBt(o + d * from)) / scale;
  const btVector3 b = pose.invXform(ToBt(o + d * to)) / scale;
  MeshRayCallback callback(a, b);
  body.meshData()->Triangles().performRaycast(&callback, a, b);
  if (!callback.found) return false;
  hit.distance = from + (to - from) * callback.m_hitFraction;
  // Normals scale by the inverse, unlike points, and need normalizing again afterwards.
  hit.normal = FromBt(pose.getBasis() * (callback.normal / scale)).normalized();
  hit.triangle = callback.triangle;
  return true;
}

bool ConvexPairOverlaps(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                        const btTransform& poseB) {
  // No depth solver: only whether they overlap counts, and GJK alone says so when the cores
  // overlap (it then gives no result).
  btVoronoiSimplexSolver simplex;
  btGjkPairDetector detector(&a, &b, &simplex, nullptr);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = poseA;
  input.m_transformB = poseB;
  btPointCollector result;
  detector.getClosestPoints(input, result, nullptr);
  return !result.m_hasResult || result.m_distance <= 1e-6f;
}

// Triangles arrive in the mesh's frame, so the pose must be given in that frame too. Both
// references have to outlive the callback.
struct TriangleOverlapCallback final : btTriangleCallback {
  TriangleOverlapCallback(const btConvexShape& s, const btTransform& p) : shape(s), pose(p) {}
  void processTriangle(btVector3* triangle, int, int) override {
    // The walk cannot be stopped from here, so the remaining triangles are passed over cheaply.
    if (overlaps) return;
    btTriangleShape t(triangle[0], triangle[1], triangle[2]);
    // Bullet's default margin would thicken the triangle and report overlaps before contact.
    t.setMargin(0.0f);
    btTransform identity;
    identity.setIdentity();
    overlaps = ConvexPairOverlaps(shape, pose, t, identity);
  }
  const btConvexShape& shape;
  const btTransform& pose;
  bool overlaps = false;
};

}  // namespace

bool WallRayStretch(Vector3 o, Vector3 d, float maxDistance, const WallFrame& frame, float& from, float& to) {
  from = 0.0f;
  to = maxDistance;
  if (d.y != 0.0f) {
    // For a wall from 0 to 2, a ray at height 5 with d.y = -0.5 gets 10 and 6, swapped into the
    // stretch 6 to 10.
    float t1 = (frame.bottom - o.y) / d.y, t2 = (frame.top - o.y) / d.y;
    if (t1 > t2) std::swap(t1, t2);
    from = std::max(from, t1);
    to = std::min(to, t2);
  } else if (o.y < frame.bottom || o.y > frame.top) {
    return false;
  }
  return from <= to;
}

void WallHitToWorld(Vector3 o, Vector3 d, const WallFrame& frame, const WallRayHit& wallHit, RayHitLocal& hit) {
  const Vector2 n = frame.DirectionToWorld(wallHit.normal);
  hit.distance = wallHit.distance;
  hit.normal = Vector3(n.x, 0.0f, n.y);
  // The quad of segment i is triangles 2i (below its diagonal) and 2i + 1 (Mesh::ExtrudePolyline).
  const float up = frame.rise != 0.0f ? (o.y + d.y * wallHit.distance - frame.foot) / frame.rise : 0.0f;
  // Past the diagonal, along + up exceeds 1: segment 3 with along 0.7 and up 0.5 is triangle 7,
  // with along 0.2 it is triangle 6.
  hit.triangle = 2 * wallHit.segment + (wallHit.along + up > 1.0f ? 1 : 0);
}

// Read hit only when this returns true: a mesh may write it before the last distance check fails.
bool RayTest(const PhysicsBody& body, Vector3 origin, Vector3 direction, float maxDistance,
             RayHitLocal& hit) {
  float t = 0.0f;
  Vector3 n;
  switch (body.shape) {
    case BodyShape::None:
      return false;
    case BodyShape::Box:
      if (!RayBox(origin, direction, body, t, n)) return false;
      break;
    case BodyShape::Sphere:
      if (!RaySphere(origin, direction, body.center, body.radius, t)) return false;
      n = (origin + direction * t - body.center).normalized();
      break;
    case BodyShape::Capsule:
      if (!RayCapsule(origin, direction, body, t, n)) return false;
      break;
    case BodyShape::Mesh:
      if (!RayMesh(origin, direction, maxDistance, body, hit)) return false;
      return hit.distance <= maxDistance;
  }
  if (t > maxDistance) return false;
  hit.distance = t;
  hit.normal = n;
  hit.triangle = -1;
  return true;
}

bool ConvexOverlapsBody(const btConvexShape& shape, const btTransform& pose, const PhysicsBody& body) {
  if (body.shape == BodyShape::None) return false;
  if (const btConvexShape* convex = body.convexShape())
    return ConvexPairOverlaps(shape, pose, *convex, body.object.getWorldTransform());
  // A mesh: the triangles near the shape, in the mesh's own frame.
  const btTransform local = body.object.getWorldTransform().inverseTimes(pose);
  btVector3 lo, hi;
  // The shape's box in the mesh's frame limits which triangles are tried.
  shape.getAabb(local, lo, hi);
  TriangleOverlapCallback callback(shape, local);
  static_cast<const btConcaveShape*>(body.TriangleShape())->processAllTriangles(&callback, lo, hi);
  return callback.overlaps;
}

// GJK needs a convex side, so whichever body has one is tested against the other.
bool BodiesOverlap(const PhysicsBody& a, const PhysicsBody& b) {
  if (const btConvexShape* shape = a.convexShape())
    return ConvexOverlapsBody(*shape, a.object.getWorldTransform(), b);
  if (const btConvexShape* shape = b.convexShape())
    return ConvexOverlapsBody(*shape, b.object.getWorldTransform(), a);
  return false;
}

}  // namespace Platform
