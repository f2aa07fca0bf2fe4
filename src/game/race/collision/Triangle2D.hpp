#pragma once
// The right triangle of the 2D collision shapes: the right angle at the centre, legs along
// +x and +y by the signed extents; wedge-shaped wall corners. It tests itself against
// boxes and lines.

#include <memory>
#include <vector>

#include "game/race/collision/ColliderDefault.hpp"
#include "game/race/collision/CollisionDebugSettings.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class ColAABB;
class ColLine;

class Triangle2D : public ColliderDefault {
 public:
  Triangle2D() { collisionType = COLLISION_TYPE::COL_2DTRI; }

  Platform::Ref<Platform::BoxCollider> collider;
  Platform::Vector3 oldCenter;
  // Local corners: 0 the right angle, then the two leg ends counter-clockwise.
  std::vector<Platform::Vector3> vertices = std::vector<Platform::Vector3>(4);
  std::vector<Platform::Vector3> m_lineList;

  const std::shared_ptr<const CollisionDebugSettings>& debugSettings() const noexcept {
    return m_debugSettings;
  }
  void SetDebugSettings(std::shared_ptr<const CollisionDebugSettings> settings) {
    m_debugSettings = std::move(settings);
  }

  // Box and rotated-box kinds: triangle against box; line kind: triangle against line;
  // neither negated. Every other kind: no hit, proj untouched.
  bool Collide(ColliderDefault& other, Platform::Vector3& proj, Utilities::COLLISION_TYPE otherKind) override;
  // The centre placed and turned by the object (or by the ship's pose).
  Platform::Vector3 RelativeCenter() const override;
  void GenerateMesh(std::vector<Platform::Vector3>& vertices) override;

  void UpdateVertices();
  void UpdateLines();
  void UpdateBoxCollider();

  static bool ColTri2DAABB(const Triangle2D& obj2, const ColAABB& obj1, Platform::Vector3& proj);
  static bool ColTri2DLine(const Triangle2D& obj1, const ColLine& colline, Platform::Vector3& proj);
  static void DevelopMinMax(const Triangle2D* obj1, Platform::Vector3 orig, Platform::Vector3 axis,
                            Platform::Vector3& min, Platform::Vector3& max);

 protected:
  void Start() override;

 private:
  std::shared_ptr<const CollisionDebugSettings> m_debugSettings;
};

}  // namespace SKV
