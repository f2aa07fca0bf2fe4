/*
 * Checks the edge rules and measurements of Rect, Bounds, Plane and Ray. Rect leaves out its
 * maximum edges and Bounds counts its faces, so touching means different things for the two.
 * Several tests change one object step by step, so later numbers depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/math/Bounds.hpp"
#include "platform/engine/math/Plane.hpp"
#include "platform/engine/math/Ray.hpp"
#include "platform/engine/math/Rect.hpp"

using MathTest::Near;
using Platform::Bounds;
using Platform::Plane;
using Platform::Ray;
using Platform::Rect;
using Platform::Vector2;
using Platform::Vector3;

TEST(Rect, EdgesCentreAndContainment) {
  // The arguments are x, y, width and height, so xMax is 10 + 30 = 40.
  Rect r(10, 20, 30, 40);
  EXPECT_EQ(r.xMax(), 40.0f);
  EXPECT_EQ(r.yMax(), 60.0f);
  EXPECT_TRUE(Near(r.center(), Vector2(25, 40)));
  EXPECT_TRUE(r.Contains(Vector2(10, 20)));    // minimum edges count
  EXPECT_FALSE(r.Contains(Vector2(40, 30)));   // maximum edges do not
  EXPECT_FALSE(r.Contains(Vector2(20, 60)));
  // Only x and y are tested; the z of 100 is ignored.
  EXPECT_TRUE(r.Contains(Vector3(39.9f, 59.9f, 100)));
  r.SetXMin(0);  // the right edge stays
  EXPECT_EQ(r.width, 40.0f);
  EXPECT_EQ(r.xMax(), 40.0f);
  // Takes edges instead of a size: the width is 4 - 1 = 3 and the height 8 - 2 = 6.
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));

  // A negative size makes this cover 5 to 10 on both axes. The point (7, 7) counts as inside only
  // when the last argument allows inverted rectangles.
  Rect inverted(10, 10, -5, -5);
  EXPECT_FALSE(inverted.Contains(Vector3(7, 7, 0), false));
  EXPECT_TRUE(inverted.Contains(Vector3(7, 7, 0), true));
}

TEST(Rect, OverlapsExcludesTouchingEdges) {
  Rect a(0, 0, 10, 10);
  EXPECT_TRUE(a.Overlaps(Rect(5, 5, 10, 10)));
  EXPECT_FALSE(a.Overlaps(Rect(10, 0, 5, 5)));
  EXPECT_FALSE(a.Overlaps(Rect(0, -5, 5, 5)));
  // This one covers 8 to 12 and does share 8 to 10 with a, yet it counts only with the flag set.
  EXPECT_FALSE(a.Overlaps(Rect(12, 12, -4, -4)));
  EXPECT_TRUE(a.Overlaps(Rect(12, 12, -4, -4), true));
}

TEST(Bounds, MinMaxEncapsulateAndIntersect) {
  // The second argument is the full size; extents hold half of it.
  Bounds b(Vector3(0, 0, 0), Vector3(2, 4, 6));
  EXPECT_TRUE(Near(b.extents, Vector3(1, 2, 3)));
  EXPECT_TRUE(Near(b.min(), Vector3(-1, -2, -3)));
  EXPECT_TRUE(Near(b.max(), Vector3(1, 2, 3)));
  EXPECT_TRUE(b.Contains(Vector3(1, 2, 3)));  // faces count
  EXPECT_FALSE(b.Contains(Vector3(1.01f, 0, 0)));

  // Only the maximum x moves, from 1 to 5, which shifts the centre to (-1 + 5) / 2 = 2.
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_TRUE(Near(b.min(), Vector3(-1, -2, -3)));
  EXPECT_TRUE(Near(b.max(), Vector3(5, 2, 3)));
  EXPECT_TRUE(Near(b.center, Vector3(2, 0, 0)));
  // The added box reaches from 9.5 to 10.5 in y, so only the top of b rises.
  b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(1, 1, 1)));
  EXPECT_TRUE(Near(b.max(), Vector3(5, 10.5f, 3)));

  Bounds c(Vector3(10, 0, 0), Vector3(10, 1, 1));  // x from 5 to 15: touches b
  EXPECT_TRUE(b.Intersects(c));
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(20, 0, 0), Vector3(1, 1, 1))));
  EXPECT_TRUE(Near(b.ClosestPoint(Vector3(9, 0, 0)), Vector3(5, 0, 0)));
  // The nearest point has x = 5, so the result is (9 - 5) squared = 16.
  EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(9, 0, 0)), 16.0f);
  // The amount is added to the full size, so each face moves out by half of it, 1 unit.
  b.Expand(2.0f);
  EXPECT_TRUE(Near(b.max(), Vector3(6, 11.5f, 4)));
}

TEST(Plane, RaycastFindsTheGroundUnderTheScreenRay) {
  Plane ground(Vector3::up, Vector3(0, 2, 0));
  // The stored distance is minus the dot product of normal and point, hence -2 for a plane at
  // height 2. A point at height 7 is then 7 - 2 = 5 above it.
  EXPECT_FLOAT_EQ(ground.distance(), -2.0f);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(5, 7, 1)), 5.0f);
  EXPECT_TRUE(ground.GetSide(Vector3(0, 3, 0)));
  EXPECT_FALSE(ground.GetSide(Vector3(0, 1, 0)));
  EXPECT_TRUE(Near(ground.ClosestPointOnPlane(Vector3(3, 9, -1)), Vector3(3, 2, -1)));

  Ray ray(Vector3(0, 12, -10), Vector3(0, -10, 10));  // direction gets normalised
  EXPECT_NEAR(ray.direction().magnitude(), 1.0f, 1e-6f);
  float enter = 0;
  // The ray starts 10 above the plane and falls about 0.707 per unit, so enter is about 14.14.
  ASSERT_TRUE(ground.Raycast(ray, enter));
  EXPECT_TRUE(Near(ray.GetPoint(enter), Vector3(0, 2, 0), 1e-4f));

  // Pointing away: no hit, and the distance behind is negative.
  Ray up(Vector3(0, 12, 0), Vector3::up);
  // enter is written on a miss as well, so the return value decides whether there was a hit.
  EXPECT_FALSE(ground.Raycast(up, enter));
  EXPECT_FLOAT_EQ(enter, -10.0f);
  // Parallel: no hit, distance 0.
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::right), enter));
  EXPECT_EQ(enter, 0.0f);

  // The order of the points sets the normal: (0,0,1) cross (1,0,0) points up. Swapping the last
  // two would turn it down.
  Plane fromPoints(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0));
  EXPECT_TRUE(Near(fromPoints.normal(), Vector3::up));
  EXPECT_TRUE(Near(fromPoints.flipped().normal(), Vector3::down));
  EXPECT_TRUE(ground.SameSide(Vector3(0, 5, 0), Vector3(9, 3, 9)));
  EXPECT_FALSE(ground.SameSide(Vector3(0, 5, 0), Vector3(0, 0, 0)));
}
