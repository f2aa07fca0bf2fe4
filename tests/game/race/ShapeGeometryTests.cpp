// The shapes' own geometry: corners, rotated corners and bounds, triangle corners and
// centre, curve points and outlines, and the engine colliders they keep in shape.

#include <gtest/gtest.h>

#include <cmath>

#include "RaceTestSupport.hpp"
#include "ShapesTestSupport.hpp"
#include "game/race/collision/Bezier2nd.hpp"
#include "game/race/collision/ColAABB.hpp"
#include "game/race/collision/ColSATBox.hpp"
#include "game/race/collision/Triangle2D.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics2d/BoxCollider2D.hpp"

using namespace SKV;
using namespace ShapesTests;
using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;
using Kind = Utilities::COLLISION_TYPE;

namespace {

using Points = std::vector<Vector3>;

// Compares each component on its own, so the tolerance is per axis and not a distance.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Points& actual, const Points& expected, float tolerance = 1e-3f) {
  // The assertion leaves only this helper, so the loop never indexes past a shorter list, but the
  // calling test carries on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "point " << i);
    ExpectNear(actual[i], expected[i], tolerance);
  }
}

class ShapeGeometryTest : public EngineTest {
 protected:
  // The fields are set after the component is added, so a test ticks once, or calls an update
  // itself, before it reads anything derived from them.
  template <typename T>
  T& Shape(Vector3 position, Vector3 extents, Vector3 centre = {}) {
    GameObject& object = GameObject::Create("Shape");
    object.transform().SetPosition(position);
    auto& shape = object.AddComponent<T>();
    shape.extents = extents;
    shape.center = centre;
    return shape;
  }
};

// --- box -------------------------------------------------------------------------------

TEST_F(ShapeGeometryTest, BoxCornersMeshAndColliders) {
  auto& box = Shape<ColAABB>(Vector3(10, 20, 30), Vector3(1, 2, 3), Vector3(0.5f, 0, 0));
  // An uneven scale separates what is scaled from what is not. The corners stay at centre plus or
  // minus extents, while the collider divides the scale out: 2 * (1, 2, 3) / (2, 4, 1) = (1, 1,
  // 6).
  box.transform().SetLocalScale(Vector3(2, 4, 1));
  auto& solid = box.gameObject().AddComponent<Platform::BoxCollider>();
  auto& flat = box.gameObject().AddComponent<Platform::BoxCollider2D>();
  box.boxCollider = &solid;
  box.boxCollider2D = &flat;
  Tick();
  EXPECT_EQ(box.vertices, (Points{{1.5f, 2, 3},
                                  {1.5f, -2, 3},
                                  {-0.5f, -2, 3},
                                  {-0.5f, 2, 3},
                                  {1.5f, 2, -3},
                                  {1.5f, -2, -3},
                                  {-0.5f, -2, -3},
                                  {-0.5f, 2, -3}}))
      << "local: centre plus or minus extents, without the object's position";
  EXPECT_EQ(solid.center(), Vector3(0.5f, 0, 0));
  EXPECT_EQ(solid.size(), Vector3(1, 1, 6)) << "twice the extents over the world scale";
  EXPECT_EQ(flat.offset(), Vector2(0.5f, 0));
  EXPECT_EQ(flat.size(), Vector2(1, 1));

  // The entry already in the list must survive, as the mesh is appended. Two triangles follow,
  // over corners 0, 1, 2 and 0, 2, 3, in world space: x is 10 + 0.5 plus or minus 1, y is 20 plus
  // or minus 2. The depth extent is not added, so z stays 30.
  Points mesh{{9, 9, 9}};
  box.GenerateMesh(mesh);
  EXPECT_EQ(mesh, (Points{{9, 9, 9},
                          {11.5f, 22, 30},
                          {11.5f, 18, 30},
                          {9.5f, 18, 30},
                          {11.5f, 22, 30},
                          {9.5f, 18, 30},
                          {9.5f, 22, 30}}));

  // With automatic updates off even a direct call leaves the collider alone. Otherwise the new
  // extents would give a size of (5, 2.5, 10).
  box.autoUpdateCollider = false;
  box.extents = Vector3(5, 5, 5);
  box.UpdateBoxCollider();
  EXPECT_EQ(solid.size(), Vector3(1, 1, 6));
}

// --- rotated box ---------------------------------------------------------------------------

