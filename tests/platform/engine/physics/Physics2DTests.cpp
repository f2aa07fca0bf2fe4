// 2D contacts between boxes and edge chains through Physics2D.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/physics2d/BoxCollider2D.hpp"
#include "platform/engine/physics2d/EdgeCollider2D.hpp"
#include "platform/engine/physics2d/Physics2D.hpp"
#include "platform/engine/physics2d/PolygonCollider2D.hpp"

using namespace Platform;

namespace {

// These tests place boxes, edge chains and polygons in a scene, then check what Physics2D answers
// about touching and contact points. The two helpers build one object per collider, and the tests
// query straight after a change, without running a frame. Contact queries fill the shared buffer
// and return a count; entries at or past that count may be left from an earlier query, so the
// count has to be checked before reading.
class Physics2DTest : public EngineTests::EngineTest {
 protected:
  // Size is the full width and height, so a box of size 1 at y = 0.5 has its bottom at 0. Degrees
  // turn it about z.
  BoxCollider2D& Box(const std::string& name, Vector2 position, Vector2 size, float degrees = 0) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPositionAndRotation({position.x, position.y, 0}, Quaternion::Euler(0, 0, degrees));
    auto& box = object.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    return box;
  }
  EdgeCollider2D& Edge(const std::string& name, std::vector<Vector2> points, float radius = 0) {
    auto& edge = GameObject::Create(name).AddComponent<EdgeCollider2D>();
    EXPECT_TRUE(edge.SetPoints(points));
    edge.SetEdgeRadius(radius);
    return edge;
  }
  std::array<ContactPoint2D, 8> buffer;
};

TEST_F(Physics2DTest, BoxAgainstEdgeTouchesWithinTheContactOffsetAndReportsTrueSeparations) {
  struct Case {
    float boxY;
    float edgeRadius;
    bool touching;
    // Negative when sunk in. For a box above the edge it is boxY - 0.5 - edgeRadius, so 0.55 with
    // radius 0.1 gives -0.05. Rows that don't touch expect no contacts, so their value is a
    // placeholder.
    float separation;
  };
  const Case cases[] = {
      {0.5f, 0.0f, true, 0.0f},      // resting on it
      {0.4f, 0.0f, true, -0.1f},     // sunk in
      {0.505f, 0.0f, true, 0.005f},  // a gap inside the contact offset
      {0.52f, 0.0f, false, 0.0f},    // beyond it
      {0.55f, 0.1f, true, -0.05f},   // the edge radius rounds the edge
      {-0.45f, 0.0f, true, -0.05f},  // from below: edges are two-sided
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "box at y = " << c.boxY << ", edge radius " << c.edgeRadius);
    // Destroys the old engine before the next is built; the assignment alone would construct the
    // new one while the old still lived. Each case thus starts without the previous case's
    // colliders.
    engine.reset();
    engine = std::make_unique<Engine>();
    // The middle point puts a joint under the box, which spans x from -0.3 to 0.7, so contacts
    // near the joint must keep a vertical normal too.
    EdgeCollider2D& edge = Edge("Edge", {{-5, 0}, {0, 0}, {5, 0}}, c.edgeRadius);
    BoxCollider2D& box = Box("Box", {0.2f, c.boxY}, {1, 1});
    EXPECT_EQ(Physics2D::IsTouching(box, edge), c.touching);
    EXPECT_EQ(Physics2D::IsTouching(edge, box), c.touching);
    int n = Physics2D::GetContacts(box, buffer);
    EXPECT_EQ(n > 0, c.touching);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(buffer[i].separation, c.separation, 1e-4f);
      EXPECT_EQ(buffer[i].collider.Get(), &edge);
      EXPECT_EQ(buffer[i].otherCollider.Get(), &box);
      // From the edge towards the box.
      EXPECT_NEAR(buffer[i].normal.y, c.boxY > 0 ? 1.0f : -1.0f, 1e-4f);
      // The tolerance leaves room for a point between the two surfaces: in the 0.4 row the box's
      // bottom is at -0.1 and the edge at 0, so halfway is -0.05.
      EXPECT_NEAR(buffer[i].point.y, c.boxY > 0 ? c.edgeRadius : -c.edgeRadius, 0.06f);
    }
    if (c.touching) {
      // Asking from the other side swaps the roles: collider is always the one not asked about,
      // and the normal points away from it.
      ASSERT_GT(Physics2D::GetContacts(edge, buffer), 0);
      EXPECT_EQ(buffer[0].collider.Get(), &box);
      EXPECT_NEAR(buffer[0].normal.y, c.boxY > 0 ? -1.0f : 1.0f, 1e-4f) << "from the box towards the edge";
    }
  }
}

TEST_F(Physics2DTest, ATurnedBoxTouchesWithItsCorner) {
  EdgeCollider2D& edge = Edge("Edge", {{-5, 0}, {5, 0}});
  // Half the diagonal of a unit square, about 0.707, so at 45 degrees the lowest corner lies 0.03
  // below the edge.
  const float half = std::sqrt(0.5f);
  BoxCollider2D& box = Box("Box", {1, half - 0.03f}, {1, 1}, 45);
  ASSERT_TRUE(Physics2D::IsTouching(box, edge));
  ASSERT_EQ(Physics2D::GetContacts(box, buffer), 1);
  EXPECT_NEAR(buffer[0].separation, -0.03f, 1e-4f);
  EXPECT_NEAR(buffer[0].point.x, 1.0f, 1e-3f);
}

