// A ship's life: created paused, reset at a spawn, started, timed over its laps, finished,
// teleported and removed; and which devices run its frame at all.

#include <algorithm>
#include <limits>
#include <vector>

#include "RaceTestSupport.hpp"
#include "game/presentation/recording/RecordingShipAudioListener.hpp"
#include "game/presentation/recording/RecordingShipTrail.hpp"
#include "platform/engine/physics/BoxCollider.hpp"

namespace RaceTests {
namespace {

using ShipLifecycle = RaceFixture;

// Takes ships through creation, reset, start, lap timing, finish, teleport and removal, mostly
// with racers from MakeRacer and frames from Tick. SetDefaultValues is the reset and StartRace the
// start; tests that look at one of them alone pass options.start = false so that the racer does
// not begin already started. Cameras, trails and the audio listener are recording components, and
// the tests count the calls they received. Expected times are multiples of kStep, the length of
// one frame.
TEST_F(ShipLifecycle, CreationLeavesTheShipPausedAtItsStartPositionWithItsBufferLines) {
  RacerOptions options;
  options.start = false;
  Platform::GameObject& o = Platform::GameObject::Create("Bare");
  // The object stays inactive until its position, controller and ship are in place, so that
  // start-up runs with all of them present.
  o.SetActive(false);
  o.transform().SetPosition(Vector3(5.0f, 1.0f, 5.0f));
  auto& controller = o.AddComponent<Platform::CharacterController>();
  auto& ship = o.AddComponent<SKV::Ship>(shipData, macros);
  o.SetActive(true);

  EXPECT_TRUE(ship.m_pause);
  EXPECT_FALSE(controller.enabled()) << "the controller waits for the first level collision";
  EXPECT_FALSE(ship.HasShipStarted());
  // Laps count from 0 and index lapTime, so -1 means that no lap has begun.
  EXPECT_EQ(ship.myLapCount, -1);
  EXPECT_FLOAT_EQ(ship.m_state.collisionDelay, 0.1f);
  EXPECT_EQ(ship.m_state.pos, Vector3::zero) << "the start position setting, not the object's";
  ASSERT_TRUE(ship.m_bufferLineLeft && ship.m_bufferLineRight && ship.m_bufferLineRearLeft &&
              ship.m_bufferLineRearRight);
  EXPECT_EQ(ship.m_bufferLineLeft->Direction, Vector3(-0.55f, 0.0f, 0.0f));
  EXPECT_EQ(ship.m_bufferLineRight->Direction, Vector3(0.55f, 0.0f, 0.0f));
  // Rear lines: the unit blend of a side and back by 0.6, twice the buffer scale long.
  const Vector3 rearLeft = Vector3(-0.4f, 0.0f, -0.6f).normalized() * 1.1f;
  // Worked through: (-0.4, -0.6) has length 0.721, its unit vector is (-0.555, -0.832), and times
  // 1.1 that is about (-0.610, -0.915). The normalising rounds, hence a tolerance in place of
  // equality.
  EXPECT_NEAR((ship.m_bufferLineRearLeft->Direction - rearLeft).magnitude(), 0.0f, 1e-5f);
  EXPECT_EQ(ship.m_bufferLineLeft->GetShip(), &ship) << "bound before their own start-up";
  // The handling values come from the asset.
  EXPECT_FLOAT_EQ(ship.m_shipData.thrustScale, 0.06f);
  EXPECT_FLOAT_EQ(ship.m_shipData.maxRotSpeed, 5.9f);
  EXPECT_FLOAT_EQ(ship.m_shipData.rotScale, 1.0f);
}

TEST_F(ShipLifecycle, WithoutAnAssetTheHandlingValuesKeepTheirConstructionDefaults) {
  Platform::GameObject& o = Platform::GameObject::Create("NoAsset");
  auto& ship = o.AddComponent<SKV::Ship>();
  // These are far from the asset's values, for example maxRotSpeed 446.4 against 5.9 and
  // thrustScale 0 against 0.06, so a ship that did not receive its asset can be recognised by
  // them.
  EXPECT_FLOAT_EQ(ship.m_shipData.rotScale, 60.0f);
  EXPECT_FLOAT_EQ(ship.m_shipData.rotAccScale, 17.19f);
  EXPECT_FLOAT_EQ(ship.m_shipData.maxRotSpeed, 446.4f);
  EXPECT_FLOAT_EQ(ship.m_shipData.maxRotAccel, 3.0f);
  EXPECT_FLOAT_EQ(ship.m_shipData.rotDampening, 0.95f);
  EXPECT_FLOAT_EQ(ship.m_shipData.thrustScale, 0.0f);
  EXPECT_FLOAT_EQ(ship.m_state.collisionDelay, 0.0f);
  EXPECT_FLOAT_EQ(ship.m_analogueValue, 1.0f);
  EXPECT_EQ(ship.m_numBoosters, 2);
}

TEST_F(ShipLifecycle, ResetAtASpawnPlacesTheShipAndClearsTheRace) {
  RacerOptions options;
  options.start = false;
  Racer r = MakeRacer("Reset", Vector3(10.0f, 1.0f, 20.0f), 90.0f, options);
  r.ship->StartRace();
  // The fields that follow get values the reset has to undo. Without them the checks below could
  // pass on untouched defaults.
  r.state().vel = Vector3(1.0f, 0.0f, 1.0f);
  r.ship->myLapCount = 2;
  r.ship->lapTime[1] = 30.0f;
  r.ship->HasFinishedLevel = true;
  r.ship->m_state.m_HitWallFlags = 6;
  r.zone->instantBoostZoneTimer = 1;
  r.zone->cutoutTimeDelay = 2.0f;
  r.racer->InSlowZone = true;
  // Cleared so that the message looked for next must come from the reset and not from building the
  // racer.
  console.Clear();

  Platform::GameObject& spawn = Platform::GameObject::Create("Spawn");
  spawn.transform().SetPosition(Vector3(-3.0f, 1.0f, 7.0f));
  spawn.transform().SetLocalEulerAngles(Vector3(0.0f, -45.0f, 0.0f));
  r.ship->SetDefaultValues(&spawn.transform());

  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "[Ship] Set ship default values: Reset"));
  EXPECT_EQ(r.ship->m_state.pos, Vector3(-3.0f, 1.0f, 7.0f));
  EXPECT_EQ(r.object->transform().position(), Vector3(-3.0f, 1.0f, 7.0f));
  // -45 + 360 = 315.
  EXPECT_NEAR(r.ship->m_state.rotation.y, 315.0f, 1e-3f) << "the spawn's yaw, made positive";
  EXPECT_FALSE(r.ship->HasShipStarted());
  EXPECT_FALSE(r.ship->isPlaying);
  EXPECT_FALSE(r.ship->HasShipFinished());
  // Creation leaves the ship paused with its controller off; the reset lifts both, although the
  // race itself has not started yet.
  EXPECT_FALSE(r.ship->m_pause);
  EXPECT_EQ(r.ship->myLapCount, -1);
  EXPECT_FLOAT_EQ(r.ship->lapTime[1], 0.0f);
  EXPECT_EQ(r.state().vel, Vector3::zero);
  EXPECT_EQ(r.ship->m_state.m_HitWallFlags, 0);
  // The same number as SHIP_COUNT_DOWN_TIMER in the constants asset.
  EXPECT_FLOAT_EQ(r.data().startCountDown, 2.99f);
  EXPECT_EQ(r.zone->instantBoostZoneTimer, 0);
  EXPECT_FLOAT_EQ(r.zone->cutoutTimeDelay, 0.0f);
  EXPECT_FALSE(r.racer->InSlowZone);
  EXPECT_TRUE(r.controller->enabled());
}

