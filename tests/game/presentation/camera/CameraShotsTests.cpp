/*
 * Checks a track's scripted camera shots: drifting lobby pans, trackside cameras and rides along a
 * path curve. The fixture stops the player's own movement and hands a rules object to the race
 * state; the tests fill that object's lists, or build a path, and then call the rig directly.
 * Simulated frames carry time forward at 60 a second, and the main camera's transform is read back
 * as the result.
 */
#include <gtest/gtest.h>

#include "game/presentation/PresentationTestSupport.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/paths/PathPoint.hpp"
#include "game/track/race/CameraPanPoint.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/track/race/TrackCamera.hpp"

namespace PresentationTests {
namespace {

using Mode = SKV::ThrustsCamera::SpectateMode;

// The track's scripted camera material: pan poses, trackside cameras, path shots.
class CameraShotsTest : public PresentationFixture {
 protected:
  void SetUp() override {
    player = MakePlayer();
    ASSERT_NE(rig, nullptr);
    player.ship->SetEnabled(false);
    player.driver->SetEnabled(false);
    player.object->GetComponent<SKV::PredictiveInterpolation>()->SetEnabled(false);
    rules = &Platform::GameObject::Create("Rules").AddComponent<SKV::GameRules>();
    races->m_trackReferences = rules;
  }

  SKV::CameraPanPoint& PanPoint(Vector3 at, Vector3 drift, float speed) {
    Platform::GameObject& o = Platform::GameObject::Create("Pan");
    o.transform().SetPosition(at);
    auto& point = o.AddComponent<SKV::CameraPanPoint>();
    point.panDir = drift;
    point.panSpeed = speed;
    // The list keeps a plain pointer, as the point belongs to its game object. Push order matters:
    // the pans start at the first point pushed.
    rules->cameraPanPoints.push_back(&point);
    return point;
  }

