// What the owner of a racer publishes each frame, when it sends its predicted points, and
// how the other devices follow them.

#include <cmath>

#include "NetTestSupport.hpp"
#include "platform/engine/core/Time.hpp"
#include "game/net/ship/RacerPredictedPoints.hpp"
#include "game/net/ship/RacerReplication.hpp"

namespace NetTests {
namespace {

using SKV::EGameplayState;

// The fixture puts one racer on device 0 and finds its copy on device 1. Tests write through
// `owner` inside a device 0 run and read the effect on `copy` once the group has stepped. Many set
// `quiet` so that the racer's own frames do not mix with publishing calls made by hand.
class Publishing : public NetFixture {
 protected:
  void SetUp() override {
    owner = Spawn(0);
    ASSERT_NE(owner, nullptr);
    copy = CopyOn(1, owner);
    ASSERT_NE(copy, nullptr);
    // Work on a racer goes through its device's Run, since managers and the clock are looked up
    // for the device that is running.
    device(0).Run([&] {
      Platform::GameObject& spawn = Platform::GameObject::Create("Slot");
      owner->MyShip()->SetDefaultValues(&spawn.transform());
      owner->MyShip()->StartRace();
    });
    group.Run(0.1f);
  }

  // Changes the state on device i alone. A test that needs both the owner and the copy in play has
  // to call it once for each device.
  void GameState(int i, EGameplayState state) {
    device(i).Run([&] { SKV::GameManager::Get<SKV::Managers::StateManager>()->ChangeState(state); });
  }

  // One publishing check of the owner with its clock just restarted: whether it sent.
  bool Sends() {
    // The count is zeroed and the clock set to the present first, so a positive count can only
    // come from this call and the restart of an old clock cannot swallow the send.
    return device(0).Run([&] {
      owner->SettotalSimulations(0);
      owner->PredictedPoints().m_lastSimulationTime = Platform::Time::time();
      owner->CreateAndSendSimulationsUpdate();
      return owner->totalSimulations() > 0;
    });
  }

