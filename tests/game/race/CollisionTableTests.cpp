// The 2D shapes' pairwise collision table: which pairs of kinds are tested, and the hit and
// projection of each test against hand-computed scenes.

#include <gtest/gtest.h>

#include <functional>

#include "ShapesTestSupport.hpp"
#include "game/race/collision/Bezier2nd.hpp"
#include "game/race/collision/ColAABB.hpp"
#include "game/race/collision/ColEdge2D.hpp"
#include "game/race/collision/ColLine.hpp"
#include "game/race/collision/ColSATBox.hpp"
#include "game/race/collision/Triangle2D.hpp"
#include "platform/engine/physics2d/BoxCollider2D.hpp"
#include "platform/engine/physics2d/EdgeCollider2D.hpp"

using namespace SKV;
using namespace ShapesTests;
using Platform::GameObject;
using Platform::LogType;
using Platform::Vector2;
using Platform::Vector3;
using Kind = Utilities::COLLISION_TYPE;

namespace {

const Vector3 kUntouched(7, 7, 7);

class CollisionTableTest : public EngineTest {
 protected:
  template <typename T>
  T& Shape(const std::string& name, Vector3 position, Vector3 extents) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    auto& shape = object.AddComponent<T>();
    shape.extents = extents;
    return shape;
  }
  ColLine& Line(const std::string& name, Vector3 position, Vector3 direction, Vector3 centre = {}) {
    auto& line = Shape<ColLine>(name, position, Vector3());
    line.Direction = direction;
    line.center = centre;
    return line;
  }
  Bezier2nd& Curve(Vector3 extents, bool convex) {
    auto& curve = Shape<Bezier2nd>("Curve", Vector3(), extents);
    curve.m_convex = convex;
    return curve;
  }
  // Runs the shapes' start-up.
  void Start() { Tick(); }

  struct Result {
    bool hit;
    Vector3 proj;
  };
  static Result Test(ColliderDefault& self, ColliderDefault& other, Kind kind, Vector3 proj = kUntouched) {
    bool hit = self.Collide(other, proj, kind);
    return {hit, proj};
  }
};

void ExpectResult(const char* what, bool hit, Vector3 proj, bool expectedHit, Vector3 expectedProj,
                  float tolerance = 1e-4f) {
  SCOPED_TRACE(what);
  EXPECT_EQ(hit, expectedHit);
  EXPECT_NEAR(proj.x, expectedProj.x, tolerance);
  EXPECT_NEAR(proj.y, expectedProj.y, tolerance);
  EXPECT_NEAR(proj.z, expectedProj.z, tolerance);
}

// ---------------------------------------------------------------------------------------
// The pairs without a test: every shape over every kind it does not handle, with an
// overlapping shape of that kind, reports no hit and leaves proj as passed.

