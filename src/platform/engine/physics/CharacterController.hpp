#pragma once
// CharacterController: an upright capsule that moves only when told to (Move), stopping at
// and sliding along what it meets, and telling its object's IControllerColliderHitReceiver
// components about every contact. It is a collider too: rays hit it, other controllers
// collide with it, and its contacts with trigger colliders raise the trigger callbacks.
// While disabled it neither moves nor collides; placing its transform then teleports it.
//
// Move is collide-and-slide: sweep the capsule (radius + skin width) along the motion; at
// the first contact move up to it and then kContactGap out along the surface's normal,
// project what is left of the motion onto the touched surface (onto the crease of two
// surfaces touched in this move, nothing when that would turn back against the motion) and
// sweep again, up to kMaxSlideIterations contacts. Surfaces steeper than slopeLimit count
// as upright walls, so sliding never climbs them. Steps are not climbed (stepOffset is kept
// as a setting only).
//
// Two ways to sweep, one result:
//   Solution 1, Bullet's convex sweeps: general (any shape, any motion), but one capsule
//   sweep against a wall mesh of 4,000 triangles costs over 10 us and a sliding move two or
//   three of them (about 29 us measured): far over a ship frame's budget of 10 us. Their
//   normals also carry float error at track scale, so mesh contacts get theirs recomputed
//   exactly (PhysicsSegmentTriangle.hpp).
//   Solution 2, the wall path (PhysicsWallPath.hpp): ships move horizontally against
//   upright walls extruded from polylines. A horizontal cross-section of such a wall is its
//   polyline and the capsule's is a circle, so the sweep is a circle against segments, exact,
//   with the segments in a tree: about 1.1 us for the same sliding move.
// Move takes Solution 2 when the motion is horizontal and every collider in reach of it
// (the capsule's box grown by the motion's length) is such a wall, upright in the world
// (Mesh::ExtrudePolyline records the profile; the transform must keep the wall's axis
// vertical and its plane evenly scaled), spanning some height of the capsule's straight part,
// or another controller (an upright capsule) whose straight part sits beside this one's (a
// circle against a circle as wide as both), or is out of the capsule's height range
// altogether. A wall or controller that only reaches the rounded caps, a box, a floor the
// capsule rests on, or a slanted move sends the whole Move through Solution 1. Both paths use the same slide logic; tests check
// that they end in the same place (they agree to 5e-5 on the test table).

#include <cstdint>
#include <vector>

#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/ControllerColliderHit.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

// Where the last move touched something, as bits.
AERORIG_ENUM(CollisionFlags, int, (None, 0), (Sides, 1), (Above, 2), (Below, 4));
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) { return (flags & flag) == flag; }

class CharacterController final : public Collider {
 public:
  // Moves by `motion` (world units), colliding with every enabled non-trigger collider whose
  // layer collides with this object's layer, except those on this object and below it.
  // Returns where it touched. On a disabled controller it does nothing but warn.
  CollisionFlags Move(Vector3 motion);
  CollisionFlags collisionFlags() const noexcept { return m_collisionFlags; }

  // The capsule, in the object's space: its centre's offset, radius, and height end to end
  // (at least two radii; less gives a sphere). Values that are negative or not finite are
  // refused with an error.
  Vector3 center() const noexcept { return m_center; }
  void SetCenter(Vector3 center);
  float radius() const noexcept { return m_radius; }
  void SetRadius(float radius);
  float height() const noexcept { return m_height; }
  void SetHeight(float height);
  // Extra distance kept from everything touched, added to the radius in every move.
  float skinWidth() const noexcept { return m_skinWidth; }
  void SetSkinWidth(float width);
  // The editor's step height. Kept as a setting; the controller does not climb steps.
  float stepOffset() const noexcept { return m_stepOffset; }
  void SetStepOffset(float offset);
  // Degrees from the vertical up to which a surface may be slid up; 0 to 180.
  float slopeLimit() const noexcept { return m_slopeLimit; }
  void SetSlopeLimit(float degrees);

 private:
  ColliderShape Shape() const override;
  // The object's components that are contact receivers, with their places in its list, kept
  // while that list stays the same: the cross-cast per component and contact was a large share
  // of a move, and walking past the others per contact a share too.
  struct Receiver {
    std::size_t index;
    IControllerColliderHitReceiver* receiver;
  };
  // The first receiver at or after place `from`, or null.
  const Receiver* NextReceiver(const GameObject& object, std::size_t from);

  std::vector<Receiver> m_receivers;
  std::uint32_t m_receiversVersion = 0;
  std::size_t m_receiversFor = 0;  // the component count the list was made for
  bool m_receiversKnown = false;

  Vector3 m_center;
  float m_radius = 0.5f;
  float m_height = 2.0f;
  float m_skinWidth = 0.08f;
  float m_stepOffset = 0.3f;
  float m_slopeLimit = 45.0f;
  CollisionFlags m_collisionFlags = CollisionFlags::None;
};

}  // namespace Platform