  ProbeRacer* owner = nullptr;
  ProbeRacer* copy = nullptr;
};

TEST_F(Publishing, EachRacerSendsInTheFrameOfItsSlotInTheSevenFrameCycle) {
  owner->quiet = true;  // only the calls below send
  GameState(0, EGameplayState::Play);
  // With the timer at 3, slots 3, 10 and 17 send because each leaves 3 when divided by 7, while 4
  // and 0 leave other remainders.
  Network(0)->timer = 3;
  const struct {
    int slot;
    bool sends;
  } cases[] = {{3, true}, {10, true}, {4, false}, {0, false}, {17, true}};
  for (const auto& c : cases) {
    owner->PredictedPoints().MySimulationIndex = c.slot;
    EXPECT_EQ(Sends(), c.sends) << "slot " << c.slot;
  }
  // A send is a fresh set from the ship where it is now.
  owner->PredictedPoints().MySimulationIndex = 3;
  ASSERT_TRUE(Sends());
  EXPECT_GE(owner->totalSimulations(), 1);
  EXPECT_LE(owner->totalSimulations(), 9);
  EXPECT_EQ(owner->SimulatedCol().Get(0), 0) << "the first point is the ship's own position";
}

TEST_F(Publishing, AClockOlderThanPointEightSecondsIsOnlyRestarted) {
  owner->quiet = true;
  GameState(0, EGameplayState::Play);
  Network(0)->timer = 0;
  owner->PredictedPoints().MySimulationIndex = 0;
  // Both calls share one run with no step between them, so `now` holds for both. The first finds a
  // clock 0.81 s old, just past the limit, and only restarts it; the second finds an age of zero
  // and sends.
  device(0).Run([&] {
    const float now = Platform::Time::time();
    owner->SettotalSimulations(0);
    owner->PredictedPoints().m_lastSimulationTime = now - 0.81f;
    owner->CreateAndSendSimulationsUpdate();
    EXPECT_EQ(owner->totalSimulations(), 0) << "nothing sent in this frame";
    EXPECT_FLOAT_EQ(owner->PredictedPoints().m_lastSimulationTime, now);
    owner->CreateAndSendSimulationsUpdate();
    EXPECT_GT(owner->totalSimulations(), 0) << "sent at its next slot";
  });
}

TEST_F(Publishing, NoPointsBeforeTheRaceNorFromASpectatorWhoDidNotRace) {
  owner->quiet = true;
  Network(0)->timer = 0;
  // Slot 0 matches timer 0, so the slot never blocks a send here and the game state and spectator
  // flag alone decide.
  owner->PredictedPoints().MySimulationIndex = 0;
  GameState(0, EGameplayState::Ready);
  EXPECT_FALSE(Sends()) << "ready";
  GameState(0, EGameplayState::Spectate);
  owner->SpectatorDidntRace = true;
  EXPECT_FALSE(Sends()) << "watching without having raced";
  owner->SpectatorDidntRace = false;
  EXPECT_TRUE(Sends()) << "watching after the finish";
}

TEST_F(Publishing, TheOwnersFrameWritesItsValuesItsSlotAndItsRaceTime) {
  owner->quiet = true;
  FakeNetworkManager* network = Network(0);
  network->startedGame = true;
  auto* runner0 = &runner(0);
  // No frame passes inside this run, so the simulation time stands still and a start 12 s back
  // reads as 12 s of race time after the call.
  device(0).Run([&] {
    const bool beat = owner->ConnectionCheck();
    owner->spawnID = 0;
    owner->HasSpawned = true;
    owner->Boss = true;
    owner->raceStartTime = runner0->SimulationTime() - 12.0f;
    owner->NetworkedValuesUpdate();
    EXPECT_NE(owner->ConnectionCheck(), beat) << "the heartbeat toggles";
    EXPECT_EQ(owner->NetSpawnID(), 1) << "slot 0 goes out as 1";
    EXPECT_NEAR(owner->NetGameTime(), 12.0f, 1e-3f);
    EXPECT_NEAR(owner->GameTime, 12.0f, 1e-3f);
    ASSERT_EQ(network->gameTimes.size(), 1u) << "the boss gives the session its race time";
    // A second call turns the heartbeat back to its first value, which shows that it flips once
    // per call.
    owner->NetworkedValuesUpdate();
    EXPECT_EQ(owner->ConnectionCheck(), beat);
    EXPECT_EQ(network->gameTimes.size(), 1u) << "not again within 10 s";

    // The finish frees the slot and is told to the session once.
    const int resubmitted = network->resubmissions;
    // Two updates follow the finish, yet resubmissions rise by one. The published slot drops to 0,
    // which cannot be mistaken for slot 0 because that one goes out as 1.
    owner->MyShip()->HasFinishedLevel = true;
    owner->NetworkedValuesUpdate();
    owner->NetworkedValuesUpdate();
    EXPECT_TRUE(owner->NET_Finished());
    EXPECT_EQ(owner->NetSpawnID(), 0);
    EXPECT_EQ(owner->SpawnID(), -1);
    EXPECT_FALSE(owner->HasSpawned);
    EXPECT_FLOAT_EQ(owner->raceStartTime, 0.0f);
    EXPECT_EQ(network->resubmissions, resubmitted + 1);
  });
}

TEST_F(Publishing, SessionPropertiesGoOutAgainEveryTenSeconds) {
  owner->quiet = true;
  FakeNetworkManager* network = Network(0);
  device(0).Run([&] {
    // One millisecond is less than a frame, so the wait has run out by the call after the step. It
    // then starts again near 10 s, hence the check above 9.9.
    owner->Replication().resubmitPropertyTime = 0.001f;
    owner->ResubmitPropertiesUpdate();
  });
  group.Step();
  device(0).Run([&] { owner->ResubmitPropertiesUpdate(); });
  EXPECT_EQ(network->resubmissions, 1);
  EXPECT_GT(owner->Replication().resubmitPropertyTime, 9.9f);
  EXPECT_FALSE(owner->IsInParty()) << "no party system here";
}

// --- the other devices -----------------------------------------------------------------------

class Following : public Publishing {
 protected:
  // A set along +x, 10 units every 0.2 s from the copy's place.
  void Publish(float fromX) {
    // Zeroing the count starts a new set. From 0 the points lie at x = 0, 10, 20, 30 and 40 for
    // times 0 to 0.8 s, a speed of 50 units per second.
    device(0).Run([&] {
      owner->SettotalSimulations(0);
      for (int i = 0; i < 5; ++i)
        owner->AddSimulatedPoint(Vector3(fromX + 10.0f * static_cast<float>(i), 1, 0), 90,
                                 0.2f * static_cast<float>(i), i == 0 ? 0 : -1, true);
    });
  }
  float X() const { return copy->transform().position().x; }
};

TEST_F(Following, ARemoteCopyFollowsItsOwnersPoints) {
  GameState(1, EGameplayState::Play);
  Publish(0.0f);
  group.Run(0.5f);
  // Half a second at 50 units per second is 25 units; the wide band around it leaves room for
  // delivery delay and smoothing.
  EXPECT_GT(X(), 12.0f);
  EXPECT_LT(X(), 35.0f);
  EXPECT_NEAR(copy->transform().position().z, 0.0f, 0.01f);
  EXPECT_EQ(owner->transform().position().x, 0.0f) << "the owner's own ship is not moved by its points";
}

TEST_F(Following, ACopyWhoseOwnerWentQuietForASecondStaysWhereItIs) {
  GameState(1, EGameplayState::Play);
  owner->quiet = true;
  // The silence must outlast one second before the points go out, otherwise the copy would still
  // count its owner as present and follow them.
  group.Run(1.2f);
  Publish(0.0f);
  group.Run(0.5f);
  EXPECT_NEAR(X(), 0.0f, 1e-3f);
}

TEST_F(Following, BeforeTheRaceACopyNeverMovesAlongItsPoints) {
  // Same points and same wait as in the test where the copy moves; the state on device 1 is what
  // differs.
  GameState(1, EGameplayState::NotStarted);
  Publish(0.0f);
  group.Run(0.5f);
  EXPECT_NEAR(X(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace NetTests

namespace NetTests {
namespace {

// The boost ability of a remote copy shows what the owner's publishes.
TEST_F(Following, ARemoteBoostAbilityTakesTheOwnersChargeAndBoost) {
  GameState(0, EGameplayState::Play);
  GameState(1, EGameplayState::Play);
  owner->quiet = true;
  device(0).Run([&] {
    owner->BoostAbility->SetEnabled(false);  // the values below are what it would publish
    owner->SetOvertakeCharge(7.5f);
    owner->SetIsBoostActive(true);
  });
  SKV::BoostAbility_PlayerAssist* boost = copy->BoostAbility.Get();
  ASSERT_NE(boost, nullptr);
  // A starting charge far from 7.5 makes sure that the value checked below was taken from the
  // owner.
  device(1).Run([&] { boost->boostCharge = 19.0f; });
  ASSERT_TRUE(Until([&] { return copy->OvertakeCharge() == 7.5f; }));
  group.Step();
  // The published charge, plus a frame's own recharge on top.
  EXPECT_NEAR(boost->boostCharge, 7.5f, 0.01f);
  EXPECT_TRUE(copy->IsBoostActive_Offline);
  EXPECT_TRUE(boost->boostWasActive);
  // The expected mark lies a third of 10 above the published charge: 7.5 + 3.333 = 10.833.
  EXPECT_FLOAT_EQ(boost->pastDropCharge, 7.5f + 10.0f / 3.0f);

  // Until its network id is known a copy skips the rest of the frame.
  device(1).Run([&] { copy->networkID = 0; });
  device(0).Run([&] { owner->SetOvertakeCharge(2.0f); });
  ASSERT_TRUE(Until([&] { return copy->OvertakeCharge() == 2.0f; }));
  group.Step();
  EXPECT_NE(boost->boostCharge, 2.0f);
}

}  // namespace
}  // namespace NetTests
