#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/presentation/PresentationTestSupport.hpp"
#include "game/presentation/effects/ObjectPooler.hpp"
#include "platform/engine/core/Engine.hpp"
#include "game/track/paths/PathPoint.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Random.hpp"

namespace PresentationTests {
namespace {

using SKV::ThrustsCamera;
using Mode = ThrustsCamera::SpectateMode;

class ThrustsCameraTest : public PresentationFixture {
 protected:
  void SetUp() override {
    player = MakePlayer();
    ASSERT_NE(rig, nullptr);
    // The ship stands still unless a test moves it; the rig reads what the test writes.
    player.ship->SetEnabled(false);
    player.driver->SetEnabled(false);
    player.boost->SetEnabled(false);
    player.object->GetComponent<SKV::ShipSlipstream>()->SetEnabled(false);
    states->ChangeState(SKV::EGameplayState::Play);
  }

  float Distance() const { return Vector3::Distance(camera->transform().position(), player.object->transform().position()); }

  RaceTests::Racer player;
};

TEST_F(ThrustsCameraTest, TheRigDrivesTheMainCameraBehindAndAboveItsShip) {
  EXPECT_EQ(rig->Camera(), camera);
  EXPECT_EQ(rig->GetCameraShip(), player.racer);
  EXPECT_EQ(rig->GetFollowEntity(), player.racer);
  Tick();
  const Vector3 offset = camera->transform().position() - player.object->transform().position();
  EXPECT_NEAR(offset.y, 5.5f, 1e-4f);
  EXPECT_NEAR(offset.z, -4.1f, 1e-4f);
}

// The reference trace: a ship cruising at 0.5 per step boosts for a second, then hits a wall.
// The field of view heads for 50 + 20 + 8 while boosting; its rate is set by the speed's own
// target (70): 5 while below it, 1.5 once past it, so the boost's last degrees come slowly
// and the way back is at 1.5 too. The
// camera lags behind the accelerating ship while the rubber band runs and sits on its chase
// point again once it ends; the wall's rocking turns the view without moving it.
TEST_F(ThrustsCameraTest, FollowDistanceAndFieldOfViewThroughABoostAndAWallHit) {
  const float steady = std::sqrt(5.5f * 5.5f + 4.1f * 4.1f);
  const Vector3 step(0.0f, 0.0f, 0.5f);
  float expectedFov = camera->fieldOfView();
  auto frame = [&](float target) {
    Place(player, player.object->transform().position() + step, Vector3::forward, step);
    Tick();
    const float rate = 70.0f < expectedFov ? 1.5f : 5.0f;
    expectedFov += (target - expectedFov) * rate * kStep;
  };

  // Cruising: the speed curve's top, 70, from below at rate 5; the camera on its chase point.
  for (int i = 0; i < 30; ++i) {
    frame(70.0f);
    ASSERT_NEAR(camera->fieldOfView(), expectedFov, 1e-3f) << "cruise frame " << i;
    ASSERT_NEAR(Distance(), steady, 1e-3f) << "cruise frame " << i;
  }

  // Boosting for a second: 78, and the camera falls behind.
  player.boost->SetBoostActive(true);
  float widest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    frame(78.0f);
    ASSERT_NEAR(camera->fieldOfView(), expectedFov, 1e-3f) << "boost frame " << i;
    widest = std::max(widest, Distance());
  }
  EXPECT_TRUE(rig->rubberbanding);
  EXPECT_GT(widest, steady + 0.5f);

  // The boost ends; the band runs out its 1.5 s, then the camera is back on its point.
  player.boost->SetBoostActive(false);
  int bandFrames = 0;
  for (; bandFrames < 40 && rig->rubberbanding; ++bandFrames) frame(70.0f);
  EXPECT_FALSE(rig->rubberbanding);
  EXPECT_GE(bandFrames, 30);
  EXPECT_LE(bandFrames, 33);
  EXPECT_EQ(rig->camPosLerpRate, 1.0f);
  for (int i = 0; i < 5; ++i) frame(70.0f);
  EXPECT_NEAR(Distance(), steady, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView(), expectedFov, 1e-3f);