TEST_F(ShipLifecycle, ResetWithoutASpawnPutsTheShipAtTheOriginFacingYawZero) {
  Racer r = MakeRacer("Origin", Vector3(10.0f, 1.0f, 20.0f), 90.0f);
  r.ship->SetDefaultValues(nullptr);
  // A null spawn is allowed. It means the origin, height 0 included, and not the place where the
  // ship was built.
  EXPECT_EQ(r.ship->m_state.pos, Vector3::zero);
  EXPECT_EQ(r.ship->m_state.rotation, Vector3::zero);
}

TEST_F(ShipLifecycle, StartingOfflineGivesTheBoostAbilityItsStartingCharge) {
  RacerOptions options;
  options.start = false;
  Racer offline = MakeRacer("Offline", Vector3(0.0f, 1.0f, 0.0f), 0.0f, options);
  offline.ship->StartRace();
  EXPECT_TRUE(offline.ship->HasShipStarted());
  EXPECT_TRUE(offline.ship->isPlaying);
  EXPECT_FLOAT_EQ(offline.boost->boostCharge, 10.0f);

  // Set before the second racer is made, so both its set-up and its start see a networked game.
  // Its charge then stays at 0, as only the offline start grants the 10.
  network->networked = true;
  Racer online = MakeRacer("Online", Vector3(10.0f, 1.0f, 0.0f), 0.0f, options);
  online.ship->StartRace();
  EXPECT_FLOAT_EQ(online.boost->boostCharge, 0.0f);
}

