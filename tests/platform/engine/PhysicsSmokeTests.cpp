/*
 * Two quick checks through the physics scene: a ray against a box and a controller pushed into a
 * wall.
 */
#include <gtest/gtest.h>

#include "MathTestSupport.hpp"
#include "PhysicsTestSupport.hpp"

using namespace Platform;
using namespace PhysicsTests;

namespace {
class Smoke : public EngineTests::EngineTest {};

TEST_F(Smoke, RayHitsBox) {
  MakeBox("Box", {0, 0, 10}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The box is 2 deep around z = 10, so its near face is at z = 9.
  EXPECT_NEAR(hit.distance, 9.0f, 1e-5f);
  EXPECT_TRUE(MathTest::Near(hit.normal, {0, 0, -1}));
  EXPECT_EQ(hit.gameObject()->GetName(), "Box");
}

TEST_F(Smoke, ControllerSlides) {
  MakeWall("Wall", {{-10, 5}, {10, 5}}, 5, false);
  auto& c = MakeController("Ship", {0, 1, 0});
  c.Move({1, 0, 10});
  EXPECT_TRUE(engine->GetService<PhysicsWorld>()->lastMove().wallPath);
  Vector3 p = c.transform().position();
  // Wall at 5 minus radius 0.5.
  EXPECT_NEAR(p.z, 4.5f, 0.01f);
  EXPECT_NEAR(p.x, 1.0f, 0.01f);
}
}  // namespace