TEST_F(CollisionTableTest, PairsWithoutATestReportNoHitAndLeaveProjAlone) {
  const Vector3 one(1, 1, 1);
  ColliderDefault& plain = Shape<ColliderDefault>("Default", Vector3(), one);
  ColAABB& box = Shape<ColAABB>("Box", Vector3(), one);
  ColSATBox& rotated = Shape<ColSATBox>("Rotated", Vector3(), one);
  ColLine& line = Line("Line", Vector3(-2, 0.5f, 0), Vector3(4, 0, 0));
  ColEdge2D& edge = Shape<ColEdge2D>("Edge", Vector3(), one);
  Triangle2D& triangle = Shape<Triangle2D>("Triangle", Vector3(), one);
  Bezier2nd& curve = Shape<Bezier2nd>("Curve", Vector3(), one);
  Start();

  ColliderDefault* ofKind[8] = {&box, &line, &curve, &plain, &plain, &rotated, &triangle, &edge};
  struct Row {
    ColliderDefault* self;
    std::vector<Kind> untested;
  };
  const Row rows[] = {
      {&plain,
       {Kind::COL_AABB, Kind::COL_LINE, Kind::COL_BEZIER2ND, Kind::COL_BEZIER3RD, Kind::COL_SPHERE,
        Kind::COL_SATBOX, Kind::COL_2DTRI, Kind::COL_EDGE2D}},
      {&box, {Kind::COL_BEZIER2ND, Kind::COL_BEZIER3RD, Kind::COL_SPHERE, Kind::COL_2DTRI, Kind::COL_EDGE2D}},
      {&rotated,
       {Kind::COL_LINE, Kind::COL_BEZIER2ND, Kind::COL_BEZIER3RD, Kind::COL_SPHERE, Kind::COL_2DTRI,
        Kind::COL_EDGE2D}},
      {&line, {Kind::COL_SATBOX, Kind::COL_BEZIER3RD, Kind::COL_SPHERE}},
      {&edge,
       {Kind::COL_BEZIER2ND, Kind::COL_BEZIER3RD, Kind::COL_SPHERE, Kind::COL_2DTRI, Kind::COL_EDGE2D}},
      // These two reported a hit for kinds they do not test; a caller stopping at the first
      // hit then took an untouched projection as the way out.
      {&triangle,
       {Kind::COL_BEZIER2ND, Kind::COL_BEZIER3RD, Kind::COL_SPHERE, Kind::COL_2DTRI, Kind::COL_EDGE2D}},
      {&curve,
       {Kind::COL_BEZIER2ND, Kind::COL_BEZIER3RD, Kind::COL_SPHERE, Kind::COL_2DTRI, Kind::COL_EDGE2D}},
  };
  for (const Row& row : rows)
    for (Kind kind : row.untested) {
      SCOPED_TRACE(row.self->GetName() + " against " + Platform::EnumName(kind));
      Result r = Test(*row.self, *ofKind[static_cast<int>(kind)], kind);
      EXPECT_FALSE(r.hit);
      EXPECT_EQ(r.proj, kUntouched);
    }
  EXPECT_EQ(console.Count(LogType::Error), 0u);
}

TEST_F(CollisionTableTest, ShapesKnowTheirOwnKinds) {
  EXPECT_EQ(ColliderDefault().collisionType, Kind::COL_AABB);
  EXPECT_EQ(ColAABB().collisionType, Kind::COL_AABB);
  EXPECT_EQ(ColSATBox().collisionType, Kind::COL_SATBOX);
  EXPECT_EQ(ColLine().collisionType, Kind::COL_LINE);
  EXPECT_EQ(Triangle2D().collisionType, Kind::COL_2DTRI);
  EXPECT_EQ(Bezier2nd().collisionType, Kind::COL_BEZIER2ND);
  EXPECT_EQ(ColEdge2D().collisionType, Kind::COL_EDGE2D);
}

// ---------------------------------------------------------------------------------------
// Box against box, rotated box and line.

TEST_F(CollisionTableTest, BoxAgainstBoxPushesAlongTheLeastPenetration) {
  struct Case {
    const char* what;
    Vector3 otherPosition, otherExtents;
    bool hit;
    Vector3 proj;  // as ColAABB.Collide returns it (negated)
  };
  // This box: at the origin, extents (2, 1, 1).
  const Case cases[] = {
      {"least on x", {3, 0.5f, 0}, {2, 1, 1}, true, {-1, 0, 0}},
      {"least on y", {0.5f, 1.5f, 0}, {2, 1, 1}, true, {0, -0.5f, 0}},
      {"least on z", {0.5f, 0.5f, 1.8f}, {2, 1, 1}, true, {0, 0, -0.2f}},
      {"other side", {-3.5f, 0, 0}, {2, 1, 1}, true, {0.5f, 0, 0}},
      {"x and y equal: y", {3, 1, 0}, {2, 1, 3}, true, {0, -1, 0}},  // px = py = 1, pz = 4
      {"y and z equal: z", {0, 0, 0}, {5, 1, 1}, true, {0, 0, 2}},   // px 7, py = pz = 2, sign(0) = +1
      {"x and z equal: z", {0, 0, 0}, {1, 3, 2}, true, {0, 0, 3}},   // px = pz = 3, py 4
      {"same centre: MATH_SIGN(0) is +1", {0, 0, 0}, {1, 3, 5}, true, {3, 0, 0}},
      // A miss leaves proj alone, but Collide negates it all the same.
      {"touching on x", {4, 0, 0}, {2, 1, 1}, false, -kUntouched},
      {"apart on z", {0, 0, 2.5f}, {2, 1, 1}, false, -kUntouched},
  };
  for (const Case& c : cases) {
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    auto& self = Shape<ColAABB>("Self", Vector3(), Vector3(2, 1, 1));
    auto& other = Shape<ColAABB>("Other", c.otherPosition, c.otherExtents);
    Start();
    Result r = Test(self, other, Kind::COL_AABB);
    ExpectResult(c.what, r.hit, r.proj, c.hit, c.proj);
    // The raw routine gives the move of the other box.
    Vector3 raw = kUntouched;
    EXPECT_EQ(ColAABB::ColAABBAABB(self, other, raw), c.hit);
    EXPECT_EQ(raw, -c.proj);
  }
}