TEST_F(ShipLifecycle, ARemoteShipRunsNoneOfItsFrameNotEvenTheLapTimer) {
  network->networked = true;
  Racer remote = MakeRacer("Remote", Vector3(0.0f, 1.0f, 0.0f));
  remote.racer->SetNetworkState(true, false);
  // Lap 0 and a velocity are set so that a frame which did run would be noticed: the lap timer
  // would leave 0 and the ship would move.
  remote.ship->myLapCount = 0;
  remote.state().vel = Vector3(0.0f, 0.0f, 1.0f);
  Tick(5);
  EXPECT_FLOAT_EQ(remote.ship->lapTime[0], 0.0f);
  EXPECT_EQ(remote.ship->m_state.pos, Vector3(0.0f, 1.0f, 0.0f));

  // Only the second argument changes, and with it the frame runs. One step on the timer also shows
  // that the five skipped frames were not made up for.
  remote.racer->SetNetworkState(true, true);
  Tick(1);
  EXPECT_FLOAT_EQ(remote.ship->lapTime[0], kStep);
  EXPECT_FLOAT_EQ(remote.ship->gameTime, 0.0f) << "online the race time comes from the session";
}

TEST_F(ShipLifecycle, TheLapTimerTimesEveryLapOfALongRaceAndNothingFailsBeyondTheMost) {
  Racer r = MakeRacer("Laps", Vector3(0.0f, 1.0f, 0.0f));
  // Lap numbers start at 0, so 9 is the last of the ten slots a race begins with.
  r.ship->myLapCount = 9;
  Tick(3);
  EXPECT_NEAR(r.ship->lapTime[9], 3 * kStep, 1e-6f);
  EXPECT_NEAR(r.ship->gameTime, 3 * kStep, 1e-6f);
  r.ship->myLapCount = 10;
  Tick(3);
  // The tenth lap keeps its time while the next one is being timed.
  EXPECT_NEAR(r.ship->lapTime[9], 3 * kStep, 1e-6f);
  ASSERT_EQ(r.ship->lapTime.size(), 11u) << "the eleventh lap has its time";
  EXPECT_NEAR(r.ship->lapTime[10], 3 * kStep, 1e-6f);
  r.ship->myLapCount = 99;
  Tick(2);
  // A jump in the lap number grows the list just far enough to index it: lap 99 needs 100 entries.
  ASSERT_EQ(r.ship->lapTime.size(), 100u);
  EXPECT_NEAR(r.ship->lapTime[99], 2 * kStep, 1e-6f);
  // The race time runs on across laps: 3 + 3 + 2 = 8 frames.
  EXPECT_NEAR(r.ship->gameTime, 8 * kStep, 1e-6f);

  // A lap number past the most timed (a peer may write any) is raced but not timed.
  r.ship->myLapCount = std::numeric_limits<std::int32_t>::max();
  Tick(1);
  // The list must not be resized to match such a number. Only the race time moves on, from 8
  // frames to 9.
  EXPECT_EQ(r.ship->lapTime.size(), 100u);
  EXPECT_NEAR(r.ship->gameTime, 9 * kStep, 1e-6f);
  r.ship->HasFinishedLevel = true;
  Tick(2);
  EXPECT_NEAR(r.ship->gameTime, 9 * kStep, 1e-6f) << "the timer stops at the finish";

  // The next race starts again from ten empty laps.
  r.ship->SetDefaultValues(nullptr);
  // Comparing the whole list checks its length too: the reset shrinks it from 100 entries back to
  // kLapTimes.
  EXPECT_EQ(r.ship->lapTime, std::vector<float>(SKV::Ship::kLapTimes, 0.0f));
}

TEST_F(ShipLifecycle, GameSpeedScalesTheShipsStep) {
  Racer r = MakeRacer("Speed", Vector3(0.0f, 1.0f, 0.0f));
  r.ship->myLapCount = 0;
  ships->GameSpeed = 0.5f;
  Tick(4);
  // Four frames at half speed count as two frames of lap time.
  EXPECT_NEAR(r.ship->lapTime[0], 4 * kStep * 0.5f, 1e-6f);
}

}  // namespace
}  // namespace RaceTests