TEST_F(ShapeGeometryTest, RotatedBoxCornersFollowTheTableAngles) {
  auto& box = Shape<ColSATBox>(Vector3(), Vector3(2, 1, 1), Vector3(1, 1, 0));
  Tick();
  // Each offset is the table angle of one corner as seen from the centre, y before x, in the order
  // (+, +), (+, -), (-, -), (-, +). Together with the centre distance, sqrt(2 * 2 + 1 * 1), it
  // lets a turn be added as an angle.
  EXPECT_EQ(box.rotationOffsets[0], Utilities::Atan2Idx(1, 2));
  EXPECT_EQ(box.rotationOffsets[1], Utilities::Atan2Idx(-1, 2));
  EXPECT_EQ(box.rotationOffsets[2], Utilities::Atan2Idx(-1, -2));
  EXPECT_EQ(box.rotationOffsets[3], Utilities::Atan2Idx(1, -2));
  EXPECT_EQ(box.rotationOffsets[4], 0);
  EXPECT_FLOAT_EQ(box.distToVertex, std::sqrt(5.0f));
  // The table angles step by 16 index units, about 0.09 degrees.
  const float table = 5e-3f;
  ExpectNear(Points(box.vertices.begin(), box.vertices.begin() + 4),
             Points{{3, 2, 0}, {3, 0, 0}, {-1, 0, 0}, {-1, 2, 0}}, table);
  // Only the first four entries carry corners. The other four sit at the centre, so code that
  // walks all eight must expect them there.
  for (std::size_t i = 4; i < 8; ++i) EXPECT_EQ(box.vertices[i], box.center);
  ExpectNear(box.bigExtents, Vector3(2, 1, 1), table);

  // A quarter turn takes the first corner's offset (2, 1) to (-1, 2), and adding the centre (1, 1)
  // gives (0, 3). The enclosing half sizes swap from 2 by 1 to 1 by 2.
  box.SetRotation(Vector3(0, 0, 90));
  ExpectNear(Points(box.vertices.begin(), box.vertices.begin() + 4),
             Points{{0, 3, 0}, {2, 3, 0}, {2, -1, 0}, {0, -1, 0}}, table);
  ExpectNear(box.bigExtents, Vector3(1, 2, 1), table);
  // The pose the corners were built for is remembered, so that a later update can tell whether
  // anything moved.
  EXPECT_EQ(box.oldRotation, Vector3(0, 0, 90));
  EXPECT_EQ(box.oldPos, Vector3(1, 1, 0));
}

TEST_F(ShapeGeometryTest, RotatedBoxRebuildsOnlyWhenItsPoseChanged) {
  auto& box = Shape<ColSATBox>(Vector3(), Vector3(1, 1, 1));
  Tick();
  // The planted value can survive the next update only if the corners are not rebuilt. Moving the
  // centre then forces the rebuild, and 0.5 + 1 gives x = 1.5.
  box.vertices[0] = Vector3(99, 99, 99);
  box.UpdateVertices();
  EXPECT_EQ(box.vertices[0], Vector3(99, 99, 99)) << "nothing moved";
  box.center = Vector3(0.5f, 0, 0);
  box.UpdateVertices();
  ExpectNear(box.vertices[0], Vector3(1.5f, 1, 0), 5e-3f);
  // A rotation equal within 1e-5 counts as the same.
  box.SetRotation(Vector3(0, 0, 0.000001f));
  EXPECT_EQ(box.rotation, Vector3());
}

TEST_F(ShapeGeometryTest, RotatedBoxFollowsItsObjectsRotationEveryFrame) {
  auto& box = Shape<ColSATBox>(Vector3(), Vector3(2, 1, 1));
  // The tick copies the object's rotation into the box, with no call to SetRotation. A turn of -90
  // degrees reads back as 270, and both swap the half sizes.
  box.transform().SetEulerAngles(Vector3(0, 0, -90));
  Tick();
  // Euler angles as the engine normalises them.
  ExpectNear(box.rotation, Vector3(0, 0, 270));
  ExpectNear(box.bigExtents, Vector3(1, 2, 1), 5e-3f);
  box.transform().SetEulerAngles(Vector3(0, 0, 0));
  Tick();
  ExpectNear(box.rotation, Vector3());
  ExpectNear(box.bigExtents, Vector3(2, 1, 1), 5e-3f);
}

