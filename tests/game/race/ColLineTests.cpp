// The line shape as the race uses it: a ray description whose length follows its direction.

#include "RaceTestSupport.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics2d/BoxCollider2D.hpp"

namespace RaceTests {
namespace {

using LineTest = GameCoreTests::EngineFixture;

TEST_F(LineTest, MagnitudeFollowsEveryChangeOfDirection) {
  Platform::GameObject& o = Platform::GameObject::Create("Line");
  auto& line = o.AddComponent<SKV::ColLine>();
  line.Direction = Vector3(3.0f, 0.0f, 4.0f);
  EXPECT_FLOAT_EQ(line.Magnitude(), 5.0f);
  // The look-ahead and the physics step reshape the lines every frame; a length kept from
  // the first read would cast the next rays the old distance.
  line.Direction = Vector3(0.0f, 0.0f, 1.5f);
  EXPECT_FLOAT_EQ(line.Magnitude(), 1.5f);
  line.Direction = Vector3::zero;
  EXPECT_FLOAT_EQ(line.Magnitude(), 0.0f);
}

TEST_F(LineTest, DefaultsAndTheTwoDimensionalConstructor) {
  SKV::ColLine plain;
  EXPECT_EQ(plain.collisionType, SKV::Utilities::COLLISION_TYPE::COL_LINE);
  EXPECT_EQ(plain.Direction, Vector3(1.0f, 0.0f, 0.0f));
  EXPECT_TRUE(plain.autoUpdateCollider);
  SKV::ColLine made(Vector3(1.0f, 2.0f, 3.0f), Vector2(4.0f, 5.0f));
  EXPECT_EQ(made.center, Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(made.Direction, Vector3(4.0f, 5.0f, 0.0f));
}

TEST_F(LineTest, RelativeCenterIsTheObjectsPositionPlusCentreWithoutRotation) {
  Platform::GameObject& o = Platform::GameObject::Create("Line");
  o.transform().SetPositionAndRotation(Vector3(10.0f, 0.0f, 5.0f),
                                       Platform::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  auto& line = o.AddComponent<SKV::ColLine>();
  line.center = Vector3(1.0f, 2.0f, 0.0f);
  Tick();  // start-up: no ship above this object
  EXPECT_EQ(line.GetShip(), nullptr);
  EXPECT_EQ(line.RelativeCenter(), Vector3(11.0f, 2.0f, 5.0f));
}

TEST_F(LineTest, UpdateBoxColliderCentresTheBoxOnTheSegment) {
  Platform::GameObject& o = Platform::GameObject::Create("Line");
  auto& box = o.AddComponent<Platform::BoxCollider>();
  auto& line = o.AddComponent<SKV::ColLine>();
  line.boxCollider = box;
  line.center = Vector3(1.0f, 0.0f, 0.0f);
  line.Direction = Vector3(4.0f, -0.05f, 0.0f);
  line.RefreshValues();
  EXPECT_EQ(box.center(), Vector3(3.0f, -0.025f, 0.0f));
  EXPECT_EQ(box.size(), Vector3(8.0f, 0.2f, 1.0f));

  line.autoUpdateCollider = false;
  line.Direction = Vector3(1.0f, 1.0f, 0.0f);
  line.UpdateBoxCollider();
  EXPECT_EQ(box.size(), Vector3(8.0f, 0.2f, 1.0f)) << "no update unless auto-updating";

  SKV::ColLine& bare = o.AddComponent<SKV::ColLine>();
  bare.UpdateBoxCollider();  // no box: nothing to do, nothing fails
}

TEST_F(LineTest, UpdateBoxCollider2DPlacesTurnsAndSizesTheBoxOnlyOnChange) {
  Platform::GameObject& o = Platform::GameObject::Create("Line");
  Platform::GameObject& child = Platform::GameObject::Create("Box", o.transform());
  auto& box = child.AddComponent<Platform::BoxCollider2D>();
  auto& line = o.AddComponent<SKV::ColLine>();
  line.boxCollider2D = box;

  line.UpdateBoxCollider2D(Vector2(1.0f, 1.0f), Vector2(0.0f, 2.0f));
  EXPECT_EQ(child.transform().localPosition(), Vector3(1.0f, 2.0f, 0.0f));
  EXPECT_FLOAT_EQ(box.size().x, 2.0f);
  EXPECT_FLOAT_EQ(box.size().y, 1.0f);
  // acos(0) = 90 degrees, applied negatively about z.
  EXPECT_NEAR(Platform::Mathf::DeltaAngle(child.transform().localEulerAngles().z, -90.0f), 0.0f, 1e-3f);
  EXPECT_FALSE(line.HaveBoxCollider2DValuesChanged(Vector2(1.0f, 1.0f), Vector2(0.0f, 2.0f)));
  EXPECT_TRUE(line.HaveBoxCollider2DValuesChanged(Vector2(1.0f, 1.0f), Vector2(0.0f, 2.001f)));

  child.transform().SetLocalPosition(Vector3(9.0f, 9.0f, 9.0f));
  line.UpdateBoxCollider2D(Vector2(1.0f, 1.0f), Vector2(0.0f, 2.0f));
  EXPECT_EQ(child.transform().localPosition(), Vector3(9.0f, 9.0f, 9.0f)) << "unchanged values apply nothing";

  // A zero direction has no heading: the box lies along x with no length.
  line.UpdateBoxCollider2D(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f));
  EXPECT_FLOAT_EQ(box.size().x, 0.0f);
  EXPECT_NEAR(Platform::Mathf::DeltaAngle(child.transform().localEulerAngles().z, -90.0f), 0.0f, 1e-3f)
      << "a zero direction turns the box by acos(0)";
}

}  // namespace
}  // namespace RaceTests
