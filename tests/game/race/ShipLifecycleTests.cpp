// A ship's life: created paused, reset at a spawn, started, timed over its laps, finished,
// teleported and removed; and which devices run its frame at all.

#include "RaceTestSupport.hpp"

namespace RaceTests {
namespace {

using ShipLifecycle = RaceFixture;

TEST_F(ShipLifecycle, CreationLeavesTheShipPausedAtItsStartPositionWithItsBufferLines) {
  RacerOptions options;
  options.start = false;
  Platform::GameObject& o = Platform::GameObject::Create("Bare");
  o.SetActive(false);
  o.transform().SetPosition(Vector3(5.0f, 1.0f, 5.0f));
  auto& controller = o.AddComponent<Platform::CharacterController>();
  auto& ship = o.AddComponent<SKV::Ship>(shipData, macros);
  o.SetActive(true);

  EXPECT_TRUE(ship.m_pause);
  EXPECT_FALSE(controller.enabled()) << "the controller waits for the first level collision";
  EXPECT_FALSE(ship.HasShipStarted());
  EXPECT_EQ(ship.myLapCount, -1);
  EXPECT_FLOAT_EQ(ship.collisionDelay, 0.1f);
  EXPECT_EQ(ship.m_pos, Vector3::zero) << "the start position setting, not the object's";
  ASSERT_TRUE(ship.m_bufferLineLeft && ship.m_bufferLineRight && ship.m_bufferLineRearLeft &&
              ship.m_bufferLineRearRight);
  EXPECT_EQ(ship.m_bufferLineLeft->Direction, Vector3(-0.55f, 0.0f, 0.0f));
  EXPECT_EQ(ship.m_bufferLineRight->Direction, Vector3(0.55f, 0.0f, 0.0f));
  // Rear lines: the unit blend of a side and back by 0.6, twice the buffer scale long.
  const Vector3 rearLeft = Vector3(-0.4f, 0.0f, -0.6f).normalized() * 1.1f;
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
  EXPECT_FLOAT_EQ(ship.m_shipData.rotScale, 60.0f);
  EXPECT_FLOAT_EQ(ship.m_shipData.rotAccScale, 17.19f);
  EXPECT_FLOAT_EQ(ship.m_shipData.maxRotSpeed, 446.4f);
  EXPECT_FLOAT_EQ(ship.m_shipData.maxRotAccel, 3.0f);
  EXPECT_FLOAT_EQ(ship.m_shipData.rotDampening, 0.95f);
  EXPECT_FLOAT_EQ(ship.m_shipData.thrustScale, 0.0f);
  EXPECT_FLOAT_EQ(ship.collisionDelay, 0.0f);
  EXPECT_FLOAT_EQ(ship.m_analogueValue, 1.0f);
  EXPECT_EQ(ship.m_numBoosters, 2);
}

TEST_F(ShipLifecycle, ResetAtASpawnPlacesTheShipAndClearsTheRace) {
  RacerOptions options;
  options.start = false;
  Racer r = MakeRacer("Reset", Vector3(10.0f, 1.0f, 20.0f), 90.0f, options);
  r.ship->StartRace();
  r.data().vel = Vector3(1.0f, 0.0f, 1.0f);
  r.ship->myLapCount = 2;
  r.ship->lapTime[1] = 30.0f;
  r.ship->HasFinishedLevel = true;
  r.ship->m_HitWallFlags = 6;
  r.zone->instantBoostZoneTimer = 1;
  r.zone->cutoutTimeDelay = 2.0f;
  r.racer->InSlowZone = true;
  console.Clear();

  Platform::GameObject& spawn = Platform::GameObject::Create("Spawn");
  spawn.transform().SetPosition(Vector3(-3.0f, 1.0f, 7.0f));
  spawn.transform().SetLocalEulerAngles(Vector3(0.0f, -45.0f, 0.0f));
  r.ship->SetDefaultValues(&spawn.transform());

  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "[Ship] Set ship default values: Reset"));
  EXPECT_EQ(r.ship->m_pos, Vector3(-3.0f, 1.0f, 7.0f));
  EXPECT_EQ(r.object->transform().position(), Vector3(-3.0f, 1.0f, 7.0f));
  EXPECT_NEAR(r.ship->m_rotation.y, 315.0f, 1e-3f) << "the spawn's yaw, made positive";
  EXPECT_FALSE(r.ship->HasShipStarted());
  EXPECT_FALSE(r.ship->isPlaying);
  EXPECT_FALSE(r.ship->HasShipFinished());
  EXPECT_FALSE(r.ship->m_pause);
  EXPECT_EQ(r.ship->myLapCount, -1);
  EXPECT_FLOAT_EQ(r.ship->lapTime[1], 0.0f);
  EXPECT_EQ(r.data().vel, Vector3::zero);
  EXPECT_EQ(r.ship->m_HitWallFlags, 0);
  EXPECT_FLOAT_EQ(r.data().startCountDown, 2.99f);
  EXPECT_EQ(r.zone->instantBoostZoneTimer, 0);
  EXPECT_FLOAT_EQ(r.zone->cutoutTimeDelay, 0.0f);
  EXPECT_FALSE(r.racer->InSlowZone);
  EXPECT_TRUE(r.controller->enabled());
}

