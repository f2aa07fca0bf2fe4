#pragma once
// The base of the game's hand-written 2D collision shapes: a shape on a scene object (a
// track wall piece, a ship, a thruster line) with half sizes, an offset from its object and
// its kind. On a ship its world centre follows the ship's simulated position, which the
// look-ahead moves without moving the object.

#include <vector>

#include "game/core/util/Utilities.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class Ship;

class ColliderDefault : public Platform::Behaviour {
 public:
  using COLLISION_TYPE = Utilities::COLLISION_TYPE;

  // Half sizes of the shape (box half widths; triangle and curve legs, signed).
  Platform::Vector3 extents;
  // Offset of the shape's centre from its object's position.
  Platform::Vector3 center;
  COLLISION_TYPE collisionType = COLLISION_TYPE::COL_AABB;
  // Picks the active debug colour when drawing.
  bool editMode = false;

  // Tests this shape against other, whose kind the caller passes. The base collides with
  // nothing.
  virtual bool Collide(ColliderDefault& other, Platform::Vector3& proj, COLLISION_TYPE otherKind);
  // The shape's centre in world space: the ship's simulated position + center on a ship,
  // otherwise the object's position + center (no rotation).
  virtual Platform::Vector3 RelativeCenter() const;
  // Appends the outline as whole triangles in world positions. The base appends nothing.
  virtual void GenerateMesh(std::vector<Platform::Vector3>& vertices);

  // The ship this shape belongs to, or null (track shapes).
  Ship* GetShip() const noexcept { return ship.Get(); }
  // A ship that makes its own shapes binds them at once, before their start-up.
  void SetShip(Ship* owner) noexcept;

 protected:
  // Looks up the nearest ship among the object and its parents.
  void Start() override;

  Platform::Ref<Ship> ship;
};

}  // namespace SKV