  // A wall on the right: the view rocks to and fro and settles; distance and field of view
  // go on as before.
  addons->DirectionShake(rig, 20.0f * step.magnitude(), player.object->transform().position() + Vector3::right);
  std::vector<float> angles;
  for (int i = 0; i < 120 && addons->DirectionShakeRunning(); ++i) {
    frame(70.0f);
    ASSERT_NEAR(Distance(), steady, 1e-3f) << "shake frame " << i;
    ASSERT_NEAR(camera->fieldOfView(), expectedFov, 1e-3f) << "shake frame " << i;
    angles.push_back(addons->_currentShake);
  }
  EXPECT_FALSE(addons->DirectionShakeRunning());
  EXPECT_EQ(rig->DirectionShake, Platform::Quaternion::identity);
  ASSERT_FALSE(angles.empty());
  EXPECT_LT(*std::min_element(angles.begin(), angles.end()), -1.0f);
  EXPECT_GT(*std::max_element(angles.begin(), angles.end()), 1.0f);
}

TEST_F(ThrustsCameraTest, APanShakeAlternatesEveryFrameAndReachesZeroOnItsLastFrame) {
  rig->PanShake({0.0f, 1.0f}, 0.5f, 15);
  for (int i = 1; i <= 15; ++i) {
    const float sign = rig->panShakeDir.y;
    Tick();
    EXPECT_EQ(rig->panShakeDir.y, -sign) << i;
    if (i < 15) EXPECT_NEAR(rig->panShakeAmount, 0.5f - i * 0.5f / 15.0f, 1e-5f) << i;
  }
  EXPECT_EQ(rig->panShakeAmount, 0.0f);
  EXPECT_EQ(rig->panCounts, 15);
}

// The wanted heading against a track running along +z, snapped with `instant`.
TEST_F(ThrustsCameraTest, TheHeadingFollowsTheShipWhenItFacesTheTrackBetterElseLeansToTheTrack) {
  std::vector<SKV::PathPoint*> nodes;
  for (float z : {0.0f, 10.0f, 20.0f}) {
    Platform::GameObject& o = Platform::GameObject::Create("Node");
    o.transform().SetPosition(Vector3(0.0f, 0.0f, z));
    nodes.push_back(&o.AddComponent<SKV::PathPoint>());
  }
  nodes[0]->neighbours.push_back(nodes[1]);
  nodes[1]->neighbours.push_back(nodes[2]);
  player.racer->placement.node = nodes[0];

  const float cos30 = std::cos(30.0f * Platform::Mathf::Deg2Rad);
  const float sin30 = std::sin(30.0f * Platform::Mathf::Deg2Rad);
  struct Case {
    const char* what;
    Vector3 cameraHeading;
    Vector3 shipForward;
    Vector3 wanted;
    float turnRate;  // < 0: not checked
  };
  const Case cases[] = {
      {"ship on the track, camera across it: catch up with the ship", Vector3::right, Vector3::forward,
       Vector3::forward, 0.35f + 1.0f * 0.4f},
      {"ship across the track: lean a quarter of 0.7 toward it", Vector3::forward, Vector3::right,
       Vector3(1.0f - 0.175f, 0.0f, 0.175f), -1.0f},
      {"ship 30 degrees off: lean the full 0.7", Vector3::forward, Vector3(sin30, 0.0f, cos30),
       Vector3(sin30 * 0.3f, 0.0f, cos30 * 0.3f + 0.7f), -1.0f},
  };
  for (const Case& c : cases) {
    Place(player, Vector3::zero, c.shipForward);
    rig->oldShipRot = c.cameraHeading;
    rig->Update3PCamera(true);
    EXPECT_NEAR(rig->oldShipRot.x, c.wanted.x, 1e-4f) << c.what;
    EXPECT_NEAR(rig->oldShipRot.z, c.wanted.z, 1e-4f) << c.what;
    if (c.turnRate >= 0.0f) EXPECT_NEAR(rig->turnLerpRate, c.turnRate, 1e-5f) << c.what;
  }
}

TEST_F(ThrustsCameraTest, TheCountdownCutsAtSixThreeAndTwoAndChasesFromOne) {
  rig->ChoosePanNode();
  ASSERT_TRUE(rig->Panning());
  Platform::Transform& view = camera->transform();
  struct Cut {
    float secondsLeft;
    bool cuts;
    Vector3 at;
  };
  const Cut cuts[] = {
      {7.5f, false, {}},
      {5.5f, true, {0.0f, 3.0f, -5.0f}},
      {4.5f, false, {}},
      {2.5f, true, {-1.0f, 3.0f, 4.0f}},
      {1.5f, true, {-1.0f, 3.0f, -4.0f}},
  };
  for (const Cut& c : cuts) {
    const Vector3 before = view.position();
    rig->PanStartingCamera(c.secondsLeft);
    if (c.cuts) {
      EXPECT_NEAR(Vector3::Distance(view.position(), c.at), 0.0f, 1e-4f) << c.secondsLeft;
    } else {
      EXPECT_EQ(view.position(), before) << c.secondsLeft;
    }
    EXPECT_TRUE(rig->Panning()) << c.secondsLeft;
  }
  rig->PanStartingCamera(0.5f);
  EXPECT_FALSE(rig->Panning());
  EXPECT_NEAR(view.position().y, 5.5f, 1e-4f);
  EXPECT_NEAR(view.position().z, -4.1f, 1e-4f);
}

class SpectatorCameraTest : public ThrustsCameraTest {
 protected:
  void SetUp() override {
    ThrustsCameraTest::SetUp();
    other = MakeRacer("Other", Vector3(10.0f, 0.0f, 0.0f), 0.0f, [] {
      RaceTests::RacerOptions o;
      o.start = false;
      return o;
    }());
    other.ship->SetEnabled(false);
    other.driver->SetEnabled(false);
    other.boost->SetEnabled(false);
    other.object->GetComponent<SKV::ShipSlipstream>()->SetEnabled(false);
    other.object->GetComponent<SKV::PredictiveInterpolation>()->SetEnabled(false);
  }
  RaceTests::Racer other;
};

TEST_F(SpectatorCameraTest, SpectatingTheSameRacerAgainKeepsTheViewExceptOnTheMap) {
  rig->multipleSpectateAngles = false;
  rig->Spectate(other.racer);
  EXPECT_TRUE(rig->spectating);
  EXPECT_EQ(rig->spectateShip.Get(), other.racer);
  EXPECT_EQ(rig->spectateTimer, 3.0f);
  rig->spectateTimer = 1.5f;
  rig->Spectate(other.racer);
  EXPECT_EQ(rig->spectateTimer, 1.5f);

  rig->currentSpectateMode = Mode::MAP;
  rig->Spectate(other.racer);
  EXPECT_EQ(rig->spectateTimer, 3.0f);
  EXPECT_EQ(rig->currentSpectateMode, Mode::DEFAULT);
}

TEST_F(SpectatorCameraTest, TheFrontSwingTakesTwoSecondsOfFrameTimeAtAnyGameSpeed) {
  for (float speed : {1.0f, 3.0f}) {
    ships->GameSpeed = speed;
    rig->StopSpectating();
    rig->multipleSpectateAngles = false;
    rig->Spectate(other.racer);
    rig->UpdateSpectateMode(Mode::FRONT);
    ASSERT_EQ(rig->m_frontTransition, 0.0f);
    Tick(119);
    EXPECT_LT(rig->m_frontTransition, 1.0f) << speed;
    EXPECT_GT(rig->m_frontTransition, 0.98f) << speed;
    Tick(3);
    EXPECT_EQ(rig->m_frontTransition, 1.0f) << speed;
    EXPECT_EQ(rig->spectateLerpRate, 10.0f) << speed;
  }
}

TEST_F(SpectatorCameraTest, TheAutomaticChangePicksTheOtherCandidateAndAFinishedTargetGoesBackToTheChase) {
  rig->Spectate(other.racer);
  rig->multipleSpectateAngles = true;
  // No track cameras: the candidates are the chase and the static view.
  rig->spectateTimer = 0.0f;
  Tick();
  EXPECT_EQ(rig->currentSpectateMode, Mode::STATIC);
  EXPECT_NEAR(rig->spectateTimer, 5.0f, 1e-6f);

  rig->spectateTimer = 0.0f;
  Tick();
  EXPECT_EQ(rig->currentSpectateMode, Mode::DEFAULT);
  EXPECT_GE(rig->spectateTimer, 3.0f - kStep);
  EXPECT_LE(rig->spectateTimer, 9.0f);
  EXPECT_EQ(rig->spectateTimer, std::round(rig->spectateTimer));

  other.ship->HasFinishedLevel = true;
  rig->spectateTimer = 0.0f;
  Tick();
  EXPECT_EQ(rig->currentSpectateMode, Mode::DEFAULT);
}

// The static view stands beside the track ahead of the racer: on a bend always on the same
// side, on a straight on either.
TEST_F(SpectatorCameraTest, TheStaticViewTakesAFixedSideOnABendAndEitherSideOnAStraight) {
  struct Track {
    const char* what;
    std::vector<Vector3> nodes;
    bool bend;
  };
  const Track tracks[] = {
      {"straight", {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {-100, 0, 100}}, false},
      {"bend", {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}}, true},
  };
  for (const Track& t : tracks) {
    auto lap = PathTests::MakeLap(t.nodes, false, t.what);
    for (std::size_t i = 0; i < lap.nodes.size(); ++i) lap.nodes[i]->lapDistance = 100.0f * static_cast<float>(i);
    lap.path->pathDistance = 1000.0f;
    other.racer->placement.SetPath(lap.path, Vector3::zero);
    other.racer->placement.node = lap.nodes[0];
    other.racer->placement.LapDistance = 10.0f;
    Place(other, Vector3(0.0f, 0.0f, 10.0f), Vector3::forward);
    rig->multipleSpectateAngles = false;
    std::vector<Vector3> places;
    for (int seed = 0; seed < 12; ++seed) {
      Platform::Random::InitState(seed);
      rig->StopSpectating();
      rig->Spectate(other.racer);
      rig->UpdateSpectateMode(Mode::STATIC);
      // Aimed at the racer's point on the path (it stands still), 6 aside and 5 up.
      const Vector3 offset = camera->transform().position() - Vector3(0.0f, 0.0f, 10.0f);
      EXPECT_NEAR(offset.y, 5.0f, 1e-3f) << t.what;
      EXPECT_NEAR(Vector3(offset.x, 0.0f, offset.z).magnitude(), 6.0f, 1e-3f) << t.what;
      places.push_back(camera->transform().position());
    }
    bool allSame = true;
    for (const Vector3& p : places) allSame = allSame && Vector3::Distance(p, places.front()) < 1e-3f;
    EXPECT_EQ(allSame, t.bend) << t.what;
  }
}