TEST_F(ShapeGeometryTest, ZeroRotatedBoxHasEveryCornerAtItsCentre) {
  // With zero extents the corners have no direction from the centre, so the offsets stay 0 and a
  // turn cannot move them.
  auto& box = Shape<ColSATBox>(Vector3(), Vector3(), Vector3(3, 4, 0));
  Tick();
  box.SetRotation(Vector3(0, 0, 30));
  EXPECT_EQ(box.distToVertex, 0.0f);
  for (std::int32_t offset : box.rotationOffsets) EXPECT_EQ(offset, 0);
  for (const Vector3& v : box.vertices) EXPECT_EQ(v, Vector3(3, 4, 0));
  // The depth of 1 does not come from the extents, which are zero here.
  EXPECT_EQ(box.bigExtents, Vector3(0, 0, 1));
}

TEST_F(ShapeGeometryTest, DevelopMinMaxTakesTheExtremeFeetAndLeavesThemForNoBox) {
  auto& box = Shape<ColSATBox>(Vector3(5, 0, 0), Vector3(1, 1, 1));
  Tick();
  Vector3 min, max;
  // The arguments after the box are a point on the axis and its direction. The box stands at x = 5
  // with half width 1, so its corners' feet on the x axis run from 4 to 6.
  ColSATBox::DevelopMinMax(&box, Vector3(), Vector3(1, 0, 0), min, max);
  ExpectNear(min, Vector3(4, 0, 0));
  ExpectNear(max, Vector3(6, 0, 0));
  // The object's turn is applied on top of the corners' own.
  box.transform().SetEulerAngles(Vector3(0, 0, 45));
  ColSATBox::DevelopMinMax(&box, Vector3(), Vector3(1, 0, 0), min, max);
  // Turned by 45 degrees, the corners reach sqrt(2) to either side, a span of 2.83 where it was 2.
  // There is deliberately no tick after the turn: a tick would also turn the stored corners.
  ExpectNear(max - min, Vector3(2 * std::sqrt(2.0f), 0, 0));
  // Without a box the outputs are not written, so a caller has to give them values beforehand.
  min = max = Vector3(7, 7, 7);
  ColSATBox::DevelopMinMax(nullptr, Vector3(), Vector3(1, 0, 0), min, max);
  EXPECT_EQ(min, Vector3(7, 7, 7));
  EXPECT_EQ(max, Vector3(7, 7, 7));
}

// --- triangle ------------------------------------------------------------------------------