TEST_F(ShipLifecycle, ResetWithoutASpawnPutsTheShipAtTheOriginFacingYawZero) {
  Racer r = MakeRacer("Origin", Vector3(10.0f, 1.0f, 20.0f), 90.0f);
  r.ship->SetDefaultValues(nullptr);
  EXPECT_EQ(r.ship->m_pos, Vector3::zero);
  EXPECT_EQ(r.ship->m_rotation, Vector3::zero);
}

TEST_F(ShipLifecycle, StartingOfflineGivesTheBoostAbilityItsStartingCharge) {
  RacerOptions options;
  options.start = false;
  Racer offline = MakeRacer("Offline", Vector3(0.0f, 1.0f, 0.0f), 0.0f, options);
  offline.ship->StartRace();
  EXPECT_TRUE(offline.ship->HasShipStarted());
  EXPECT_TRUE(offline.ship->isPlaying);
  EXPECT_FLOAT_EQ(offline.boost->boostCharge, 10.0f);

  network->networked = true;
  Racer online = MakeRacer("Online", Vector3(10.0f, 1.0f, 0.0f), 0.0f, options);
  online.ship->StartRace();
  EXPECT_FLOAT_EQ(online.boost->boostCharge, 0.0f);
}

TEST_F(ShipLifecycle, ARemoteShipRunsNoneOfItsFrameNotEvenTheLapTimer) {
  network->networked = true;
  Racer remote = MakeRacer("Remote", Vector3(0.0f, 1.0f, 0.0f));
  remote.racer->SetNetworkState(true, false);
  remote.ship->myLapCount = 0;
  remote.data().vel = Vector3(0.0f, 0.0f, 1.0f);
  Tick(5);
  EXPECT_FLOAT_EQ(remote.ship->lapTime[0], 0.0f);
  EXPECT_EQ(remote.ship->m_pos, Vector3(0.0f, 1.0f, 0.0f));

  remote.racer->SetNetworkState(true, true);
  Tick(1);
  EXPECT_FLOAT_EQ(remote.ship->lapTime[0], kStep);
  EXPECT_FLOAT_EQ(remote.ship->gameTime, 0.0f) << "online the race time comes from the session";
}

TEST_F(ShipLifecycle, TheLapTimerTimesTenLapsAndNothingFailsBeyond) {
  Racer r = MakeRacer("Laps", Vector3(0.0f, 1.0f, 0.0f));
  r.ship->myLapCount = 9;
  Tick(3);
  EXPECT_NEAR(r.ship->lapTime[9], 3 * kStep, 1e-6f);
  EXPECT_NEAR(r.ship->gameTime, 3 * kStep, 1e-6f);
  r.ship->myLapCount = 10;
  Tick(3);
  EXPECT_NEAR(r.ship->lapTime[9], 3 * kStep, 1e-6f);
  EXPECT_NEAR(r.ship->gameTime, 6 * kStep, 1e-6f);
  r.ship->HasFinishedLevel = true;
  Tick(2);
  EXPECT_NEAR(r.ship->gameTime, 6 * kStep, 1e-6f) << "the timer stops at the finish";
}

TEST_F(ShipLifecycle, GameSpeedScalesTheShipsStep) {
  Racer r = MakeRacer("Speed", Vector3(0.0f, 1.0f, 0.0f));
  r.ship->myLapCount = 0;
  ships->GameSpeed = 0.5f;
  Tick(4);
  EXPECT_NEAR(r.ship->lapTime[0], 4 * kStep * 0.5f, 1e-6f);
}

}  // namespace
}  // namespace RaceTests