TEST_F(SpectatorCameraTest, TheAnchorSpeedsUpWhileItLagsAndSlowsDownWhenItIsClose) {
  rig->multipleSpectateAngles = false;
  rig->default_spectate_speed = 6.0f;
  rig->Spectate(other.racer);
  const Vector3 start = other.object->transform().position();
  Place(other, start + Vector3(0.0f, 0.0f, 10.0f), Vector3::forward);
  Tick();
  EXPECT_NEAR(rig->spectate_move_speed, 6.0f + 5.0f * kStep, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(rig->spectate_position, start), (6.0f + 5.0f * kStep) * kStep, 1e-4f);

  // Closer than a frame's travel: slower, and onto the racer.
  const float speed = rig->spectate_move_speed;
  Place(other, rig->spectate_position + Vector3(0.0f, 0.0f, 0.05f), Vector3::forward);
  Tick();
  EXPECT_NEAR(rig->spectate_move_speed, speed - 5.0f * kStep, 1e-5f);
  EXPECT_NEAR(Vector3::Distance(rig->spectate_position, other.object->transform().position()), 0.0f, 1e-5f);
}

TEST_F(SpectatorCameraTest, StoppingSpectatingWritesTheStandardValuesBack) {
  rig->Spectate(other.racer);
  rig->UpdateSpectateMode(Mode::FP);
  Tick();
  EXPECT_EQ(rig->distanceAbove, 1.0f);
  rig->StopSpectating();
  EXPECT_FALSE(rig->spectating);
  EXPECT_EQ(rig->spectateShip.Get(), nullptr);
  EXPECT_EQ(rig->distanceAbove, 5.5f);
  EXPECT_EQ(rig->distanceBehind, 4.1f);
  EXPECT_EQ(rig->spectateLerpRate, 20.0f);
  EXPECT_EQ(rig->currentSpectateMode, Mode::DEFAULT);
}

}  // namespace
}  // namespace PresentationTests

