#pragma once
// The quarter-curve of the 2D collision shapes: a rounded wall corner filling one quadrant
// from its centre out to the signed extents. Convex, it is a quarter ellipse around the
// corner (a pie slice); concave, the fillet between the corner and a quarter ellipse around
// the opposite corner. Its outline is a quadratic curve flattened to a tolerance; its tests
// use the ellipse exactly.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/race/collision/ColliderDefault.hpp"
#include "game/race/collision/CollisionDebugSettings.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV {

class ColAABB;
class ColLine;

class Bezier2nd : public ColliderDefault {
 public:
  Bezier2nd() { collisionType = COLLISION_TYPE::COL_BEZIER2ND; }

  Platform::Ref<Platform::BoxCollider> collider;
  std::uint8_t NUM_STEPS = 8;
  std::uint8_t NUM_CONTROL_POINTS = 3;
  float TOLERANCE = 5.0f;
  float CONCAVE_RATIO = 0.0f;  // control point placement of a convex curve
  float CONVEX_RATIO = 1.0f;   // control point placement of a concave curve
  bool m_convex = false;
  std::uint8_t PAD01 = 0;
  std::uint8_t m_numSteps = 0;
  // Local points: 0 the first end, 1 the control point, 2 the second end. Entry 3 is never
  // written; the line test reads it as the fourth corner of its bounding quad.
  std::vector<Platform::Vector3> vertices = std::vector<Platform::Vector3>(4);
  std::vector<Platform::Vector3> m_lineList;

  static std::array<Platform::Vector3, 9> colVertices;
  // The contact point of the last line hit of any curve.
  static Platform::Vector3 colPoint;

  bool IsConvex() const noexcept { return m_convex; }
  const std::shared_ptr<const CollisionDebugSettings>& debugSettings() const noexcept {
    return m_debugSettings;
  }
  void SetDebugSettings(std::shared_ptr<const CollisionDebugSettings> settings) {
    m_debugSettings = std::move(settings);
  }

  // Rebuilds the points when the centre moved. Box and rotated-box kinds: curve against
  // box; line kind: curve against line; proj negated after either, hit or miss. Every
  // other kind: no hit, proj untouched.
  bool Collide(ColliderDefault& other, Platform::Vector3& proj, Utilities::COLLISION_TYPE otherKind) override;

  void UpdateVertices();
  void CreateLineList();
  void GenerateConvex();
  void GenerateConcave();
  void UpdateBoxCollider();

  static bool ColConvexSAT(const Bezier2nd& bez, const ColAABB& col, Platform::Vector3& proj);
  static bool ColConcaveSAT(const Bezier2nd& bez, const ColAABB& col, Platform::Vector3& proj);
  // The same tests; the convex one does not reset proj first.
  static bool ColConvexAABB(const Bezier2nd& bez, const ColAABB& col, Platform::Vector3& proj);
  static bool ColConcaveAABB(const Bezier2nd& bez, const ColAABB& col, Platform::Vector3& proj);
  static bool ColBezLine(const Bezier2nd& bez, const ColLine& col, Platform::Vector3& proj);

  static void UpdateColVertices(std::span<Platform::Vector3> vertices, Platform::Vector3 centre,
                                Platform::Vector3 extents);
  static bool LineIntersectsRectangle(Platform::Vector2 lineStart, Platform::Vector2 lineEnd,
                                      Platform::Vector2 rectA, Platform::Vector2 rectB,
                                      Platform::Vector2 rectC, Platform::Vector2 rectD);
  static bool LineIntersectsLine(Platform::Vector2 line1Start, Platform::Vector2 line1End,
                                 Platform::Vector2 line2Start, Platform::Vector2 line2End);
  static bool IsPointWithinRectangle(Platform::Vector2 point, Platform::Vector2 recOrigin,
                                     Platform::Vector2 recDim);
  // Where the segment p1-p2 crosses the circle in the XY plane. A crossing exactly at the
  // origin reads as none.
  static bool GetPointsOfIntersection(Platform::Vector3 p1, Platform::Vector3 p2, Platform::Vector3 pSphere,
                                      float R, Platform::Vector3& I1, Platform::Vector3& I2);

 protected:
  void Start() override;

  Platform::Vector3 oldcenter;

 private:
  static bool CurveAgainstBox(const Bezier2nd& bez, const ColAABB& col, Platform::Vector3& proj, bool convex,
                              bool resetProj);
  void GenerateArc(float startAngle, float direction);

  std::shared_ptr<const CollisionDebugSettings> m_debugSettings;
};

}  // namespace SKV