namespace RaceTests {
namespace {

using ShipLifecycleMore = RaceFixture;

TEST_F(ShipLifecycleMore, APlayersResetMakesItsFollowCameraOnceAndBindsTheAudioListener) {
  // The ship is never handed this listener; the reset has to find it in the scene, so it must
  // exist before SetDefaultValues runs.
  auto& listener = Platform::GameObject::Create("Listener").AddComponent<SKV::RecordingShipAudioListener>();
  RacerOptions options;
  options.start = false;
  Racer r = MakeRacer("Player", Vector3(0.0f, 1.0f, 0.0f), 0.0f, options);
  int made = 0;
  // The counter is captured by reference, so the template must not be used after this test ends.
  // Each camera made from it adds one.
  r.ship->cameraPrefab = Platform::Template("Follow camera", [&made](Platform::GameObject& root) {
    ++made;
    root.AddComponent<SKV::RecordingThrustsCamera>();
  });
  r.ship->SetDefaultValues(nullptr);
  auto* camera = dynamic_cast<SKV::RecordingThrustsCamera*>(r.ship->m_camera.Get());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(camera->calls.Count("SetCameraShip"), 1u);
  EXPECT_EQ(camera->calls.Count("CameraInit"), 1u);
  EXPECT_EQ(camera->calls.Count("FollowEntity"), 1u);
  // The camera follows the racer component, while the audio listener further down is bound to the
  // ship. The recorded arguments are compared as addresses, so mixing up the two would fail.
  EXPECT_EQ(camera->calls.Last("FollowEntity")->Object(0), static_cast<const void*>(r.racer));
  const SKV::PresentationCall* bound = listener.calls.Last("Init");
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->Object(0), static_cast<const void*>(r.ship));

  r.ship->SetDefaultValues(nullptr);
  EXPECT_EQ(made, 1) << "the next reset only puts the camera back";
  EXPECT_EQ(camera->calls.Count("ResetPosition"), 1u);