namespace PresentationTests {
namespace {

// Several simulated devices share the process: each one's camera rig and effect pool are its
// own, and a later device's are not taken for another's.
TEST(DeviceCameras, EachDeviceFindsItsOwnCameraRigAndEffectPool) {
  struct Device {
    Platform::Engine engine;
    SKV::ThrustsCamera* rig = nullptr;
    SKV::CameraAddons* addons = nullptr;
    SKV::ObjectPooler* pooler = nullptr;
  };
  Device devices[2];
  for (Device& device : devices) {
    Platform::EngineScope in(device.engine);
    device.engine.Boot();
    Platform::GameObject& camera = Platform::GameObject::Create("Camera");
    device.rig = &camera.AddComponent<SKV::ThrustsCamera>();
    device.addons = &camera.AddComponent<SKV::CameraAddons>();
    device.pooler = &Platform::GameObject::Create("Pool").AddComponent<SKV::ObjectPooler>();
  }
  for (Device& device : devices) {
    Platform::EngineScope in(device.engine);
    device.engine.Tick(0.016f);
    EXPECT_EQ(SKV::ThrustsCamera::Instance(), device.rig);
    EXPECT_EQ(SKV::CameraAddons::Instance(), device.addons);
    EXPECT_EQ(SKV::ObjectPooler::Instance(), device.pooler);
    EXPECT_FALSE(device.pooler->gameObject().IsDestroyPending()) << "not a duplicate: another device's pool";
  }
  {
    Platform::EngineScope in(devices[1].engine);
    Platform::Object::Destroy(&devices[1].rig->gameObject());
    devices[1].engine.Tick(0.016f);
    EXPECT_EQ(SKV::ThrustsCamera::Instance(), nullptr);
  }
  Platform::EngineScope in(devices[0].engine);
  EXPECT_EQ(SKV::ThrustsCamera::Instance(), devices[0].rig) << "the first device keeps its rig";
}

}  // namespace
}  // namespace PresentationTests
