#pragma once
// A line segment shape. The race uses it as a ray description: the ship's buffer lines and
// the thrusters' lines cast from RelativeCenter() along Direction, as far as Magnitude().
// The segment runs from RelativeCenter() to RelativeCenter() + Direction.

#include <memory>

#include "game/race/collision/ColliderDefault.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics2d/BoxCollider2D.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV {

struct CollisionDebugSettings;

class ColLine : public ColliderDefault, public Platform::IDrawGizmos {
 public:
  ColLine() { collisionType = COLLISION_TYPE::COL_LINE; }
  ColLine(Platform::Vector3 centre, Platform::Vector2 direction) : ColLine() {
    center = centre;
    Direction = Platform::Vector3(direction.x, direction.y, 0.0f);
  }

  // The length of Direction, measured at every read: the look-ahead and the physics step
  // reshape the lines every frame, so a length kept from an earlier read would cast the
  // rays the wrong distance.
  float Magnitude() const { return Direction.magnitude(); }

  // UpdateBoxCollider().
  void RefreshValues() { UpdateBoxCollider(); }
  // When auto-updating and a 3D box collider exists: centre at the segment's middle, size
  // twice its extent (at least 0.2) in x and y, 1 in z.
  void UpdateBoxCollider();
  // When a 2D box collider exists and the values changed: its object is placed at the
  // segment's middle, turned along it, and the box sized to its length.
  void UpdateBoxCollider2D(Platform::Vector2 start, Platform::Vector2 direction);
  // Whether any of the four numbers differs from the ones last applied.
  bool HaveBoxCollider2DValuesChanged(Platform::Vector2 start, Platform::Vector2 direction) const;

  Platform::BoxCollider2D* BoxCollider2D() const noexcept { return boxCollider2D.Get(); }

  // Box kind: box-segment, negated; line kind: segment-segment; curve kind: curve-line,
  // negated; triangle kind: triangle-line; edge kind: the engine's contact of this line's
  // 2D box collider with the edge collider. A rotated box and every other kind: no hit,
  // proj untouched.
  bool Collide(ColliderDefault& other, Platform::Vector3& proj, COLLISION_TYPE otherKind) override;
  // Closest points of two segments, each from its centre point to its object's reference
  // point + Direction (not RelativeCenter() + Direction, as elsewhere). A hit gives the move
  // along obj1 back to the nearer of its ends; a miss leaves proj untouched.
  static bool ColLineLine(const ColLine& obj1, const ColLine& obj2, Platform::Vector3& proj);

  // With debug settings that ask for lines: a small sphere at the start and the segment, in
  // the active colour while edited.
  void OnDrawGizmos() override;

  std::shared_ptr<const CollisionDebugSettings> debugSettings;
  Platform::Ref<Platform::BoxCollider> boxCollider;
  Platform::Ref<Platform::BoxCollider2D> boxCollider2D;
  bool autoUpdateCollider = true;
  Platform::Vector3 Direction = Platform::Vector3(1.0f, 0.0f, 0.0f);
  Platform::Vector2 boxCollider2DStart;
  Platform::Vector2 boxCollider2DDirection;
};

}  // namespace SKV