TEST_F(ShapeGeometryTest, TriangleCornersRunCounterClockwiseWhateverTheSigns) {
  struct Case {
    Vector3 extents;
    Vector3 corner1, corner2;
  };
  // With the centre at (1, 1), extents (4, 3) end the x leg at (5, 1) and the y leg at (1, 4), in
  // that order. For (-4, 3) the x leg ends at (-3, 1) and has to come second to keep the corners
  // counter-clockwise.
  const Case cases[] = {
      {{4, 3, 1}, {5, 1, 0}, {1, 4, 0}},
      {{-4, -3, 1}, {-3, 1, 0}, {1, -2, 0}},
      {{-4, 3, 1}, {1, 4, 0}, {-3, 1, 0}},  // the product is negative: the legs swap
      {{4, -3, 1}, {1, -2, 0}, {5, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "extents " << c.extents.x << ", " << c.extents.y);
    // A new engine for each case leaves no shapes over from the one before, so a reference from an
    // earlier pass must not be kept.
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    auto& triangle = Shape<Triangle2D>(Vector3(), c.extents, Vector3(1, 1, 0));
    Tick();
    EXPECT_EQ(triangle.vertices[0], Vector3(1, 1, 0));
    EXPECT_EQ(triangle.vertices[1], c.corner1);
    EXPECT_EQ(triangle.vertices[2], c.corner2);
    // The outline repeats its first corner to close itself, which makes four entries from three
    // corners.
    EXPECT_EQ(triangle.m_lineList, (Points{{1, 1, 0}, c.corner1, c.corner2, {1, 1, 0}}));
  }
}

TEST_F(ShapeGeometryTest, TriangleBoxColliderCentreRotatedCentreAndMesh) {
  auto& triangle = Shape<Triangle2D>(Vector3(10, 0, 0), Vector3(-4, 2, 3), Vector3(1, 0, 0));
  auto& solid = triangle.gameObject().AddComponent<Platform::BoxCollider>();
  triangle.collider = &solid;
  triangle.transform().SetEulerAngles(Vector3(0, 0, 90));
  Tick();
  // The collider is centred half the signed extents away from the corner, (1 - 2, 0 + 1), but its
  // size needs the absolute values, as the x extent is negative.
  EXPECT_EQ(solid.center(), Vector3(-1, 1, 0));
  EXPECT_EQ(solid.size(), Vector3(4, 2, 3));
  // The offset turns with the object.
  ExpectNear(triangle.RelativeCenter(), Vector3(10, 1, 0));
  Points mesh;
  triangle.GenerateMesh(mesh);
  // Only the centre offset has turned. The legs still run along the world axes, from (10, 1) to x
  // = 10 - 4 and to y = 1 + 2. The x leg comes first here even though the extents' product is
  // negative, unlike in the corner list.
  ExpectNear(mesh, Points{{10, 1, 0}, {6, 1, 0}, {10, 3, 0}});
}

TEST_F(ShapeGeometryTest, TriangleCollideRebuildsItsCornersWhenItsCentreMoved) {
  auto& triangle = Shape<Triangle2D>(Vector3(), Vector3(4, 4, 1));
  auto& box = Shape<ColAABB>(Vector3(-1, 1, 0), Vector3(1.5f, 0.5f, 1));
  Tick();
  // No tick follows the move, so Collide itself has to notice the new centre and rebuild: the x
  // corner goes from 4 to 2 + 4 = 6.
  triangle.center = Vector3(2, 0, 0);
  Vector3 proj;
  triangle.Collide(box, proj, Kind::COL_AABB);
  EXPECT_EQ(triangle.vertices[1], Vector3(6, 0, 0));
  EXPECT_EQ(triangle.oldCenter, Vector3(2, 0, 0));
  EXPECT_EQ(triangle.m_lineList[1], Vector3(4, 0, 0)) << "the outline is refreshed only at start-up";
}

TEST_F(ShapeGeometryTest, TriangleQuadrantsAtTheBoundaryAndWithAZeroLeg) {
  // A box at exactly 90 degrees counts as inside [0, 90]: the axes decide (x wins a tie of
  // 1.5), where the push beside the quadrant would have been (0, -1.5, 0).
  auto& triangle = Shape<Triangle2D>(Vector3(), Vector3(4, 4, 1));
  auto& atNinety = Shape<ColAABB>(Vector3(0, 3, 0), Vector3(1.5f, 0.5f, 1));
  // With a zero leg the quadrant is [90, 180]: a box at 135 degrees goes through the axes.
  auto& flat = Shape<Triangle2D>(Vector3(), Vector3(4, 0, 1));
  auto& upperLeft = Shape<ColAABB>(Vector3(-0.5f, 0.5f, 0), Vector3(1, 1, 1));
  Tick();
  Vector3 proj;
  // The box spans x from -1.5 to 1.5 and starts at y = 2.5 below the triangle's top at 4, which
  // makes both overlaps 1.5.
  EXPECT_TRUE(Triangle2D::ColTri2DAABB(triangle, atNinety, proj));
  ExpectNear(proj, Vector3(1.5f, 0, 0));
  // The box spans x from -1.5 to 0.5 and the triangle starts at x = 0, hence the push of 0.5.
  EXPECT_TRUE(Triangle2D::ColTri2DAABB(flat, upperLeft, proj));
  ExpectNear(proj, Vector3(0.5f, 0, 0));
}

// Needs the race scene, because the triangle has to find a ship on its own object.
class TriangleOnAShip : public RaceTests::RaceFixture {};

TEST_F(TriangleOnAShip, CentreTurnsWithTheShipsSimulatedPose) {
  RaceTests::RacerOptions options;
  options.start = false;
  RaceTests::Racer racer = MakeRacer("Racer", Vector3(), 0.0f, options);
  auto& triangle = racer.object->AddComponent<Triangle2D>();
  triangle.extents = Vector3(2, 2, 1);
  triangle.center = Vector3(0, 0, 1);
  Tick();
  ASSERT_EQ(triangle.GetShip(), racer.ship) << "found at start-up";
  // Written after the last tick, so the ship's object has not followed and only the simulated
  // state can explain the result. A yaw of 90 degrees turns the offset (0, 0, 1) into (1, 0, 0),
  // which added to (5, 0, 5) gives (6, 0, 5).
  racer.ship->m_state.pos = Vector3(5, 0, 5);
  racer.ship->m_state.rotation = Vector3(0, 90, 0);
  // The ship's pose, not its object's: the look-ahead moves one without the other.
  ExpectNear(triangle.RelativeCenter(), Vector3(6, 0, 5));
}

// --- quarter curve ---------------------------------------------------------------------------

class CurveTest : public ShapeGeometryTest {
 protected:
  // The convex flag decides where the control point goes, so it is set here, before the tick that
  // builds the points.
  Bezier2nd& Curve(Vector3 extents, bool convex, Vector3 centre = {}) {
    auto& curve = Shape<Bezier2nd>(Vector3(), extents, centre);
    curve.m_convex = convex;
    return curve;
  }
};

TEST_F(CurveTest, PointsSitAtTheEndsAndTheControlPoint) {
  struct Case {
    Vector3 extents;
    bool convex;
    Vector3 p0, p1, p2;
  };
  const Case cases[] = {
      {{4, 3, 1}, true, {5, 1, 0}, {1, 1, 0}, {1, 4, 0}},    // convex: control at the corner
      {{4, 3, 1}, false, {5, 1, 0}, {5, 4, 0}, {1, 4, 0}},   // concave: at the opposite corner
      {{-4, 3, 1}, true, {1, 4, 0}, {1, 1, 0}, {-3, 1, 0}},  // product negative: the ends swap
      {{-4, -3, 1}, false, {-3, 1, 0}, {-3, -2, 0}, {1, -2, 0}},
  };
  for (const Case& c : cases) {
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    auto& curve = Curve(c.extents, c.convex, Vector3(1, 1, 0));
    Tick();
    EXPECT_EQ(curve.vertices[0], c.p0);
    EXPECT_EQ(curve.vertices[1], c.p1);
    EXPECT_EQ(curve.vertices[2], c.p2);
    // The fourth entry still matters: the box collider's centre averages all four.
    EXPECT_EQ(curve.vertices[3], Vector3()) << "never written";
  }
}

TEST_F(CurveTest, StepCountFollowsTheFlatteningTolerance) {
  // The length of the extents, sqrt(10 * 10 + 10 * 10) = 14.1, is divided by the tolerance, and
  // the root of that, 1.68, is rounded up to 2. The outline adds four fixed points to the steps:
  // the start, the other end, the corner and the start again.
  auto& radiusTen = Curve(Vector3(10, 10, 1), true);
  auto& none = Curve(Vector3(), true, Vector3(2, 3, 0));
  Tick();
  EXPECT_EQ(radiusTen.m_numSteps, 2) << "sqrt(14.1 / 5) rounded up";
  EXPECT_EQ(radiusTen.m_lineList.size(), 2u + 4u);
  EXPECT_EQ(none.m_numSteps, 0);
  EXPECT_EQ(none.m_lineList, (Points{{2, 3, 0}, {2, 3, 0}, {2, 3, 0}, {2, 3, 0}}))
      << "start, other end, corner, start";
  // sqrt(14.14 / 0.0001) is about 376, well over the cap.
  radiusTen.TOLERANCE = 0.0001f;
  radiusTen.UpdateVertices();
  EXPECT_EQ(radiusTen.m_numSteps, 255) << "capped";
}

TEST_F(CurveTest, ConvexOutlineStepsByTheTruncatedAngle) {
  auto& curve = Curve(Vector3(10, 10, 1), true);
  curve.TOLERANCE = 0.47f;  // sqrt(14.14 / 0.47) rounded up: 6 steps of 90 / 7 = 12 degrees
  Tick();
  ASSERT_EQ(curve.m_numSteps, 6);
  Points expected{{10, 0, 0}};
  // Angles count from the y axis, so 90 is (10, 0) and 0 is (0, 10), which is why x takes the
  // sine. Because 90 / 7 is cut to 12, the six steps end at 18 degrees and the last stretch is
  // wider than the others.
  for (int angle = 78; angle >= 18; angle -= 12) {
    float radians = static_cast<float>(angle) * 3.14159265f / 180.0f;
    expected.emplace_back(10 * std::sin(radians), 10 * std::cos(radians), 0);
  }
  expected.insert(expected.end(), {{0, 10, 0}, {0, 0, 0}, {10, 0, 0}});
  ExpectNear(curve.m_lineList, expected, 0.02f);
}

TEST_F(CurveTest, ConcaveOutlineRunsRoundTheOppositeCorner) {
  auto& curve = Curve(Vector3(10, 10, 1), false);
  Tick();
  // Control point (10, 10); the step is 90 / 3 = 30 degrees from 180 upwards.
  ASSERT_EQ(curve.m_numSteps, 2);
  // The first step is at 210 degrees: x = 10 + 10 * sin 210 = 5 and y = 10 + 10 * cos 210 = 1.34.
  ExpectNear(curve.m_lineList,
             Points{{10, 0, 0}, {5, 1.340f, 0}, {1.340f, 5, 0}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}}, 0.02f);
  // Legs of opposite signs start from the other end and turn the other way.
  auto& mirrored = Curve(Vector3(-10, 10, 1), false);
  Tick();
  // The control point is now (-10, 10). The first step lies at 120 degrees, giving x = -10 + 8.66
  // and y = 10 - 5.
  ExpectNear(mirrored.m_lineList,
             Points{{0, 10, 0}, {-1.340f, 5, 0}, {-5, 1.340f, 0}, {-10, 0, 0}, {0, 0, 0}, {0, 10, 0}}, 0.02f);
}

