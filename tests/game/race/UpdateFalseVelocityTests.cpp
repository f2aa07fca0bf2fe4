/*
 * Checks a temporary velocity and the offset it builds up on a component. Setting a velocity
 * raises usingFalseVelocity, and a ProcessVelocity call then either moves the offset and damps the
 * velocity, or cancels a small velocity and lowers the flag. With the flag down, the offset fades
 * during engine ticks, so the tests call ProcessVelocity by hand for the first half and Tick for
 * the second.
 */
#include <gtest/gtest.h>

#include "game/race/ship/UpdateFalseVelocity.hpp"
#include "game/race/ZoneTestSupport.hpp"

using Platform::GameObject;
using Platform::Vector3;
using SKV::UpdateFalseVelocity;

namespace {

class UpdateFalseVelocityTest : public ZoneTests::EngineFixture {
 protected:
  UpdateFalseVelocityTest() : component(GameObject::Create("Ship").AddComponent<UpdateFalseVelocity>()) {
    Tick();  // so the frame time is one step
  }
  UpdateFalseVelocity& component;
};

}  // namespace

TEST_F(UpdateFalseVelocityTest, AVelocityOfHalfAUnitIsCancelledAtOnce) {
  component.SetFalseVelocity(Vector3(0.5f, 0, 0));
  EXPECT_TRUE(component.usingFalseVelocity);
  component.ProcessVelocity();
  EXPECT_FALSE(component.usingFalseVelocity);
  EXPECT_EQ(component.Vel(), Vector3::zero);
  // The cancelling call returns the velocity to zero without moving the offset first.
  EXPECT_EQ(component.Position(), Vector3::zero);
}

TEST_F(UpdateFalseVelocityTest, ALargerVelocityMovesTheOffsetOnceAndDecays) {
  component.SetFalseVelocity(Vector3(0.6f, 0, 0));
  component.ProcessVelocity();
  EXPECT_TRUE(component.usingFalseVelocity);
  // The move adds the whole velocity, not scaled by the frame time; only the decay is scaled.
  EXPECT_FLOAT_EQ(component.Position().x, 0.6f);
  EXPECT_FLOAT_EQ(component.Vel().x, 0.6f - 0.6f * 0.8f * ZoneTests::kStep);
  // Each step keeps 1 - 0.8 / 60 of the velocity: 0.6 falls to 0.5 or below after 14 moves.
  int moves = 1;
  while (component.usingFalseVelocity && moves < 100) {
    component.ProcessVelocity();
    // The call that cancels makes no move, so it is not counted.
    if (component.usingFalseVelocity) ++moves;
  }
  EXPECT_EQ(moves, 14);
  EXPECT_EQ(component.Vel(), Vector3::zero);
  EXPECT_GT(component.Position().x, 14 * 0.5f);
}

TEST_F(UpdateFalseVelocityTest, AddAccumulatesAndRestartsTheOffset) {
  component.AddFalseVelocity(Vector3(1, 0, 0));
  component.ProcessVelocity();
  ASSERT_GT(component.Position().x, 0.0f);
  component.AddFalseVelocity(Vector3(0, 2, 0));
  // Adding clears the offset but keeps what is left of the earlier velocity.
  EXPECT_EQ(component.Position(), Vector3::zero);
  EXPECT_FLOAT_EQ(component.Vel().x, 1.0f - 0.8f * ZoneTests::kStep);
  EXPECT_FLOAT_EQ(component.Vel().y, 2.0f);
}

TEST_F(UpdateFalseVelocityTest, AnIdleOffsetDecaysEveryFrameAndSnapsToZeroBelowOne) {
  component.SetPosition(Vector3(10, 0, 0));
  Tick();
  EXPECT_FLOAT_EQ(component.Position().x, 10.0f - 10.0f * 0.8f * ZoneTests::kStep);
  // While a false velocity is in use the offset is left alone.
  component.usingFalseVelocity = true;
  float held = component.Position().x;
  Tick(10);
  EXPECT_FLOAT_EQ(component.Position().x, held);
  component.usingFalseVelocity = false;
  // 10 x (1 - 0.8 / 60)^n drops below 1 at n = 172.
  Tick(170);
  // One tick before the hold and 170 after it make n = 171, which leaves about 1.007.
  EXPECT_GT(component.Position().x, 0.0f);
  Tick();
  EXPECT_EQ(component.Position().x, 0.0f);
}
