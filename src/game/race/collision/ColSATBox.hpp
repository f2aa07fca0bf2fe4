#pragma once
// The rotated box of the 2D collision shapes: an AABB turned about z by rotation.z, its
// corners built with the fixed-point angle tables, tested against other rotated boxes by
// separating axes after a broad phase on the bounding boxes.

#include <array>
#include <cstdint>

#include "game/race/collision/ColAABB.hpp"

namespace SKV {

class ColSATBox : public ColAABB {
 public:
  ColSATBox() { collisionType = COLLISION_TYPE::COL_SATBOX; }

  Platform::Vector3 bigExtents;                   // half sizes of the axis-aligned bounds; z always 1
  std::array<std::int32_t, 8> rotationOffsets{};  // corner angles, index units; 4 to 7 stay 0
  float distToVertex = 0.0f;
  Platform::Vector3 rotation;  // degrees
  Platform::Vector3 oldRotation;
  Platform::Vector3 oldPos;

  // Box and rotated-box kinds: the separating-axis test (the other must be a rotated box),
  // negated. Every other kind: no hit, proj untouched.
  bool Collide(ColliderDefault& other, Platform::Vector3& proj, Utilities::COLLISION_TYPE otherKind) override;

  void SetRotation(Platform::Vector3 rot);
  void RefreshValues();
  void SetupOffsets();
  void ForceUpdateVertices();
  // Only when the centre or the rotation moved since the corners were built.
  void UpdateVertices() override;
  void UpdateMinMaxExtents();

  // proj gets the bounding boxes' push when every axis overlaps, zero otherwise.
  static bool ColSATBoxSATBox(ColSATBox& obj1, ColSATBox& obj2, Platform::Vector3& proj);
  // The feet of the box's first four corners (placed by its object) on the line through
  // orig along axis that lie furthest back and furthest on; untouched for no box.
  static void DevelopMinMax(const ColAABB* obj1, Platform::Vector3 orig, Platform::Vector3 axis,
                            Platform::Vector3& min, Platform::Vector3& max);
  // Whether two projections on an axis line overlap, point by point in x and y.
  static bool ProjectionsOverlap(Platform::Vector3 min1, Platform::Vector3 max1, Platform::Vector3 min2,
                                 Platform::Vector3 max2);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