TEST_F(CurveTest, CollideRefreshesPointsAndTheBoxColliderWhenTheCentreMoved) {
  auto& curve = Curve(Vector3(4, 2, 1), true);
  auto& solid = curve.gameObject().AddComponent<Platform::BoxCollider>();
  curve.collider = &solid;
  // The box is far out of reach: the refresh must happen even when nothing is hit.
  auto& box = Shape<ColAABB>(Vector3(50, 50, 0), Vector3(1, 1, 1));
  Tick();
  curve.center = Vector3(1, 0, 0);
  Vector3 proj;
  curve.Collide(box, proj, Kind::COL_AABB);
  EXPECT_EQ(curve.vertices[0], Vector3(5, 0, 0));
  // The average of all four entries (the fourth is zero), plus a quarter of the extents.
  ExpectNear(solid.center(), Vector3((5 + 1 + 1) / 4.0f + 1, (0 + 0 + 2) / 4.0f + 0.5f, 0.25f));
  EXPECT_EQ(solid.size(), Vector3(4, 2, 1));
}

TEST_F(CurveTest, SegmentAgainstCircle) {
  Vector3 I1, I2;
  // Through the middle: t1 (the larger) gives I1.
  EXPECT_TRUE(Bezier2nd::GetPointsOfIntersection({-2, 0, 5}, {2, 0, 5}, {}, 1, I1, I2));
  // The crossings lie at a quarter and three quarters of the segment, and the later one goes to
  // I1. The test itself works in x and y, with z carried over from the segment.
  ExpectNear(I1, Vector3(1, 0, 5));
  ExpectNear(I2, Vector3(-1, 0, 5));
  // Tangent: one point, both outputs.
  EXPECT_TRUE(Bezier2nd::GetPointsOfIntersection({-2, 1, 0}, {2, 1, 0}, {}, 1, I1, I2));
  ExpectNear(I1, Vector3(0, 1, 0));
  EXPECT_EQ(I1, I2);
  // Only one crossing within the segment.
  EXPECT_TRUE(Bezier2nd::GetPointsOfIntersection({0, 0, 0}, {3, 0, 0}, {}, 1, I1, I2));
  ExpectNear(I1, Vector3(1, 0, 0));
  // The other crossing, at x = -1, lies before the segment's start. I2 held (0, 1, 0) from the
  // call before, so the zero was written by this call: a zero vector means no crossing.
  EXPECT_EQ(I2, Vector3());
  // A crossing exactly at the origin reads as none.
  EXPECT_FALSE(Bezier2nd::GetPointsOfIntersection({-1, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, 1, I1, I2));
  EXPECT_FALSE(Bezier2nd::GetPointsOfIntersection({-2, 2, 0}, {2, 2, 0}, {}, 1, I1, I2));
  EXPECT_FALSE(Bezier2nd::GetPointsOfIntersection({1, 1, 0}, {1, 1, 3}, {}, 1, I1, I2)) << "no length in XY";
}

TEST_F(CurveTest, LineAgainstQuad) {
  const Vector2 a(0, 0), b(4, 0), c(4, 4), d(0, 4);
  EXPECT_TRUE(Bezier2nd::LineIntersectsRectangle({-1, 2}, {5, 2}, a, b, c, d)) << "through";
  // This segment crosses no edge, so edge tests alone would miss it.
  EXPECT_TRUE(Bezier2nd::LineIntersectsRectangle({1, 1}, {2, 2}, a, b, c, d)) << "inside";
  EXPECT_TRUE(Bezier2nd::LineIntersectsRectangle({4, 4}, {6, 6}, a, b, c, d)) << "touching a corner";
  EXPECT_FALSE(Bezier2nd::LineIntersectsRectangle({5, 5}, {6, 7}, a, b, c, d));
  EXPECT_FALSE(Bezier2nd::LineIntersectsLine({0, 0}, {2, 0}, {0, 0}, {2, 0}))
      << "parallel, even when the same";
  EXPECT_TRUE(Bezier2nd::LineIntersectsLine({0, 0}, {2, 0}, {2, -1}, {2, 1})) << "bounds included";
  EXPECT_TRUE(Bezier2nd::IsPointWithinRectangle({4, 0}, {0, 0}, {4, 4}));
  EXPECT_FALSE(Bezier2nd::IsPointWithinRectangle({4.01f, 0}, {0, 0}, {4, 4}));
  std::array<Vector3, 9> corners{};
  Bezier2nd::UpdateColVertices(corners, Vector3(1, 1, 1), Vector3(1, 2, 3));
  // The corners come in the same order as the box's own eight: the first is centre plus extents,
  // and the ones with negative z start at index 4. The ninth entry stays zero.
  EXPECT_EQ(corners[0], Vector3(2, 3, 4));
  EXPECT_EQ(corners[2], Vector3(0, -1, 4));
  EXPECT_EQ(corners[7], Vector3(0, 3, -2));
  EXPECT_EQ(corners[8], Vector3());
}

TEST_F(CurveTest, UnusedBoxTestsMatchTheLiveOnesExceptForTheReset) {
  auto& curve = Curve(Vector3(4, 4, 1), true);
  auto& beyond = Shape<ColAABB>(Vector3(3.5f, 3.5f, 0), Vector3(0.5f, 0.5f, 1));
  auto& inside = Shape<ColAABB>(Vector3(2, 2, 0), Vector3(0.5f, 0.5f, 1));
  Tick();
  Vector3 live(7, 7, 7), unused(7, 7, 7);
  // The box's nearest corner, (3, 3), is 4.24 from the curve's centre, just outside the radius of
  // 4 though still within the extents. On such a miss one test clears the push and the other
  // leaves it as it was.
  EXPECT_FALSE(Bezier2nd::ColConvexSAT(curve, beyond, live));
  EXPECT_FALSE(Bezier2nd::ColConvexAABB(curve, beyond, unused));
  EXPECT_EQ(live, Vector3());
  EXPECT_EQ(unused, Vector3(7, 7, 7));
  EXPECT_TRUE(Bezier2nd::ColConvexAABB(curve, inside, unused));
  // The push runs along the diagonal, from the box's near corner at 1.5 to the arc at 4 / sqrt(2)
  // = 2.8284.
  ExpectNear(unused, Vector3(1.3284f, 1.3284f, 0), 2e-3f);
  // The flag moves the control point from (0, 0) to (4, 4), so the points are rebuilt by hand
  // before the concave tests use them.
  curve.m_convex = false;
  curve.UpdateVertices();
  Vector3 concave(7, 7, 7);
  // Only the verdicts are compared here, not the two pushes.
  EXPECT_EQ(Bezier2nd::ColConcaveAABB(curve, beyond, concave), Bezier2nd::ColConcaveSAT(curve, beyond, live));
}

TEST_F(CurveTest, LineHitsRememberTheirContactPoint) {
  auto& curve = Curve(Vector3(4, 4, 1), true);
  GameObject& object = GameObject::Create("Line");
  object.transform().SetPosition(Vector3(5, 1, 0));
  auto& line = object.AddComponent<ColLine>();
  // The line runs from (5, 1) to (2, 1) and enters the arc at x = sqrt(16 - 1) = 3.87298. The push
  // is the line's end minus that contact point, 2 - 3.87298.
  line.Direction = Vector3(-3, 0, 0);
  Tick();
  Vector3 proj;
  ASSERT_TRUE(Bezier2nd::ColBezLine(curve, line, proj));
  // The contact point is static, shared by the curves, so it has to be read before another line
  // test can replace it.
  ExpectNear(Bezier2nd::colPoint, Vector3(3.87298f, 1, 0));
  ExpectNear(proj, Vector3(-1.87298f, 0, 0));
}

}  // namespace