TEST_F(CollisionTableTest, BoxAgainstARotatedBoxUsesItsExtentsNotItsBounds) {
  auto& self = Shape<ColAABB>("Self", Vector3(), Vector3(2, 1, 1));
  auto& rotated = Shape<ColSATBox>("Rotated", Vector3(0, 1.5f, 0), Vector3(1, 1, 1));
  Start();
  rotated.SetRotation(Vector3(0, 0, 45));  // bounds grow to about 1.41; 0.91 deep on y
  Result r = Test(self, rotated, Kind::COL_SATBOX);
  ExpectResult("extents", r.hit, r.proj, true, {0, -0.5f, 0});
}

TEST_F(CollisionTableTest, BoxAgainstLineAndLineAgainstBox) {
  struct Case {
    const char* what;
    Vector3 boxExtents;
    Vector3 lineStart, direction;
    bool hit;
    Vector3 proj;  // as both Collide calls return it (the routine's result negated)
  };
  const Case cases[] = {
      // Along the box: s = (-5, -0.5, -1); the odd axis (-d.x, d.y, d.z) is -x, sep = -5,
      // not below py = 0.5, so y is pushed: 0.5 x sign(0 - 0.5) = -0.5, negated.
      {"crossing along x", {2, 1, 1}, {-3, 0.5f, 0}, {6, 0, 0}, true, {0, 0.5f, 0}},
      // Through the box upwards: s.x = -2, s.y = -3; px e.x = 4 >= py e.y = 3: y again;
      // the axis is (0, 1, 0), sep = -1 - 1 = -2, |sep| < 3: proj = a x sep, negated.
      {"crossing along y", {2, 1, 1}, {0, -1, 0}, {0, 4, 0}, true, {0, 2, 0}},
      // Touching the box's side exactly (s.x = 0) goes on to the axis test.
      {"touching on x", {2, 1, 1}, {2, -1, 0}, {0, 2, 0}, true, {0, 0, 0}},
      {"beside the box", {2, 1, 1}, {2.5f, -1, 0}, {0, 2, 0}, false, -kUntouched},
      {"zero extents", {0, 0, 0}, {-3, 0, 0}, {6, 0, 0}, false, -kUntouched},
  };
  for (const Case& c : cases) {
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    auto& box = Shape<ColAABB>("Box", Vector3(), c.boxExtents);
    auto& line = Line("Line", c.lineStart, c.direction);
    Start();
    Result fromBox = Test(box, line, Kind::COL_LINE);
    ExpectResult(c.what, fromBox.hit, fromBox.proj, c.hit, c.proj);
    Result fromLine = Test(line, box, Kind::COL_AABB);
    ExpectResult(c.what, fromLine.hit, fromLine.proj, c.hit, c.proj);
  }
}

// ---------------------------------------------------------------------------------------
// Rotated boxes.

