/*
 * Starts the camera's extra effects by hand, steps the engine frame by frame, and reads both the
 * effect's running value and the offset it leaves on the rig. The effects are rocking, the
 * slipstream wobble, the field of view kick and the sustained shake. Each is followed until it
 * ends, because an effect has to return the rig to rest. Frame counts stand for time at 60 ticks a
 * second.
 */
#include <gtest/gtest.h>

#include "game/presentation/PresentationTestSupport.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"

namespace PresentationTests {
namespace {

// The ship and its driver are disabled, so the player stays passive while a test drives the
// effects.
class CameraAddonsTest : public PresentationFixture {
 protected:
  void SetUp() override {
    player = MakePlayer();
    // The addons are expected once the player has been made. The check is here and not in a
    // constructor because a fatal assertion needs a function that returns void, and a failure here
    // also skips the test body.
    ASSERT_NE(addons, nullptr);
    player.ship->SetEnabled(false);
    player.driver->SetEnabled(false);
    Tick();
  }
  RaceTests::Racer player;
  const Vector3 kAxis{-1.0f, 0.0f, 0.0f};
};

// Strength is compared by size, without the sign. After 10, a rocking of 5 changes nothing, while
// -10 is as strong and takes over. The target has the opposite sign to the argument, so 10 aims at
// -10.
TEST_F(CameraAddonsTest, AWeakerRockingIsIgnoredAndAnEqualOneRestartsFromTheCurrentAngle) {
  addons->DirectionMain(rig, 10.0f, kAxis);
  EXPECT_EQ(addons->_targetShake, -10.0f);
  Tick(3);
  const float current = addons->_currentShake;
  ASSERT_LT(current, 0.0f);

  addons->DirectionMain(rig, 5.0f, kAxis);
  EXPECT_EQ(addons->_targetShake, -10.0f);

  addons->DirectionMain(rig, -10.0f, kAxis);
  EXPECT_EQ(addons->_targetShake, 10.0f);
  EXPECT_GT(addons->_currentShake, current);  // the first step already heads for the new side
  EXPECT_TRUE(addons->DirectionShakeRunning());
}

// There is no tick here, since the first step runs inside the call and already finds nothing to
// do.
TEST_F(CameraAddonsTest, ARockingWithNoTiltEndsOnItsFirstStep) {
  addons->DirectionMain(rig, 0.0f, kAxis);
  EXPECT_FALSE(addons->DirectionShakeRunning());
  EXPECT_EQ(rig->DirectionShake, Platform::Quaternion::identity);
}

TEST_F(CameraAddonsTest, TwoSlipstreamKicksAddUpInOneWobbleThatDiesOutInUnderASecond) {
  addons->WhirlpoolShake(rig, 0.1f, 0.8f);
  Tick(5);
  const float before = addons->_currentWhirlpool;
  addons->WhirlpoolShake(rig, 0.1f, 0.8f);
  EXPECT_NEAR(addons->_currentWhirlpool, before + 0.1f, 1e-6f);
  EXPECT_GT(rig->WhirlpoolShake.magnitude(), 0.0f);

  int frames = 0;
  // The limit on frames turns a wobble that never ends into a failed check instead of a test that
  // hangs.
  while (addons->WhirlpoolRunning() && frames < 200) {
    Tick();
    ++frames;
  }
  EXPECT_FALSE(addons->WhirlpoolRunning());
  EXPECT_EQ(rig->WhirlpoolShake, Vector3::zero);
}

// At 60 frames a second, 0.715 seconds is about 43 frames, and the bounds leave a little room on
// either side. The count starts at one for the step made by the call itself.
TEST_F(CameraAddonsTest, ASingleWobbleFallsBelowAHundredthAfterAboutSevenTenthsOfASecond) {
  addons->WhirlpoolShake(rig, 0.1f, 0.8f);
  int frames = 1;
  while (addons->WhirlpoolRunning() && frames < 200) {
    Tick();
    ++frames;
  }
  // 0.1 * 0.2^(2t) < 0.01 from t = 0.715 s on.
  EXPECT_GE(frames, 42);
  EXPECT_LE(frames, 46);
}

// The kick comes after half a second, or 30 frames. The offset is still exactly 0 after 29, and
// two more pass the mark.
TEST_F(CameraAddonsTest, TheFieldOfViewKickIsTheCurvesEndOnceItsTimeIsUp) {
  for (float end : {5.0f, 0.0f}) {
    // The first case leaves an offset that is still decaying, so it is cleared before the second.
    rig->fovOffset = 0.0f;
    addons->FovOffest(0.5f, Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, end), 0.1f);
    Tick(29);
    EXPECT_EQ(rig->fovOffset, 0.0f) << end;
    Tick(2);
    // The rig lets the offset decay from the frame after it was written.
    EXPECT_GT(rig->fovOffset, end > 0.0f ? 4.0f : -1.0f) << end;
    if (end == 0.0f) EXPECT_EQ(rig->fovOffset, 0.0f);
  }
}

// The condition is asked again as the shake runs. The lambda holds the flag by reference, so
// changing the flag is all it takes to end the shake, and the rig's value goes back to exactly 0.
TEST_F(CameraAddonsTest, TheSustainedShakeFollowsItsCurveWhileTheZoneHoldsThenStops) {
  bool inside = true;
  addons->SustainedShake(0.2f, [&] { return inside; }, 10.0f, 0.0f);
  Tick(1);
  EXPECT_GT(rig->SustainedShake, 0.0f);
  EXPECT_LE(rig->SustainedShake, 0.2f);
  inside = false;
  Tick(2);
  EXPECT_EQ(rig->SustainedShake, 0.0f);
}

// Without a player's ship the rig counts as not ready, although the object is still there to be
// read. Ten ticks outlast the 0.1 second wait, so a kick that had merely been delayed would show.
TEST_F(CameraAddonsTest, AFieldOfViewKickBeforeTheRigExistsWarnsAndDoesNothing) {
  ships->m_playerShip.Reset();
  addons->FovOffest(0.1f, Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 5.0f), 0.1f);
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "Warning: trying to offset fov of camera before it is init"));
  Tick(10);
  EXPECT_EQ(rig->fovOffset, 0.0f);
}

}  // namespace
}  // namespace PresentationTests