  Racer bot = MakeRacer("Bot", Vector3(5.0f, 1.0f, 0.0f), 0.0f, options);
  // Must come before the reset, which is where the decision about a camera is made.
  bot.ship->SetAI(true);
  // The bot has a working template, so its missing camera is due to its being a bot and not to
  // having nothing to build from.
  bot.ship->cameraPrefab = r.ship->cameraPrefab;
  bot.ship->SetDefaultValues(nullptr);
  EXPECT_EQ(bot.ship->m_camera.Get(), nullptr) << "bots get no camera";
}

TEST_F(ShipLifecycleMore, TeleportingPlacesTheShipStopsItAndSnapsTheCamera) {
  Racer r = MakeRacer("Jumper", Vector3(0.0f, 1.0f, 0.0f));
  auto& camera = Platform::GameObject::Create("Camera").AddComponent<SKV::RecordingThrustsCamera>();
  r.ship->m_camera = &camera;
  auto& trail = r.object->AddComponent<SKV::RecordingShipTrail>();
  r.racer->trailList.push_back(&trail);
  Tick(10);
  // Asserted so that the zero velocity checked after the teleport means the ship was really
  // stopped.
  ASSERT_GT(r.state().vel.magnitude(), 0.5f);
  // The target's height of 7 is ignored and the ship stays at 1. The yaw of -90 is stored as -90 +
  // 360 = 270.
  r.ship->TeleportShipLocally(Vector3(30.0f, 7.0f, -4.0f), Platform::Quaternion::Euler(0.0f, -90.0f, 0.0f),
                              true);
  EXPECT_EQ(r.ship->m_state.pos, Vector3(30.0f, 1.0f, -4.0f)) << "the height kept";
  EXPECT_EQ(r.object->transform().position(), r.ship->m_state.pos);
  EXPECT_NEAR(r.ship->m_state.rotation.y, 270.0f, 1e-3f);
  EXPECT_EQ(r.state().vel, Vector3::zero);
  EXPECT_FLOAT_EQ(r.state().rotVelicity, 0.0f);
  EXPECT_TRUE(r.controller->enabled());
  EXPECT_EQ(trail.calls.Count("Clear"), 1u);
  ASSERT_NE(camera.calls.Last("Update3PCamera"), nullptr);
  EXPECT_FLOAT_EQ(camera.calls.Last("Update3PCamera")->Number(0), 1.0f);
}

TEST_F(ShipLifecycleMore, DestroyingAShipOfflineRemovesItAndItsCameraButNotTheMainCamera) {
  Racer r = MakeRacer("Gone", Vector3(0.0f, 1.0f, 0.0f));
  Platform::GameObject& cameraRoot = Platform::GameObject::Create("Follow");
  auto& camera = cameraRoot.AddComponent<SKV::RecordingThrustsCamera>();
  Platform::GameObject& main = Platform::GameObject::Create("Main");
  main.SetTag("MainCamera");
  // The follow camera refers to the main camera's object, which has a root of its own. Removing
  // the follow camera must not take along what it refers to.
  camera._cameraObject = &main;
  r.ship->m_camera = &camera;
  // Taken before the removal, because these references turn false once their object is gone, while
  // a plain pointer would be left dangling.
  Platform::Ref<Platform::GameObject> ship = r.object, follow = &cameraRoot, mainRef = &main;
  r.ship->DestroyShip();
  // One frame passes before the check, so it also holds when objects are removed at the end of a
  // frame.
  Tick();
  EXPECT_FALSE(ship);
  EXPECT_FALSE(follow);
  EXPECT_TRUE(mainRef) << "the main camera stays";
}

TEST_F(ShipLifecycleMore, AFinishedPlayerShipIsHandedToItsBotDriverEveryFrame) {
  Racer r = MakeRacer("Done", Vector3(0.0f, 1.0f, 0.0f));
  r.ship->HasFinishedLevel = true;
  Tick();
  EXPECT_TRUE(r.driver->AIEnabled());
  EXPECT_TRUE(r.ship->HasShipStarted()) << "the ship stays started and keeps flying";
  // The racer faces along z, so continued flight shows as a growing z.
  const Vector3 before = r.ship->m_state.pos;
  Tick(3);
  EXPECT_GT(r.ship->m_state.pos.z, before.z);
}

TEST_F(ShipLifecycleMore, ZoneVolumesReachTheShipOnlyOnceItHasStarted) {
  RacerOptions options;
  options.start = false;
  Racer r = MakeRacer("Zones", Vector3(0.0f, 1.0f, 0.0f), 0.0f, options);
  Platform::GameObject& finish = Platform::GameObject::Create("Finish");
  finish.SetTag(std::string(Tags::MATERIAL_TYPE_FINISH));
  auto& volume = finish.AddComponent<Platform::BoxCollider>();
  volume.SetIsTrigger(true);

  // The handler is called directly, so neither the volume's position nor the physics pass plays a
  // part here.
  r.ship->OnTriggerEnter(volume);
  EXPECT_FALSE(r.data().shipOnFinish);
  EXPECT_EQ(r.ship->_lastCollided.Get(), nullptr) << "nothing before the start";

  r.ship->StartRace();
  r.ship->OnTriggerEnter(volume);
  EXPECT_TRUE(r.data().shipOnFinish) << "on a track without multi-lap rules only the flag";
  EXPECT_EQ(r.ship->_lastCollided.Get(), &finish);
  Tick();
  // A frame hands the flag over from shipOnFinish to shipWasFinish and clears the first, so a
  // single entry does not count again in later frames.
  EXPECT_TRUE(r.data().shipWasFinish);
  EXPECT_FALSE(r.data().shipOnFinish);

  // The frame above has already cleared shipOnFinish, so finding it false after the next call
  // shows that the finished ship ignored the line.
  r.ship->HasFinishedLevel = true;
  r.ship->OnTriggerEnter(volume);
  EXPECT_FALSE(r.data().shipOnFinish) << "a finished ship's finish line does nothing";
}

TEST_F(ShipLifecycleMore, TheFinishLineSetsItsFlagFromTheEnginesTriggerPass) {
  Platform::GameObject& finish = Platform::GameObject::Create("Finish");
  finish.SetTag(std::string(Tags::MATERIAL_TYPE_FINISH));
  finish.transform().SetPosition(Vector3(0.0f, 1.0f, 3.0f));
  auto& volume = finish.AddComponent<Platform::BoxCollider>();
  // Centred on z 3 with a depth of 1, the volume begins at z 2.5, ahead of the ship that sets off
  // from z 0. Here the engine finds the contact and the test does not call the handler.
  volume.SetSize(Vector3(20.0f, 4.0f, 1.0f));
  volume.SetIsTrigger(true);
  Racer r = MakeRacer("Crossing", Vector3(0.0f, 1.0f, 0.0f));
  bool crossed = false;
  // The limit of 30 frames turns a missing trigger into a failed check, not an endless loop. The
  // flag is read after each frame and the loop stops at once, before another frame can change it.
  for (int frame = 0; frame < 30 && !crossed; ++frame) {
    Tick();
    crossed = r.data().shipWasFinish;
  }
  EXPECT_TRUE(crossed);
  EXPECT_EQ(r.ship->_lastCollided.Get(), &finish);
}

TEST_F(ShipLifecycleMore, TheFrameRunsContactTimersLinesMoveResponseBoostersAndPhysicsInOrder) {
  // The wall lies across the ships' path at z 12, so the flying ship A reaches it later by itself.
  // Ship B starts 40 to the side, out of contact until it is moved.
  MakeWall({{-50.0f, 12.0f}, {50.0f, 12.0f}});
  Racer a = MakeRacer("A", Vector3(0.0f, 1.0f, 0.0f));
  Racer b = MakeRacer("B", Vector3(40.0f, 1.0f, 0.0f));
  Tick(7);
  // At ship contact (first in the frame) the last frame's yaw accelerations still stand.
  std::vector<std::string> order;
  // The value 7 is a marker. The frame resets the yaw acceleration, so a contact handler that
  // still reads 7 must have run before that reset.
  a.ship->m_state.rotAccel = 7.0f;
  a.ship->shipCollidedEvent.Add([&](SKV::IRacer*) {
    order.push_back(a.ship->m_state.rotAccel == 7.0f ? "contact before the reset" : "contact after the reset");
  });
  // This may be called in more than one frame, which is why the checks ask for at least one entry
  // in the right order and none in the wrong one.
  a.ship->OnWallCollided.Add([&] {
    // During the move: forces already cleared, the response not yet run.
    order.push_back(a.ship->m_state.m_pushCount == 1 && a.ship->m_state.m_hitForce == Vector3::zero &&
                            a.ship->m_state.m_disableThrusters
                        ? "move after the reset, before the response"
                        : "move out of order");
  });
  // Placed 0.3 beside ship A at the same z, so that the next frame finds the two in contact. No
  // frame may run between setting the marker and this line, or the marker would be lost before the
  // contact.
  b.object->transform().SetPosition(Vector3(0.3f, 1.0f, a.ship->m_state.pos.z));
  int frames = 0;
  // Runs on until the wall is hit, at most 60 frames; the assertion after the loop tells a hit
  // from running out of frames.
  while (!a.ship->hasRunCollision && frames < 60) {
    Tick();
    ++frames;
  }
  ASSERT_TRUE(a.ship->hasRunCollision);
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order.front(), "contact before the reset");
  EXPECT_NE(std::find(order.begin(), order.end(), "move after the reset, before the response"), order.end());
  EXPECT_EQ(std::find(order.begin(), order.end(), "move out of order"), order.end());
  EXPECT_EQ(a.ship->m_state.m_HitWallFlags, 0) << "cleared by the physics step at the end";
}

}  // namespace
}  // namespace RaceTests