TEST_F(CollisionTableTest, RotatedBoxesCollideOnlyWhenEveryAxisOverlaps) {
  struct Case {
    const char* what;
    Vector3 otherPosition;
    bool hit;
    Vector3 proj;
  };
  // A diamond (unit box turned 45 degrees, corners about 1.414 out) at the origin against
  // an upright unit box.
  const Case cases[] = {
      // Bounds overlap by 2.2 - (1.414 + 1) on x: the push of the broad phase, negated.
      {"tip into the side", {2.2f, 0, 0}, true, {-0.2142f, 0, 0}},
      // Bounds overlap, but the diamond's 45-degree axis separates them: proj is zeroed.
      {"corner to corner", {2, 2, 0}, false, {0, 0, 0}},
      // The bounds do not overlap: zeroed as well.
      {"apart", {5, 0, 0}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    auto& diamond = Shape<ColSATBox>("Diamond", Vector3(), Vector3(1, 1, 1));
    auto& upright = Shape<ColSATBox>("Upright", c.otherPosition, Vector3(1, 1, 1));
    Start();
    diamond.SetRotation(Vector3(0, 0, 45));
    for (Kind kind : {Kind::COL_SATBOX, Kind::COL_AABB}) {
      Result r = Test(diamond, upright, kind);
      ExpectResult(c.what, r.hit, r.proj, c.hit, c.proj, 1e-3f);
    }
  }
}

TEST_F(CollisionTableTest, ARotatedBoxRefusesAPlainBoxAsItsOther) {
  auto& rotated = Shape<ColSATBox>("Rotated", Vector3(), Vector3(1, 1, 1));
  auto& plain = Shape<ColAABB>("Plain", Vector3(0.5f, 0, 0), Vector3(1, 1, 1));
  Start();
  Result r = Test(rotated, plain, Kind::COL_AABB);
  EXPECT_FALSE(r.hit);
  EXPECT_EQ(r.proj, kUntouched);
  EXPECT_EQ(console.Count(LogType::Error, "Plain was passed as COL_SATBOX but is not of that shape"), 1u);
}

// ---------------------------------------------------------------------------------------
// Line against line.

TEST_F(CollisionTableTest, SegmentAgainstSegment) {
  struct Case {
    const char* what;
    Vector3 otherPosition, otherDirection;
    bool hit;
    Vector3 proj;
  };
  // This segment: (0, 0, 0) along (2, 0, 0).
  const Case cases[] = {
      {"crossing at the middle", {1, -1, 0}, {0, 2, 0}, true, {-1, 0, 0}},        // sc = 0.5: -u x 0.5
      {"crossing near the start", {0.5f, -1, 0}, {0, 2, 0}, true, {0.5f, 0, 0}},  // sc = 0.25: u x 0.25
      {"crossing near the end", {1.5f, -1, 0}, {0, 2, 0}, true, {-0.5f, 0, 0}},   // sc = 0.75
      {"touching end to start", {2, 0, 0}, {0, 2, 0}, true, {0, 0, 0}},           // sc = 1, tc = 0
      {"touching start to end", {0, -2, 0}, {0, 2, 0}, true, {0, 0, 0}},          // sc = 0, tc = 1
      {"past the end", {3, -1, 0}, {0, 2, 0}, false, kUntouched},
      {"short of the other", {1, 0.5f, 0}, {0, 2, 0}, false, kUntouched},
      {"skew in depth", {1, -1, 1}, {0, 2, 0}, false, kUntouched},
      // Parallel: only the first segment's start is tested against the second one.
      {"parallel, start on the other", {-1, 0, 0}, {2, 0, 0}, true, {0, 0, 0}},
      {"parallel, overlapping past the start", {1, 0, 0}, {2, 0, 0}, false, kUntouched},
      {"parallel, offset", {-1, 0.5f, 0}, {2, 0, 0}, false, kUntouched},
      // A segment of no length gave 0 / 0 and passed every test, so a point anywhere hit.
      {"degenerate other", {40, 30, 0}, {0, 0, 0}, false, kUntouched},
  };
  for (const Case& c : cases) {
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    auto& self = Line("Self", Vector3(), Vector3(2, 0, 0));
    auto& other = Line("Other", c.otherPosition, c.otherDirection);
    Start();
    Result r = Test(self, other, Kind::COL_LINE);
    ExpectResult(c.what, r.hit, r.proj, c.hit, c.proj);
  }
}

TEST_F(CollisionTableTest, SegmentTestRunsFromTheCentrePointToTheObjectPlusDirection) {
  // centre (1, 0, 0), Direction (3, 0, 0): here the segment is x 1..3, elsewhere 1..4.
  auto& self = Line("Self", Vector3(), Vector3(3, 0, 0), Vector3(1, 0, 0));
  auto& beyond = Line("Beyond", Vector3(3.5f, -1, 0), Vector3(0, 2, 0));
  auto& within = Line("Within", Vector3(2.5f, -1, 0), Vector3(0, 2, 0));
  Start();
  Result r = Test(self, beyond, Kind::COL_LINE);
  ExpectResult("beyond", r.hit, r.proj, false, kUntouched);
  r = Test(self, within, Kind::COL_LINE);
  ExpectResult("within: sc = 0.75 of u = (2, 0, 0)", r.hit, r.proj, true, {-0.5f, 0, 0});
}

// ---------------------------------------------------------------------------------------
// Triangle against box and line; a line against the triangle.

TEST_F(CollisionTableTest, TriangleAgainstBox) {
  struct Case {
    const char* what;
    Vector3 boxPosition, boxExtents;
    bool hit;
    Vector3 proj;
  };
  // Legs of 4 along +x and +y from the origin; the hypotenuse is x + y = 4.
  const Case cases[] = {
      // ang = 135 degrees, outside [0, 90]: px = 0.5 < py = 1.5, pushed on x by -sign(F).
      {"beside the quadrant", {-1, 1, 0}, {1.5f, 0.5f, 1}, true, {0.5f, 0, 0}},
      // Inside: the hypotenuse axis has the least depth, 0.6 / sqrt 2 along (1, 1) / sqrt 2.
      {"into the hypotenuse", {2.2f, 2.2f, 0}, {0.5f, 0.5f, 1}, true, {-0.3f, -0.3f, 0}},
      // The hypotenuse axis separates them; proj was zeroed first.
      {"beyond the hypotenuse", {3, 3, 0}, {0.5f, 0.5f, 1}, false, {0, 0, 0}},
      {"far off", {10, 10, 0}, {0.5f, 0.5f, 1}, false, {0, 0, 0}},
      {"zero box", {1, 1, 0}, {0, 0, 0}, false, kUntouched},
  };
  for (const Case& c : cases) {
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    auto& triangle = Shape<Triangle2D>("Triangle", Vector3(), Vector3(4, 4, 1));
    auto& box = Shape<ColAABB>("Box", c.boxPosition, c.boxExtents);
    Start();
    Result r = Test(triangle, box, Kind::COL_AABB);
    ExpectResult(c.what, r.hit, r.proj, c.hit, c.proj);
  }
}

TEST_F(CollisionTableTest, TriangleAgainstLineAndLineAgainstTriangle) {
  struct Case {
    const char* what;
    Vector3 start, direction;
    bool hit;
    Vector3 proj;
  };
  const Case cases[] = {
      {"starting inside", {1, 1, 0}, {5, 0, 0}, true, {5, 0, 0}},
      // On the leg does not count as inside; the entry is the start itself (U = 0): the
      // way back from the end to it.
      {"starting on a leg", {1, 0, 0}, {0, 3, 0}, true, {0, -3, 0}},
      // Enters through the y leg at (0, 1), one along a line of 3.
      {"crossing the y leg", {-1, 1, 0}, {3, 0, 0}, true, {-2, 0, 0}},
      {"beyond the hypotenuse", {3, 3, 0}, {2, 0, 0}, false, {0, 0, 0}},
      {"far off", {10, 10, 0}, {1, 0, 0}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    auto& triangle = Shape<Triangle2D>("Triangle", Vector3(), Vector3(4, 4, 1));
    auto& line = Line("Line", c.start, c.direction);
    Start();
    Result fromTriangle = Test(triangle, line, Kind::COL_LINE);
    ExpectResult(c.what, fromTriangle.hit, fromTriangle.proj, c.hit, c.proj);
    Result fromLine = Test(line, triangle, Kind::COL_2DTRI);
    ExpectResult(c.what, fromLine.hit, fromLine.proj, c.hit, c.proj);
  }
}

TEST_F(CollisionTableTest, ZeroTriangleNeverMeetsALine) {
  auto& triangle = Shape<Triangle2D>("Triangle", Vector3(), Vector3());
  auto& line = Line("Line", Vector3(-1, 0, 0), Vector3(2, 0, 0));
  Start();
  Result r = Test(triangle, line, Kind::COL_LINE);
  ExpectResult("zero", r.hit, r.proj, false, kUntouched);
}

// ---------------------------------------------------------------------------------------
// Quarter curves against boxes and lines; a line against a curve.

TEST_F(CollisionTableTest, ConvexCurveAgainstBox) {
  struct Case {
    const char* what;
    Vector3 boxPosition, boxExtents;
    bool hit;
    Vector3 proj;  // as Bezier2nd.Collide returns it (negated)
  };
  // A quarter circle of radius 4 around the origin, in the +x +y quadrant.
  const Case cases[] = {
      // Nearest corner (1.5, 1.5), 2.12 from the centre: pushed out along 45 degrees by 4 - 2.12.
      {"inside the arc", {2, 2, 0}, {0.5f, 0.5f, 1}, true, {-1.3284f, -1.3284f, 0}},
      // ang = 95.7 degrees: beside the quadrant, pushed on x.
      {"beside the quadrant", {-0.2f, 2, 0}, {0.5f, 0.5f, 1}, true, {0.3f, 0, 0}},
      // Nearest corner outside the arc and no curve point inside: a miss with proj zero.
      {"beyond the arc", {3.5f, 3.5f, 0}, {0.5f, 0.5f, 1}, false, {0, 0, 0}},
      // Nearest corner just outside the arc, but the end point (4, 0) lies in the box.
      {"over an end", {4.5f, 0, 0}, {0.6f, 1, 1}, true, {0, 0, 0}},
      {"far off", {10, 10, 0}, {0.5f, 0.5f, 1}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    auto& curve = Curve(Vector3(4, 4, 1), true);
    auto& box = Shape<ColAABB>("Box", c.boxPosition, c.boxExtents);
    Start();
    Result r = Test(curve, box, Kind::COL_AABB);
    ExpectResult(c.what, r.hit, r.proj, c.hit, c.proj, 2e-3f);
  }
}

TEST_F(CollisionTableTest, ConcaveCurveAgainstBox) {
  // The fillet between the corner and a quarter circle of radius 4 around (4, 4).
  auto& curve = Curve(Vector3(4, 4, 1), false);
  auto& inFillet = Shape<ColAABB>("InFillet", Vector3(0.5f, 0.5f, 0), Vector3(0.5f, 0.5f, 1));
  auto& nearArc = Shape<ColAABB>("NearArc", Vector3(3, 3, 0), Vector3(0.5f, 0.5f, 1));
  Start();
  // Farthest corner (0, 0), 5.66 from (4, 4): pushed back by 5.66 - 4 along 225 degrees.
  Result r = Test(curve, inFillet, Kind::COL_AABB);
  ExpectResult("in the fillet", r.hit, r.proj, true, {-1.1716f, -1.1716f, 0}, 2e-3f);
  // A miss writes nothing, and the negation still applies to what the caller passed.
  r = Test(curve, nearArc, Kind::COL_SATBOX);
  ExpectResult("near the arc", r.hit, r.proj, false, -kUntouched);
}

TEST_F(CollisionTableTest, CurveAgainstLineAndLineAgainstCurve) {
  struct Case {
    const char* what;
    bool convex;
    Vector3 start, direction;
    bool hit;
    Vector3 proj;  // as both Collide calls return it (negated)
  };
  const Case cases[] = {
      {"convex, starting inside", true, {1, 1, 0}, {5, 0, 0}, true, {-5, 0, 0}},
      // Crosses the arc at (4 cos 14.5, 1) = (3.873, 1): the way back from the end, negated.
      {"convex, crossing the arc", true, {5, 1, 0}, {-3, 0, 0}, true, {1.87298f, 0, 0}},
      {"convex, far off", true, {10, 10, 0}, {1, 0, 0}, false, {0, 0, 0}},
      {"concave, starting in the fillet", false, {0.5f, 0.5f, 0}, {1, 0, 0}, true, {-1, 0, 0}},
      // Enters the bounding square through x = 4 but meets the circle only at x = 7.87,
      // on the wrong side of its centre.
      {"concave, crossing only outside", false, {7.9f, 3, 0}, {-4, 0, 0}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    engine = std::make_unique<Platform::Engine>();
    engine->Boot();
    auto& curve = Curve(Vector3(4, 4, 1), c.convex);
    auto& line = Line("Line", c.start, c.direction);
    Start();
    Result fromCurve = Test(curve, line, Kind::COL_LINE);
    ExpectResult(c.what, fromCurve.hit, fromCurve.proj, c.hit, c.proj, 1e-3f);
    Result fromLine = Test(line, curve, Kind::COL_BEZIER2ND);
    ExpectResult(c.what, fromLine.hit, fromLine.proj, c.hit, c.proj, 1e-3f);
  }
}

// ---------------------------------------------------------------------------------------
// Edge chains, through the engine's 2D contacts.

class EdgeTable : public CollisionTableTest {
 protected:
  EdgeTable() {
    GameObject& wall = GameObject::Create("Wall");
    auto& chain = wall.AddComponent<Platform::EdgeCollider2D>();
    chain.SetPoints(std::vector<Vector2>{{-5, 0}, {5, 0}});
    edge = &wall.AddComponent<ColEdge2D>();
  }
  // A box shape with a 2D box collider sized by its start-up.
  ColAABB& Box(Vector3 position, Vector3 extents) {
    auto& box = Shape<ColAABB>("Box", position, extents);
    box.boxCollider2D = &box.gameObject().AddComponent<Platform::BoxCollider2D>();
    return box;
  }
  ColEdge2D* edge;
};

TEST_F(EdgeTable, BoxAgainstEdgeTakesTheDeepestContactWithThatEdge) {
  auto& sunk = Box(Vector3(0, 0.4f, 0), Vector3(0.5f, 0.5f, 1));
  auto& resting = Box(Vector3(3, 0.5f, 0), Vector3(0.5f, 0.5f, 1));
  auto& away = Box(Vector3(0, 3, 0), Vector3(0.5f, 0.5f, 1));
  Start();
  // Sunk 0.1 into the edge, the normal from the edge towards the box: separation x normal.
  Result r = Test(*edge, sunk, Kind::COL_AABB);
  ExpectResult("sunk", r.hit, r.proj, true, {0, -0.1f, 0});
  r = Test(*edge, resting, Kind::COL_SATBOX);
  ExpectResult("resting: zero separations are never picked", r.hit, r.proj, false, kUntouched);
  r = Test(*edge, away, Kind::COL_AABB);
  ExpectResult("apart", r.hit, r.proj, false, kUntouched);
}

TEST_F(EdgeTable, ContactsWithOtherCollidersDoNotCount) {
  GameObject& other = GameObject::Create("OtherWall");
  auto& otherChain = other.AddComponent<Platform::EdgeCollider2D>();
  otherChain.SetPoints(std::vector<Vector2>{{0.3f, -5}, {0.3f, 5}});  // through the box, deeper
  auto& box = Box(Vector3(0, 0.4f, 0), Vector3(0.5f, 0.5f, 1));
  Start();
  Result r = Test(*edge, box, Kind::COL_AABB);
  ExpectResult("only the tested edge's contacts", r.hit, r.proj, true, {0, -0.1f, 0});
}

TEST_F(EdgeTable, LineAgainstEdgeUsesTheLinesBoxCollider) {
  auto& line = Line("Line", Vector3(0, 0, 0), Vector3(0, 1, 0));
  GameObject& holder = GameObject::Create("LineBox");
  holder.transform().SetPosition(Vector3(0, 0.3f, 0));
  auto& lineBox = holder.AddComponent<Platform::BoxCollider2D>();
  lineBox.SetSize(Vector2(0.2f, 1));
  line.boxCollider2D = &lineBox;
  auto& bare = Line("Bare", Vector3(0, 0, 0), Vector3(0, 1, 0));
  Start();
  Result fromEdge = Test(*edge, line, Kind::COL_LINE);
  ExpectResult("edge side", fromEdge.hit, fromEdge.proj, true, {0, -0.2f, 0});
  Result fromLine = Test(line, *edge, Kind::COL_EDGE2D);
  ExpectResult("line side", fromLine.hit, fromLine.proj, true, {0, -0.2f, 0});
  Result without = Test(bare, *edge, Kind::COL_EDGE2D);
  ExpectResult("no box collider", without.hit, without.proj, false, kUntouched);
}

}  // namespace
