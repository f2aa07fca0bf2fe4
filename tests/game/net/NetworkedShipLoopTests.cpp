// The racer's update loop across devices: network quality, the level requests and their
// time-out, the claim of a silent bot and the boss's succession.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "NetTestSupport.hpp"
#include "game/presentation/recording/RecordingShipVisuals.hpp"

namespace NetTests {
namespace {

using SKV::EGameplayState;
using SKV::NetworkedShip;

class Loop : public NetFixture {
 protected:
  explicit Loop(int devices = 2) : NetFixture(devices) {}

  int Logged(const std::string& text) const {
    int count = 0;
    for (const auto& e : console.entries())
      if (e.message.find(text) != std::string::npos) ++count;
    return count;
  }
  SKV::Managers::RaceManager* Races(int i) { return On<SKV::Managers::RaceManager>(i); }
  SKV::Managers::ShipManager* Ships(int i) { return On<SKV::Managers::ShipManager>(i); }
};

TEST_F(Loop, PingIsSmoothedToWholeMillisecondsOverTheLastSixtySamplesAndAveragesStartAtZero) {
  ProbeRacer* racer = Spawn(0, {0, 1, 0}, [](ProbeRacer& r) { r.quiet = true; });
  ASSERT_NE(racer, nullptr);
  EXPECT_EQ(racer->GetAveragePing(), 0.0f) << "no sample yet: zero, not a division by zero";
  EXPECT_EQ(racer->GetAverageFramerate(), 0.0f);

  std::vector<float> pings;
  for (int i = 0; i < 3; ++i) {
    racer->AddPingSample(0.1);
    pings.push_back(racer->ping);
  }
  EXPECT_EQ(pings, (std::vector<float>{50.0f, 75.0f, 88.0f})) << "87.5 goes to the even 88";

  for (int i = 0; i < 58; ++i) {
    racer->AddPingSample(0.02 + 0.004 * i);
    pings.push_back(racer->ping);
  }
  ASSERT_EQ(pings.size(), 61u);
  EXPECT_EQ(racer->PingSampleCount(), 60);
  const float lastSixty = std::accumulate(pings.begin() + 1, pings.end(), 0.0f);
  EXPECT_FLOAT_EQ(racer->totalPing, lastSixty);
  EXPECT_FLOAT_EQ(racer->GetAveragePing(), lastSixty / 60.0f);

  racer->AddFramerateSample(0.0f);
  EXPECT_EQ(racer->FramerateSampleCount(), 0) << "a frame of no time has no rate";
  for (int i = 0; i < 12; ++i) racer->AddFramerateSample(i < 2 ? 0.1f : 0.02f);
  EXPECT_EQ(racer->FramerateSampleCount(), 10);
  EXPECT_NEAR(racer->GetAverageFramerate(), 50.0f, 1e-3f) << "the two 10 fps frames left the window";
}

// A non-boss device asks for the level at once and every 2 s; an answer with a level ends
// the asking, one without a level counts as none, and the sixth attempt leaves the race.
TEST_F(Loop, TheLevelIsAskedForEveryTwoSecondsUntilKnownOrTheRaceIsLeftAtTheSixthAttempt) {
  struct Case {
    const char* name;
    bool bossHasLevels;
    std::vector<float> requestTimes;  // after the first
    bool leaves;
  };
  const std::vector<Case> cases = {
      {"the boss knows no level and answers -1", false, {0, 2, 4, 6, 8}, true},
      {"the boss answers with its level", true, {0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeLevelManager* bossLevels = LevelsOn(0);
    FakeLevelManager* levels = LevelsOn(1);
    bossLevels->levels.clear();
    if (c.bossHasLevels) bossLevels->levels = {SKV::LevelConfig{}, SKV::LevelConfig{}};
    levels->levels = {SKV::LevelConfig{}, SKV::LevelConfig{}};
    bossLevels->target = levels->target = nullptr;
    const int leavesBefore = Logged("[RaceManager] Timeout: LevelFailedToLoad");

    ProbeRacer* boss = Spawn(0);
    ASSERT_TRUE(Until([&] { return boss->Boss && boss->loadedTheLevel; }));
    ProbeRacer* asker = Spawn(1);
    ASSERT_NE(asker, nullptr);

    std::vector<float> times;
    int seen = 0;
    float leftAt = -1.0f;
    float t = 0.0f;
    for (int frame = 0; frame < 12 * 60; ++frame) {
      group.Step();
      t += Platform::Realtime::DeviceGroup::kStep;
      if (asker->LevelRequestCount() > seen) times.push_back(t);
      seen = asker->LevelRequestCount();
      if (leftAt < 0 && Logged("[RaceManager] Timeout: LevelFailedToLoad") > leavesBefore) leftAt = t;
    }
    ASSERT_FALSE(times.empty());
    // The last count is the attempt that leaves.
    if (c.leaves) times.pop_back();
    ASSERT_EQ(times.size(), c.requestTimes.size());
    // Each wait ends on a frame: up to one frame late per request.
    const float frame = Platform::Realtime::DeviceGroup::kStep;
    for (std::size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i] - times[0], c.requestTimes[i], static_cast<float>(i + 1) * frame) << "request " << i;
    if (c.leaves) {
      EXPECT_NEAR(leftAt - times[0], 10.0f, 6.0f * frame);
      EXPECT_EQ(Logged("[RaceManager] Timeout: LevelFailedToLoad"), leavesBefore + 1) << "left once";
      EXPECT_FALSE(asker->loadedTheLevel);
    } else {
      EXPECT_LT(leftAt, 0.0f);
      EXPECT_TRUE(asker->loadedTheLevel);
      EXPECT_EQ(levels->target, &levels->levels[0]) << "the boss's level is the target here";
    }
    device(0).Run([&] { boss->Despawn(); });
    device(1).Run([&] { asker->Despawn(); });
    group.Run(0.3f);
  }
}

TEST_F(Loop, ASessionChangeThatTakesTooLongLeavesTheRaceOnce) {
  ProbeRacer* player = Spawn(1);
  ASSERT_NE(player, nullptr);
  group.Run(0.2f);
  device(1).Run([&] { player->ChangingSession = true; });
  group.Run(4.9f);
  EXPECT_EQ(Logged("[RaceManager] Timeout: ChangeSessionTimeout"), 0);
  group.Run(0.2f);
  EXPECT_EQ(Logged("[RaceManager] Timeout: ChangeSessionTimeout"), 1);
  group.Run(2.0f);
  EXPECT_EQ(Logged("[RaceManager] Timeout: ChangeSessionTimeout"), 1) << "not again every frame";
}

TEST_F(Loop, ASilentCloudLeavesTheRaceOnceAfterTheTimeOut) {
  ProbeRacer* player = Spawn(1);
  ASSERT_NE(player, nullptr);
  Network(1)->timeoutSeconds = 1.0f;
  group.Run(1.5f);
  EXPECT_EQ(Logged("[RaceManager] Timeout: NetworkTimeout"), 0) << "new ticks keep coming";
  group.network().SetLinkUp(device(1).id(), false);
  group.Run(0.9f);
  EXPECT_EQ(Logged("[RaceManager] Timeout: NetworkTimeout"), 0);
  group.Run(1.0f);
  EXPECT_EQ(Logged("[RaceManager] Timeout: NetworkTimeout"), 1) << "once, not every frame";
}

// A server tick that jumps further than the time-out's worth of ticks, at the runner's own
// tick rate, leaves the race.
TEST_F(Loop, ATickJumpBeyondTheTimeOutsTicksLeavesTheRace) {
  ProbeRacer* player = Spawn(1);
  ASSERT_NE(player, nullptr);
  Network(1)->timeoutSeconds = 2.0f;
  group.Run(0.5f);
  ASSERT_TRUE(player->gotFirstTick);
  const int limit = 2 * runner(1).TickRate();
  struct Case {
    int jump;
    int leaves;
  };
  for (const Case c : {Case{limit - 10, 0}, Case{limit + 5, 1}}) {
    SCOPED_TRACE(c.jump);
    const int before = Logged("[RaceManager] Timeout: NetworkTimeout");
    device(1).Run([&] { player->lastTick = runner(1).LatestServerTick() - c.jump; });
    group.Step();
    EXPECT_EQ(Logged("[RaceManager] Timeout: NetworkTimeout") - before, c.leaves);
    group.Run(0.2f);
  }
}

// What remote copies take from their owners every rendered frame.
TEST_F(Loop, ARemoteFlameMovesAFifthOfItsWayAtTwentyFivePerSecondTowardsTheOwnersScale) {
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  SKV::RecordingShipVisuals* visual = nullptr;
  std::vector<Platform::GameObject*> flames;
  device(1).Run([&] {
    visual = &copy->gameObject().AddComponent<SKV::RecordingShipVisuals>();
    for (int i = 0; i < 2; ++i) {
      Platform::GameObject& flame = Platform::GameObject::Create("Flame", copy->transform());
      flame.SetActive(false);
      visual->flames.push_back(&flame);
      flames.push_back(&flame);
    }
    copy->chosenVisual = visual;
  });
  device(0).Run([&] {
    owner->FlameObjectScales().Set(0, Vector3(0.8f, 1.2f, 2.0f));
    owner->FlameObjectScales().Set(1, Vector3(0.5f, 1.0f, 1.0f));
    owner->SetNetworkedBestThruster(1);
  });
  ASSERT_TRUE(Until([&] { return visual->calls.Count("UpdateNetworkedVFX") > 0; }));
  ASSERT_TRUE(Until([&] { return visual->calls.Last("UpdateNetworkedVFX")->Number(1) == 0.5f; }));
  device(1).Run([&] { flames[0]->transform().SetLocalScale(Vector3::one); });
  visual->calls.Clear();
  group.Step();

  EXPECT_TRUE(flames[0]->activeSelf());
  const Vector3 scale = flames[0]->transform().localScale();
  const float t = 25.0f * Platform::Realtime::DeviceGroup::kStep;  // 5/12
  EXPECT_NEAR(scale.x, 1.0f + 0.2f * t, 1e-4f);
  EXPECT_NEAR(scale.y, 1.0f + 0.2f * t, 1e-4f);
  EXPECT_NEAR(scale.z, 1.0f + 1.0f * t, 1e-4f);
  ASSERT_EQ(visual->calls.Count("UpdateNetworkedVFX"), 2u);
  // The visual also hears the racer's zone fades; the flame updates are taken by name.
  std::vector<SKV::PresentationCall> calls;
  for (const SKV::PresentationCall& call : visual->calls.Calls())
    if (std::string_view(call.name) == "UpdateNetworkedVFX") calls.push_back(call);
  EXPECT_EQ(calls[0].Number(0), 0.0f);
  EXPECT_FLOAT_EQ(calls[0].Number(1), 0.8f);
  EXPECT_EQ(calls[0].Number(2), 0.0f) << "booster 0 is not the best";
  EXPECT_EQ(calls[1].Number(2), 1.0f);
}

// The player's own ship plays the player engine sounds. Opponents (the copies of other devices'
// racers, and bots) get the opponent engine audio instead, which the race presentation attaches
// when it is registered (its own tests show that); the racer alone gives them none.
TEST_F(Loop, OnlyThePlayersOwnShipPlaysThePlayerEngineSounds) {
  ProbeRacer* player = Spawn(0);
  ProbeRacer* bot = Spawn(0, {5, 1, 0}, [](ProbeRacer& r) { r.IsBot = true; });
  ASSERT_NE(player, nullptr);
  ASSERT_NE(bot, nullptr);
  ProbeRacer* copy = CopyOn(1, player);
  ASSERT_NE(copy, nullptr);
  group.Run(0.5f);
  auto engineSounds = [](const ProbeRacer* racer) {
    const auto* audio = racer->gameObject().GetComponent<SKV::RecordingShipAudio>();
    return audio ? audio->calls.Count("PlayPlayerEngineSounds") : 0u;
  };
  EXPECT_GT(engineSounds(player), 0u);
  EXPECT_EQ(engineSounds(bot), 0u);
  EXPECT_EQ(engineSounds(copy), 0u);
  for (const ProbeRacer* opponent : {bot, copy})
    EXPECT_EQ(opponent->gameObject().GetComponent<SKV::RecordingShipAudio>()->calls.Calls().size(), 0u)
        << opponent->gameObject().GetName() << ": no player engine audio";
}

TEST_F(Loop, ARemoteCopyJoinsAndLeavesTheBotListWithItsOwnersBotFlag) {
  ProbeRacer* player = Spawn(1);
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(player, nullptr);
  auto listed = [&] {
    return device(1).Run([&] {
      int n = 0;
      for (const auto& ref : Ships(1)->BotShips) n += ref.Get() == copy ? 1 : 0;
      return n;
    });
  };
  EXPECT_EQ(listed(), 0);
  device(0).Run([&] { owner->IsBot = true; });
  ASSERT_TRUE(Until([&] { return copy->IsBot; }));
  group.Step();
  EXPECT_EQ(listed(), 1);
  EXPECT_TRUE(copy->MyShip()->IsAI());
  group.Run(0.2f);
  EXPECT_EQ(listed(), 1) << "listed once";
  device(0).Run([&] { owner->IsBot = false; });
  ASSERT_TRUE(Until([&] { return !copy->IsBot; }));
  EXPECT_EQ(listed(), 0);
  EXPECT_FALSE(copy->MyShip()->IsAI());
}

TEST_F(Loop, AnOwnedBotsStateFollowsItsRaceAndAFinishedBotClearsItsSessionCode) {
  ProbeRacer* player = Spawn(0);
  ProbeRacer* bot = Spawn(0, {3, 1, 0}, [](ProbeRacer& r) { r.IsBot = true; });
  ProbeRacer* copy = CopyOn(1, bot);
  ASSERT_NE(copy, nullptr);
  // Driven by its bot driver, as a bot is.
  device(0).Run([&] { SKV::ShipFollowPath::EnableAI(bot->followPath.Get(), false, true); });
  struct Case {
    bool started;
    bool finished;
    EGameplayState state;
  };
  device(0).Run([&] { player->SetState(EGameplayState::Ready); });
  for (const Case c : {Case{false, false, EGameplayState::Ready}, Case{true, false, EGameplayState::Play},
                       Case{true, true, EGameplayState::LevelComplete}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    device(0).Run([&] {
      bot->SessionCode = 77;
      bot->placement.m_place = 1;
      bot->MyShip()->m_shipData.shipStarted = c.started;
      bot->MyShip()->HasFinishedLevel = c.finished;
    });
    group.Step();
    EXPECT_EQ(bot->State(), c.state);
    EXPECT_EQ(bot->SessionCode, c.finished ? 0 : 77);
    EXPECT_EQ(bot->WonLastRace, c.finished);
    group.Run(0.2f);
    EXPECT_EQ(copy->State(), c.state) << "every device hears it";
  }
}

// What a racer publishes about the session boss and its countdowns is taken only as far as it
// can be true: the boss flag from the master client's racer, countdowns that are numbers
// within any countdown's length.
TEST_F(Loop, OnlyTheMasterClientsRacerIsBossAndPublishedCountdownsAreHeldToTheirBounds) {
  ASSERT_TRUE(device(0).Run([&] { return runner(0).IsSharedModeMasterClient(); }));
  ProbeRacer* master = Spawn(0, {0, 1, 0}, [](ProbeRacer& r) { r.quiet = true; });
  ProbeRacer* other = Spawn(1, {2, 1, 0}, [](ProbeRacer& r) { r.quiet = true; });
  ProbeRacer* masterCopy = CopyOn(1, master);
  ProbeRacer* otherCopy = CopyOn(0, other);
  ASSERT_NE(masterCopy, nullptr);
  ASSERT_NE(otherCopy, nullptr);
  constexpr std::uint16_t kBoss = 32, kWait = 35;
  device(0).Run([&] { master->WriteWord(kBoss, 1); });
  device(1).Run([&] { other->WriteWord(kBoss, 1); });
  group.Run(0.2f);
  EXPECT_TRUE(masterCopy->IsBossRacer());
  EXPECT_FALSE(otherCopy->IsBossRacer()) << "saying so makes no boss";

  const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
  const struct {
    std::uint32_t word;
    float seen;
  } cases[] = {{bits(7.5f), 7.5f},
               {bits(1e30f), 60.0f},
               {bits(std::numeric_limits<float>::quiet_NaN()), 60.0f},  // no number: the last kept
               {bits(-std::numeric_limits<float>::infinity()), 60.0f},
               {bits(-1e30f), -1.0f}};
  for (const auto& c : cases) {
    device(0).Run([&] { master->WriteWord(kWait, c.word); });
    group.Run(0.2f);
    EXPECT_FLOAT_EQ(masterCopy->SharedWaitCountdown(), c.seen) << c.word;
  }
}

// A device with a good link claims a silent bot 1.5 s after its last heartbeat, one with a
// ping of 200 ms or more after 3 s; its claim resets everyone else's wait.
class Claims : public Loop {
 protected:
  Claims() : Loop(3) {}

  // The seconds of silence on device i's copy when device i asked for the bot.
  float ClaimAfter(int i, ProbeRacer* copy, float seconds) {
    FakeNetworkManager* network = Network(i);
    const std::size_t before = network->transferRequests.size();
    float silence = 0.0f;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      silence = copy->checkNetworkDelayTimer;
      group.Step();
      if (network->transferRequests.size() > before) return silence + Platform::Realtime::DeviceGroup::kStep;
    }
    return -1.0f;
  }

  void Prepare(int i) {
    ProbeRacer* player = Spawn(i);
    ASSERT_NE(player, nullptr);
    FakeLevelManager* levels = LevelsOn(i);
    levels->levels = {SKV::LevelConfig{}};
    levels->current = &levels->levels[0];
    device(i).Run([&] { player->loadedTheLevel = true; });
  }
};

TEST_F(Claims, ASilentBotIsClaimedAfterOneAndAHalfOrThreeSecondsAndTheClaimHoldsTheOthersBack) {
  for (int i = 0; i < 3; ++i) Prepare(i);
  // Device 2's link: a round trip of well over 200 ms.
  Platform::Realtime::LinkConditions slow;
  slow.latency = 0.15f;
  group.network().SetLinkConditions(device(2).id(), slow);
  ProbeRacer* bot = Spawn(0, {4, 1, 0}, [](ProbeRacer& r) { r.IsBot = true; });
  ProbeRacer* fast = CopyOn(1, bot);
  ProbeRacer* slowCopy = CopyOn(2, bot);
  ASSERT_NE(fast, nullptr);
  ASSERT_NE(slowCopy, nullptr);
  group.Run(2.0f);
  ASSERT_TRUE(fast->IsBot && slowCopy->IsBot);
  ASSERT_GT(device(2).Run([&] { return Ships(2)->GetPlayerShip()->GetAveragePing(); }), 200.0f);

  bot->quiet = true;
  EXPECT_NEAR(ClaimAfter(1, fast, 2.5f), 1.5f, 0.05f);
  // Device 2 would claim 3 s into the silence, 1.5 s from now; the claim on device 1
  // restarted its wait (and device 1 claims again every 1.5 s while the bot stays silent).
  group.Run(2.0f);
  EXPECT_TRUE(Network(2)->transferRequests.empty());

  // Alone with the silent bot, the slow device claims 3 s after its last reset.
  device(1).SetTicking(false);
  EXPECT_NEAR(ClaimAfter(2, slowCopy, 4.0f), 3.0f, 0.05f);
}

TEST_F(Claims, AnOwnerWhoseStatesArriveKeepsItsBotWhenItsHeartbeatLooksStill) {
  for (int i = 0; i < 2; ++i) Prepare(i);
  ProbeRacer* bot = Spawn(0, {4, 1, 0}, [](ProbeRacer& r) { r.IsBot = true; });
  ProbeRacer* copy = CopyOn(1, bot);
  ASSERT_NE(copy, nullptr);
  group.Run(0.5f);
  ASSERT_TRUE(copy->IsBot);
  bot->steadyHeartbeat = true;
  EXPECT_LT(ClaimAfter(1, copy, 4.0f), 0.0f);
  EXPECT_LT(copy->checkNetworkDelayTimer, 0.1f);
  // Once its states stop, the same wait as ever.
  bot->quiet = true;
  EXPECT_NEAR(ClaimAfter(1, copy, 2.5f), 1.5f, 0.05f);
}

TEST_F(Claims, ADeviceWithoutAPingYetWaitsAsASlowOneDoes) {
  Prepare(0);
  // Device 1's player has measured no round trip: its link is not known to be good.
  ProbeRacer* probe = Spawn(1, {0, 1, 0}, [](ProbeRacer& r) { r.quiet = true; });
  ASSERT_NE(probe, nullptr);
  FakeLevelManager* levels = LevelsOn(1);
  levels->levels = {SKV::LevelConfig{}};
  levels->current = &levels->levels[0];
  device(1).Run([&] { probe->loadedTheLevel = true; });
  ASSERT_EQ(device(1).Run([&] { return Ships(1)->GetPlayerShip(); }), probe);
  ProbeRacer* bot = Spawn(0, {4, 1, 0}, [](ProbeRacer& r) { r.IsBot = true; });
  ProbeRacer* copy = CopyOn(1, bot);
  ASSERT_NE(copy, nullptr);
  group.Run(0.5f);
  ASSERT_TRUE(copy->IsBot);
  bot->quiet = true;
  if (probe->PingSampleCount() == 0) {
    EXPECT_NEAR(ClaimAfter(1, copy, 4.0f), 3.0f, 0.05f);
  } else {
    ADD_FAILURE() << "the quiet player took " << probe->PingSampleCount() << " ping samples";
  }
}

TEST_F(Claims, NobodyClaimsABotWhileTheLobbyWaits) {
  for (int i = 0; i < 2; ++i) Prepare(i);
  ProbeRacer* bot = Spawn(0, {4, 1, 0}, [](ProbeRacer& r) { r.IsBot = true; });
  ProbeRacer* copy = CopyOn(1, bot);
  ASSERT_NE(copy, nullptr);
  group.Run(0.5f);
  device(1).Run([&] { On<SKV::Managers::StateManager>(1)->ChangeState(SKV::EGameplayState::Ready, true); });
  group.Run(0.2f);
  ASSERT_TRUE(device(1).Run([&] { return On<SKV::Managers::StateManager>(1)->InReadyState(); }));
  bot->quiet = true;
  EXPECT_LT(ClaimAfter(1, copy, 5.0f), 0.0f);
  EXPECT_EQ(copy->checkNetworkDelayTimer, 0.0f);
}

class Bosses : public Loop {
 protected:
  Bosses() : Loop(3) {}

  // The racers that device i sees as boss.
  std::vector<const NetworkedShip*> BossesOn(int i) {
    return device(i).Run([&] {
      std::vector<const NetworkedShip*> bosses;
      // A departed player's racer stays until it changes hands; only those still here count.
      const auto& present = runner(i).ActivePlayers();
      for (const auto& ref : Ships(i)->LoadedShips) {
        const NetworkedShip* s = ref.Get();
        if (s && s->Boss && std::find(present.begin(), present.end(), s->StateAuthority()) != present.end())
          bosses.push_back(s);
      }
      return bosses;
    });
  }
};

TEST_F(Bosses, OneBossAtATimeAndTheNextMasterClientTakesOverWhenItLeaves) {
  std::vector<ProbeRacer*> players;
  for (int i = 0; i < 3; ++i) players.push_back(Spawn(i));
  group.Run(0.5f);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto bosses = BossesOn(i);
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0]->networkID, players[0]->networkID);
  }
  // The debug names: the boss's racer on every device, an owned racer, a remote one.
  ProbeRacer* remote = CopyOn(0, players[1]);
  ASSERT_NE(remote, nullptr);
  EXPECT_EQ(CopyOn(2, players[0])->gameObject().GetName(), players[0]->MyName + " - BOSS");
  EXPECT_EQ(players[1]->gameObject().GetName(), "[A] " + players[1]->MyName);
  EXPECT_EQ(remote->gameObject().GetName(), remote->MyName);
  device(0).Run([&] { runner(0).Shutdown(true); });
  group.Run(1.0f);
  for (int i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    const auto bosses = BossesOn(i);
    ASSERT_EQ(bosses.size(), 1u);
    EXPECT_EQ(bosses[0]->networkID, players[1]->networkID) << "the first to join among those left";
  }
  EXPECT_EQ(players[1]->gameObject().GetName(), players[1]->MyName + " - BOSS");
}

}  // namespace
}  // namespace NetTests
