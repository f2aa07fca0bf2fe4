/*
 * Decides overlap by comparing the distance from the capsule's core segment to the other solid
 * with the radii involved. The pair is put capsule first, the capsule is reduced to a centre, half
 * length and radius, and the box or sphere test passes its distance to one shared decision. An
 * empty result at any stage means undecided, and TriggerBodiesOverlap then asks BodiesOverlap.
 */
#include "platform/engine/physics/world/PhysicsUprightOverlap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics/world/PhysicsNarrowPhase.hpp"

namespace Platform {
namespace {

// Everything is read from the Bullet shapes and poses the general test uses, so both answer
// for the same solids; only their rounding differs, and the band covers that many times over.
struct Upright {
  btVector3 center;
  double half = 0.0;    // the core segment's half length, along the world's up
  double radius = 0.0;  // the margin around it
};

// The compares are exact, so the slightest tilt or a not-a-number leaves the pair undecided.
bool VerticalAxis(const btMatrix3x3& basis) {
  // The local up is the world's up and nothing else leans into it.
  return basis[0][1] == 0.0f && basis[1][1] == 1.0f && basis[2][1] == 0.0f && basis[1][0] == 0.0f &&
         basis[1][2] == 0.0f;
}

bool AsUpright(const PhysicsBody& body, Upright& out) {
  if (body.shape != BodyShape::Capsule) return false;
  const auto* capsule = std::get_if<btCapsuleShape>(&body.ownShape);
  if (!capsule || body.bulletShape != capsule || capsule->getUpAxis() != 1) return false;
  const btTransform& pose = body.object.getWorldTransform();
  if (!VerticalAxis(pose.getBasis())) return false;
  out.center = pose.getOrigin();
  out.half = capsule->getHalfHeight();
  // Bullet keeps a capsule's radius as its margin, so half and radius together describe the whole
  // solid.
  out.radius = capsule->getMargin();
  return true;
}

double Band(double scale) { return 1e-3 + 1e-5 * scale; }

// With reach 0.5 and scale 100 the band is 0.002: below 0.498 is an overlap, above 0.502 a miss,
// and between them nothing is decided.
std::optional<bool> Decide(double distance, double reach, double scale) {
  if (!std::isfinite(distance) || !std::isfinite(reach) || !std::isfinite(scale)) return std::nullopt;
  const double band = Band(scale);
  if (distance < reach - band) return true;
  if (distance > reach + band) return false;
  return std::nullopt;
}

double Largest(const btVector3& v) {
  return std::max({std::fabs(double(v.x())), std::fabs(double(v.y())), std::fabs(double(v.z()))});
}

std::optional<bool> AgainstBox(const Upright& c, const PhysicsBody& body) {
  const auto* box = std::get_if<btBoxShape>(&body.ownShape);
  // Only with a zero margin are the extents without margin the whole box.
  if (!box || body.bulletShape != box || box->getMargin() != 0.0f) return std::nullopt;
  const btTransform& pose = body.object.getWorldTransform();
  const btMatrix3x3& basis = pose.getBasis();
  if (!VerticalAxis(basis)) return std::nullopt;
  const btVector3 extents = box->getHalfExtentsWithoutMargin();
  const btVector3& origin = pose.getOrigin();
  const double dx = double(c.center.x()) - origin.x(), dy = double(c.center.y()) - origin.y(),
               dz = double(c.center.z()) - origin.z();
  // The capsule's centre in the box's frame; the box turns only about the up axis.
  const double lx = basis[0][0] * dx + basis[2][0] * dz;
  const double lz = basis[0][2] * dx + basis[2][2] * dz;
  const double gx = std::max(0.0, std::fabs(lx) - extents.x());
  const double gz = std::max(0.0, std::fabs(lz) - extents.z());
  // A centre 2 above the box's, with half 0.5 and extent 1, leaves a gap of 0.5; overlapping
  // heights clamp to 0. The segment and the box's sides are both vertical, so the three gaps are
  // independent and combine into the true distance.
  const double gy = std::max(0.0, std::fabs(dy) - c.half - extents.y());
  const double scale = std::max(Largest(c.center), Largest(origin)) + c.half + c.radius + Largest(extents);
  return Decide(std::sqrt(gx * gx + gy * gy + gz * gz), c.radius, scale);
}

std::optional<bool> AgainstSphere(const Upright& c, const PhysicsBody& body) {
  const auto* sphere = std::get_if<btSphereShape>(&body.ownShape);
  if (!sphere || body.bulletShape != sphere) return std::nullopt;
  const btVector3& origin = body.object.getWorldTransform().getOrigin();
  const double dx = double(c.center.x()) - origin.x(), dz = double(c.center.z()) - origin.z();
  const double gy = std::max(0.0, std::fabs(double(c.center.y()) - origin.y()) - c.half);
  // Bullet's sphere reports its radius as its margin, so its core here is a point.
  const double margin = sphere->getMargin();
  const double scale = std::max(Largest(c.center), Largest(origin)) + c.half + c.radius + margin;
  return Decide(std::sqrt(dx * dx + gy * gy + dz * dz), c.radius + margin, scale);
}

std::optional<bool> Ordered(const PhysicsBody& a, const PhysicsBody& b) {
  Upright capsule;
  if (!AsUpright(a, capsule)) return std::nullopt;
  if (b.shape == BodyShape::Box) return AgainstBox(capsule, b);
  if (b.shape == BodyShape::Sphere) return AgainstSphere(capsule, b);
  return std::nullopt;
}

}  // namespace

std::optional<bool> UprightOverlap(const PhysicsBody& a, const PhysicsBody& b) {
  // Two capsules also come this way and get no answer from Ordered.
  if (a.shape == BodyShape::Capsule) return Ordered(a, b);
  if (b.shape == BodyShape::Capsule) return Ordered(b, a);
  return std::nullopt;
}

bool TriggerBodiesOverlap(const PhysicsBody& a, const PhysicsBody& b) {
  // Tests whether there is an answer, not what it says: a clear miss also returns here.
  if (const std::optional<bool> clear = UprightOverlap(a, b)) return *clear;
  return BodiesOverlap(a, b);
}

}  // namespace Platform