TEST_F(Physics2DTest, ContactsFollowTheTransformsAndTheSettings) {
  EdgeCollider2D& edge = Edge("Edge", {{-5, 0}, {5, 0}});
  BoxCollider2D& box = Box("Box", {0, 3}, {1, 1});
  EXPECT_FALSE(Physics2D::IsTouching(box, edge));
  box.transform().SetPosition({0, 0.45f, 0});
  EXPECT_TRUE(Physics2D::IsTouching(box, edge)) << "no frame needed";
  box.SetOffset({0, 0.2f});
  EXPECT_FALSE(Physics2D::IsTouching(box, edge)) << "bottom at 0.15";
  // The centre becomes 0.45 + 3 * 0.2 = 1.05 and the half height 1.5.
  box.transform().SetLocalScale({1, 3, 1});
  EXPECT_TRUE(Physics2D::IsTouching(box, edge)) << "offset and size scale with the object: bottom at -0.45";
  box.SetOffset({0, 0});
  box.transform().SetLocalScale({1, 1, 1});
  edge.transform().SetPosition({0, 2, 0});
  EXPECT_FALSE(Physics2D::IsTouching(box, edge));
  // Back to an overlap of 0.05, so that disabling the box is the only reason left for not
  // touching.
  edge.transform().SetPosition({0, 0, 0});

  box.SetEnabled(false);
  EXPECT_FALSE(Physics2D::IsTouching(box, edge));
  EXPECT_EQ(Physics2D::GetContacts(edge, buffer), 0);
  box.SetEnabled(true);
  EXPECT_TRUE(Physics2D::IsTouching(box, edge));
  box.SetSize({-1, 1});
  EXPECT_TRUE(console.Contains(LogType::Error, "BoxCollider2D size"));
  // One point makes no segment; the refused call leaves the earlier two points in place.
  EXPECT_FALSE(edge.SetPoints(std::vector<Vector2>{{0, 0}}));
  EXPECT_EQ(edge.pointCount(), 2);
}

TEST_F(Physics2DTest, WhatNeverTouches) {
  EdgeCollider2D& a = Edge("A", {{-5, 0}, {5, 0}});
  EdgeCollider2D& b = Edge("B", {{0, -5}, {0, 5}});
  EXPECT_FALSE(Physics2D::IsTouching(a, b)) << "two edge chains";
  GameObject& object = GameObject::Create("Pair");
  auto& one = object.AddComponent<BoxCollider2D>();
  auto& two = object.AddComponent<BoxCollider2D>();
  EXPECT_FALSE(Physics2D::IsTouching(one, two)) << "two shapes of one object";
  EXPECT_FALSE(Physics2D::IsTouching(one, one));
  // It crosses chain A from y = -0.5 to 0.5, so only its zero width keeps it from touching.
  BoxCollider2D& flat = Box("Flat", {0, 0}, {0, 1});
  EXPECT_FALSE(Physics2D::IsTouching(flat, a)) << "a box without area";
}

TEST_F(Physics2DTest, BoxesTouchBoxesAndTheBufferCapsTheContacts) {
  BoxCollider2D& ground = Box("Ground", {0, -0.5f}, {10, 1});
  BoxCollider2D& crate = Box("Crate", {0, 0.48f}, {1, 1});
  // Runs through the crate, whose bottom is at -0.02, giving it a second collider to report.
  Edge("Edge", {{-5, 0.1f}, {5, 0.1f}});
  ASSERT_TRUE(Physics2D::IsTouching(ground, crate));
  int all = Physics2D::GetContacts(crate, buffer);
  EXPECT_EQ(all, 4) << "two points on the ground, two on the edge";
  std::array<ContactPoint2D, 4> storage;
  // A marker just past the three entries handed over, to show that the query writes nothing beyond
  // its span.
  storage[3].separation = 99;
  EXPECT_EQ(Physics2D::GetContacts(crate, std::span(storage).first(3)), 3);
  EXPECT_EQ(storage[3].separation, 99);
  for (int i = 0; i < all; ++i) {
    // Only the ground's contacts are 0.02 deep; the edge's lie at another depth.
    if (buffer[i].collider.Get() == &ground) {
      EXPECT_NEAR(buffer[i].separation, -0.02f, 1e-4f);
    }
  }
}

TEST_F(Physics2DTest, PolygonOutlinesTouchBoxesThatReachThem) {
  auto& polygon = GameObject::Create("Polygon").AddComponent<PolygonCollider2D>();
  EXPECT_EQ(polygon.pathCount(), 0);
  polygon.SetPathCount(1);
  EXPECT_TRUE(polygon.SetPath(0, std::vector<Vector2>{{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}));
  EXPECT_FALSE(polygon.SetPath(1, std::vector<Vector2>{{0, 0}}));
  BoxCollider2D& crossing = Box("Crossing", {3, 0}, {1, 1});
  // Lies 2.5 from the nearest side: the polygon counts as an outline, not a filled area.
  BoxCollider2D& inside = Box("Inside", {0, 0}, {1, 1});
  EXPECT_TRUE(Physics2D::IsTouching(crossing, polygon));
  EXPECT_FALSE(Physics2D::IsTouching(inside, polygon));
  EXPECT_EQ(polygon.GetPath(0).size(), 4u);
  EXPECT_TRUE(polygon.GetPath(5).empty());
}

}  // namespace