  RaceTests::Racer player;
  SKV::GameRules* rules = nullptr;
};

TEST_F(CameraShotsTest, TheLobbyPansDriftFromEachPoseForItsTimeThenCutToTheNextAndCycle) {
  PanPoint({0.0f, 10.0f, 0.0f}, Vector3::right, 2.0f);
  PanPoint({50.0f, 10.0f, 0.0f}, Vector3::forward, 1.0f);
  rig->ChoosePanNode();
  Platform::Transform& view = camera->transform();
  EXPECT_EQ(view.position(), Vector3(0.0f, 10.0f, 0.0f));
  rig->panTimer = rig->panTime;
  Tick(60);
  EXPECT_NEAR(view.position().x, 2.0f, 1e-3f);  // 2 units a second to the right

  // Steps one frame at a time, for up to 400 frames or about 6.7 s. The tolerance is far below a
  // single frame's drift (1/60 = 0.017 at the slower speed), so the pose has to be caught on the
  // very frame of the cut.
  auto cutsTo = [&](Vector3 pose) {
    for (int i = 0; i < 400; ++i) {
      Tick();
      if (Vector3::Distance(view.position(), pose) < 1e-4f) return true;
    }
    return false;
  };
  EXPECT_TRUE(cutsTo({50.0f, 10.0f, 0.0f}));
  EXPECT_TRUE(cutsTo({0.0f, 10.0f, 0.0f}));
}

TEST_F(CameraShotsTest, WithCyclingOffThePanHoldsItsPose) {
  PanPoint({0.0f, 10.0f, 0.0f}, Vector3::right, 2.0f);
  rig->SetCyclePans(false);
  rig->ChoosePanNode();
  // One second on the timer against two seconds of frames: the pan outlives its time, and a drift
  // of 2 a second would have shown as 4 units.
  rig->panTimer = 1.0f;
  Tick(120);
  EXPECT_EQ(camera->transform().position(), Vector3(0.0f, 10.0f, 0.0f));
}

TEST_F(CameraShotsTest, ATracksideCameraInReachTakesTheViewAndNoneFallsBackToTheChaseSoon) {
  RaceTests::RacerOptions options;
  options.start = false;
  RaceTests::Racer other = MakeRacer("Other", Vector3(0.0f, 0.0f, 20.0f), 0.0f, options);
  other.ship->SetEnabled(false);
  other.driver->SetEnabled(false);
  other.object->GetComponent<SKV::PredictiveInterpolation>()->SetEnabled(false);
  Platform::GameObject& node = Platform::GameObject::Create("Node");
  auto& point = node.AddComponent<SKV::PathPoint>();
  point.lapDistance = 100.0f;
  Platform::GameObject& mount = Platform::GameObject::Create("Trackside");
  mount.transform().SetPosition({8.0f, 4.0f, 20.0f});
  auto& trackside = mount.AddComponent<SKV::TrackCamera>();
  trackside.node = &point;
  rules->trackCameraList.push_back(&trackside);

  rig->multipleSpectateAngles = false;
  rig->Spectate(other.racer);
  // Three seconds ahead the racer is 95 along: within the camera's 10.
  other.racer->placement.LapDistance = 5.0f;
  // Velocity is per step: 0.5 * 60 steps * 3 s = 90, plus the 5 already covered gives 95, which is
  // 5 short of the node at 100.
  other.racer->movementVelocity = Vector3(0.0f, 0.0f, 0.5f);
  rig->UpdateSpectateMode(Mode::TRACKCAM);
  EXPECT_EQ(rig->currentSpectateMode, Mode::TRACKCAM);
  EXPECT_EQ(camera->transform().position(), Vector3(8.0f, 4.0f, 20.0f));

  // Far from it: the chase, with another try in a second.
  other.racer->placement.LapDistance = 300.0f;
  rig->UpdateSpectateMode(Mode::TRACKCAM);
  EXPECT_EQ(rig->currentSpectateMode, Mode::DEFAULT);
  EXPECT_EQ(rig->spectateTimer, 1.0f);
}

TEST_F(CameraShotsTest, APathShotRidesItsCurveLookingAtTheFocusUntilItsEndCondition) {
  Platform::GameObject& pathObject = Platform::GameObject::Create("ShotPath");
  Platform::GameObject& a = Platform::GameObject::Create("A", pathObject.transform());
  Platform::GameObject& b = Platform::GameObject::Create("B", pathObject.transform());
  b.transform().SetPosition({20.0f, 0.0f, 0.0f});
  auto& start = a.AddComponent<SKV::PathPoint>();
  auto& end = b.AddComponent<SKV::PathPoint>();
  start.neighbours.push_back(&end);
  start.bezierCurve.pathPoint = &start;
  start.bezierCurve.point = Vector3(10.0f, 10.0f, 0.0f);
  auto& path = pathObject.AddComponent<SKV::LevelPath>();
  path.path = {&start, &end};

  // Captured by reference below, so the later write to it is what ends the shot; both captured
  // variables must outlive the override.
  bool done = false;
  const Vector3 focus(10.0f, 0.0f, 30.0f);
  // With a linear ease over 1 s, the share of time gone is also the position on the curve: 30
  // frames give 0.5.
  rig->SetBezierCameraOverride(&path, [&] { return done; }, [&] { return focus; }, 1.0f,
                               Platform::Tweening::Ease::Linear);
  Tick(30);
  // Half the time, half the curve: from A through the control point toward B.
  EXPECT_NEAR(Vector3::Distance(camera->transform().position(), start.bezierCurve.Interpolate(0.5f)), 0.0f, 1e-3f);
  const Vector3 toFocus = Vector3::Normalize(focus - camera->transform().position());
  EXPECT_NEAR(Vector3::Dot(camera->transform().forward(), toFocus), 1.0f, 1e-4f);
  // Now 1.5 s in, past the shot's length: the camera waits at B, because the end condition and not
  // the clock releases it.
  Tick(60);
  EXPECT_NEAR(Vector3::Distance(camera->transform().position(), end.Position()), 0.0f, 1e-3f);

  done = true;
  // The first frame drops the override, the next one lets the chase place the camera.
  Tick();
  EXPECT_FALSE(rig->HasBezierCameraOverride());
  Tick();
  // Back to the chase behind the ship.
  EXPECT_NEAR(camera->transform().position().y, 5.5f, 1e-3f);
}

}  // namespace
}  // namespace PresentationTests