namespace RaceTests {
namespace {

TEST_F(ShipLifecycleMore, TheCamerasPlayerOffsetEasesBackOutsideWindZones) {
  Racer r = MakeRacer("Eased", Vector3(0.0f, 1.0f, 0.0f));
  auto& camera = Platform::GameObject::Create("Camera").AddComponent<SKV::RecordingThrustsCamera>();
  r.ship->m_camera = &camera;
  camera.PlayerOffset = 1.0f;
  Tick();
  EXPECT_FLOAT_EQ(camera.PlayerOffset, 1.0f) << "nothing touched yet";
  Platform::GameObject& wind = Platform::GameObject::Create("Wind");
  wind.SetTag(std::string(Tags::MATERIAL_TYPE_WIND));
  // Written directly in place of flying through a volume. The offset eases back only when the last
  // thing touched exists and is not tagged as wind.
  r.ship->_lastCollided = &wind;
  Tick();
  EXPECT_FLOAT_EQ(camera.PlayerOffset, 1.0f) << "the wind holds it";
  Platform::GameObject& wall = Platform::GameObject::Create("Wall");
  r.ship->_lastCollided = &wall;
  Tick();
  // One frame takes off 5 * 1/60 = 0.083, which leaves about 0.917.
  EXPECT_NEAR(camera.PlayerOffset, 1.0f - 5.0f / 60.0f, 1e-6f);
}

}  // namespace
}  // namespace RaceTests
