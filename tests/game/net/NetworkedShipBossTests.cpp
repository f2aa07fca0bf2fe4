// The racer's remote calls and the session boss's duties across three devices of one
// session: the call rules, calls that only the boss may make, the spawn slots, the start
// countdown and start, the restart and the map vote.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "NetTestSupport.hpp"
#include "game/core/FakeManagers.hpp"

namespace NetTests {
namespace {

using SKV::EGameplayState;
using SKV::NetworkedShip;
using Platform::Realtime::RpcRejection;
using Platform::Realtime::RpcRejectionKind;

// Device 0 is the boss (the session's first device); every device has three levels.
class Boss : public NetFixture {
 protected:
  // Three devices are the least that let a test have the boss, the racer's owner and a third party
  // as sender. RegisterRecordingAudio is passed because RaceOverSounds asks each device for a
  // RecordingAudioManager.
  Boss() : NetFixture(3, RegisterRecordingAudio) {
    // The levels are set before any racer is spawned. Three entries make 0 to 2 the valid level
    // indexes, so 3 is the first one a call has to refuse.
    for (int i = 0; i < 3; ++i) {
      FakeLevelManager* levels = LevelsOn(i);
      levels->levels = {SKV::LevelConfig{}, SKV::LevelConfig{}, SKV::LevelConfig{}};
    }
    // Device i spawns racer i, so an index into players is also the number of the owning device.
    // The x positions 0, 3 and 6 keep the ships apart.
    for (int i = 0; i < 3; ++i) players.push_back(Spawn(i, {static_cast<float>(i) * 3.0f, 1, 0}));
  }

  // Until every device knows the level and every racer has its slot.
  void Settle() {
    // A fatal assertion in a helper leaves the helper and not the test that called it, so a test
    // goes on even when settling timed out.
    ASSERT_TRUE(Until(
        [&] {
          // This looks at the owners' own objects and not at the copies on other devices. A test
          // that reads copies has to run the group a little longer afterwards.
          for (const ProbeRacer* p : players)
            if (!p->loadedTheLevel || !p->HasSpawned) return false;
          return true;
        },
        4.0f));
  }

  SKV::Managers::StateManager* States(int i) { return On<SKV::Managers::StateManager>(i); }
  SKV::Managers::RaceManager* Races(int i) { return On<SKV::Managers::RaceManager>(i); }
  std::size_t RaceOverSounds(int i) {
    // Counting the race_over sound gives the call table a visible trace of Rpc_SetGameCountdown on
    // device 1.
    return On<SKV::Managers::RecordingAudioManager>(i)->Played(SKV::ESoundName::race_over);
  }
  void ChangeState(int i, EGameplayState state) { device(i).Run([&] { States(i)->ChangeState(state, true); }); }
  bool InState(int i, EGameplayState state) {
    // The enum is converted with EnumValue first because the current state is compared in that
    // form.
    return device(i).Run([&] { return States(i)->GetCurrentState() == SKV::EnumValue(state); });
  }

  // Element i is the object on its owner, device i. Views of the same racer from elsewhere come
  // from CopyOn. The pointers do not own the racers.
  std::vector<ProbeRacer*> players;
};

TEST_F(Boss, EveryRacerGetsItsOwnSlotFromTheBossAndEveryDeviceSeesIt) {
  Settle();
  // A set drops duplicates, so three entries at the end prove that three racers hold three
  // different slots.
  std::set<int> slots;
  for (const ProbeRacer* p : players) {
    // Valid slots run from 0 to 5, and -1 stands for a racer that has none yet.
    EXPECT_GE(p->spawnID, 0);
    EXPECT_LT(p->spawnID, 6);
    slots.insert(p->spawnID);
  }
  EXPECT_EQ(slots.size(), 3u) << "the two requests of the same frame got different slots";
  // Settle waits for the owners to have their slots. The copies learn them through the session,
  // which takes some more frames.
  group.Run(0.3f);
  for (int d = 0; d < 3; ++d)
    for (const ProbeRacer* p : players)
      EXPECT_EQ(CopyOn(d, p)->spawnID, p->spawnID) << "device " << d;
}

// GetFreeSpawnID is asked directly, with the slots laid out by hand, so the result does not depend
// on the order in which racers joined.
TEST_F(Boss, TheFreeSlotIsTheLowestBelowTheLastAndTheLastIsShared) {
  struct Case {
    std::vector<int> taken;
    int expected;
  };
  // With 0, 1 and 3 taken the gap at 2 wins over the unused 4 and 5. With 0 to 4 taken the answer
  // is 5, and with all six taken it is still 5, so a seventh racer shares that slot instead of
  // getting none.
  const std::vector<Case> cases = {{{}, 0}, {{0, 1, 3}, 2}, {{0, 1, 2, 3, 4}, 5}, {{0, 1, 2, 3, 4, 5}, 5}};
  std::vector<ProbeRacer*> racers;
  // The fullest case takes six slots, so six extra racers are needed to hold them.
  for (int i = 0; i < 6; ++i) racers.push_back(Spawn(0, {0, 1, 10.0f + i}, [](ProbeRacer& r) { r.quiet = true; }));
  for (const Case& c : cases) {
    // Setting the slots and asking for the free one happen in a single Run, with no frame in
    // between in which a slot could change.
    const int free = device(0).Run([&] {
      // The three players would otherwise still hold the slots they got on joining and shift every
      // answer.
      for (ProbeRacer* p : players) p->spawnID = -1;
      // Racers beyond the end of the taken list are reset to -1, which also wipes what the
      // previous case left on them.
      for (std::size_t i = 0; i < racers.size(); ++i) racers[i]->spawnID = i < c.taken.size() ? c.taken[i] : -1;
      return players[0]->GetFreeSpawnID();
    });
    EXPECT_EQ(free, c.expected) << c.taken.size() << " taken";
  }
}

// A call that only the boss may make, made by device 2 (not the boss) and then by the boss,
// device 0; what it does shows on device 1.
TEST_F(Boss, CallsThatOnlyTheBossMakesAreIgnoredFromAnyOtherDevice) {
  // The slots must be handed out first. With three racers they end up at the low numbers, so slot
  // 5 in the first case can come from nothing but the call under test.
  Settle();
  // The target belongs to device 1, which is neither of the senders, so an effect seen there must
  // have crossed the session.
  ProbeRacer* target = players[1];
  FakeLevelManager* targetLevels = LevelsOn(1);
  int closedVotes = 0;
  device(1).Run([&] {
    // Each sender closes the vote on its own racer, so device 1 listens on its copies of both.
    // Listening on the boss's copy alone would miss a forged call that got through.
    for (int sender : {0, 2}) CopyOn(1, players[sender])->OnClosedVoting.Add([&](int) { ++closedVotes; });
  });
  // The call receives the number of the sending device, done tells whether device 1 or the session
  // shows the effect, and before prepares a state where that is needed.
  struct Case {
    const char* name;
    std::function<void(int sender)> call;
    std::function<bool()> done;
    std::function<void()> before = [] {};
  };
  // The rows run in one session with no reset between them, so each needs an effect that earlier
  // rows did not cause. Rpc_CurrentLevel, for instance, aims at level 2 and Rpc_GameRestart at
  // level 1. Some calls go through the sender's copy of the target, others through the sender's
  // own racer.
  const std::vector<Case> cases = {
      {"Rpc_SetSpawnPoint", [&](int d) { CopyOn(d, target)->Rpc_SetSpawnPoint(5); },
       [&] { return target->spawnID == 5; }},
      {"Rpc_CurrentLevel", [&](int d) { CopyOn(d, target)->Rpc_CurrentLevel(2); },
       [&] { return targetLevels->target == &targetLevels->levels[2]; }},
      // (The race manager of a device that is not the boss then follows the boss's timer.)
      {"Rpc_SetGameCountdown", [&](int d) { CopyOn(d, target)->Rpc_SetGameCountdown(25.0f); },
       [&] { return RaceOverSounds(1) > 0; }},
      {"Rpc_StartCountdown",
       [&](int d) { players[static_cast<std::size_t>(d)]->Rpc_StartCountdown(runner(d).SimulationTime() + 50.0f); },
       [&] { return target->raceStartTime > 40.0f; }},
      {"Rpc_GameRestart", [&](int d) { players[static_cast<std::size_t>(d)]->Rpc_GameRestart(true, 1); },
       [&] { return targetLevels->target == &targetLevels->levels[1]; }},
      {"Rpc_TooManyPlayers", [&](int d) { CopyOn(d, target)->Rpc_TooManyPlayers(); },
       [&] { return !Network(1)->matchmakingGoals.empty(); }},
      {"Rpc_ForceSpectate", [&](int d) { CopyOn(d, target)->Rpc_ForceSpectate(); },
       [&] { return target->JoinedFullLobby || InState(1, EGameplayState::Spectate); }},
      {"Rpc_MapVoteFinished", [&](int d) { players[static_cast<std::size_t>(d)]->Rpc_MapVoteFinished(2); },
       [&] { return closedVotes > 0; }},
      {"Rpc_ConfirmVote", [&](int d) { CopyOn(d, target)->Rpc_ConfirmVote(1); }, [&] { return target->MapVote == 1; }},
      {"Rpc_Stun", [&](int d) { CopyOn(d, target)->Rpc_Stun({0, 0, 40}, 3.0f, 2.0f); },
       [&] { return target->MyShip()->m_state.vel.z == 40.0f; }},
      // Device 2's own start reaches the others only as a forgery; the boss's starts everyone.
      {"Rpc_GameStarted", [&](int d) { players[static_cast<std::size_t>(d)]->Rpc_GameStarted(); },
       [&] { return InState(1, EGameplayState::Play); }, [&] { ChangeState(1, EGameplayState::Ready); }},
      {"Rpc_ForceGameStatus", [&](int d) { CopyOn(d, players[0])->Rpc_ForceGameStatus(); },
       [&] { return Network(0)->status == SKV::Managers::SESSION_STATUS::STARTED; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The default is an empty function, so rows without a preparation can be called the same way.
    c.before();
    group.Run(0.1f);
    // If the effect were there already, both checks below would say nothing, so the test stops
    // here.
    ASSERT_FALSE(c.done());
    // The forged call goes first: once the boss's call has worked, a forgery that was obeyed could
    // no longer be told from it.
    device(2).Run([&] { c.call(2); });
    group.Run(0.3f);
    EXPECT_FALSE(c.done()) << "forged by a device that is not the boss";
    // The same call from the boss must work, which shows that the forgery failed because of its
    // sender and not because the call does nothing.
    device(0).Run([&] { c.call(0); });
    group.Run(0.3f);
    EXPECT_TRUE(c.done()) << "from the boss";
  }
  // This is a minimum because all devices write to one console, and a forged call that goes to
  // several devices can be reported by more than one of them.
  EXPECT_GE(console.Count(Platform::LogType::Warning, "ignored: only the session boss makes it"), 11u);
}

TEST_F(Boss, IndexesFromTheBossAreCheckedBeforeUse) {
  Settle();
  ProbeRacer* target = players[1];
  FakeLevelManager* targetLevels = LevelsOn(1);
  // The slot and level are remembered so that the checks below can show that the bad calls left
  // them alone.
  const int slot = target->spawnID;
  const auto* level = targetLevels->target;
  // The boss itself sends these, so the sender check lets them pass and the range checks have to
  // stop them. Slot 6 is one past the last, -2 lies below even the no-slot value -1, and level 3
  // is one past the last of three levels.
  device(0).Run([&] {
    CopyOn(0, target)->Rpc_SetSpawnPoint(6);
    CopyOn(0, target)->Rpc_SetSpawnPoint(-2);
    CopyOn(0, target)->Rpc_CurrentLevel(3);
    CopyOn(0, target)->Rpc_ConfirmVote(7);
  });
  group.Run(0.3f);
  // A refused index leaves the old value standing; it is neither clamped to the nearest valid one
  // nor reset.
  EXPECT_EQ(target->spawnID, slot);
  EXPECT_EQ(targetLevels->target, level);
  EXPECT_EQ(CopyOn(1, target)->MapVote, -1);
  // One warning is for slot 6 and one for slot -2, both from the device that owns the racer.
  EXPECT_EQ(console.Count(Platform::LogType::Warning, "Rpc_SetSpawnPoint names slot"), 2u);
  // The level on the racer's owner; the vote everywhere.
  EXPECT_EQ(console.Count(Platform::LogType::Warning, "Rpc_CurrentLevel names level 3"), 1u);
  // The confirmed vote runs on all three devices, and each one checks the index for itself.
  EXPECT_EQ(console.Count(Platform::LogType::Warning, "Rpc_ConfirmVote names level 7"), 3u);
}

// The boss turns a player away: back to matchmaking alone; with a party, wait in the lobby
// or watch.
TEST_F(Boss, APlayerTurnedAwayMatchmakesAgainAloneAndWaitsOrWatchesWithAParty) {
  Settle();
  // The party is created on device 1, the device of the player who is turned away.
  // DontDestroyOnLoad keeps the object through a change of scene.
  GameCoreTests::FakePartySystem* party = device(1).Run([] {
    Platform::GameObject& object = Platform::GameObject::Create("Party");
    Platform::Object::DontDestroyOnLoad(object);
    return &object.AddComponent<GameCoreTests::FakePartySystem>();
  });
  // Each row expects exactly one of the three outcomes, so a player who both waits and watches
  // would fail.
  struct Case {
    const char* name;
    bool inParty;
    EGameplayState state;
    bool matchmakes;
    bool waits;
    bool watches;
  };
  const std::vector<Case> cases = {
      {"alone", false, EGameplayState::NotStarted, true, false, false},
      {"in a party, before the race", true, EGameplayState::NotStarted, false, true, false},
      {"in a party, in the race", true, EGameplayState::Play, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    party->inParty = c.inParty;
    // The member list agrees with the flag: two members in a party, one when the player is alone.
    party->members.assign(c.inParty ? 2 : 1, SKV::PartyMember{});
    ChangeState(1, c.state);
    // What the previous row left behind is cleared. Otherwise the goal from the first row would
    // still be in the list for the second, which expects it empty.
    Network(1)->matchmakingGoals.clear();
    players[1]->JoinedFullLobby = false;
    device(0).Run([&] { CopyOn(0, players[1])->Rpc_TooManyPlayers(); });
    group.Run(0.3f);
    // Comparing the whole list also catches a second matchmaking request, which a check for
    // non-empty would let through.
    EXPECT_EQ(Network(1)->matchmakingGoals,
              c.matchmakes ? std::vector<SKV::Managers::CONNECT>{SKV::Managers::CONNECT::NEW}
                           : std::vector<SKV::Managers::CONNECT>{});
    EXPECT_EQ(players[1]->JoinedFullLobby, c.waits);
    EXPECT_EQ(InState(1, EGameplayState::Spectate), c.watches);
  }
}

// The verdict is read on the calling device itself: whether the call ran there before any frame,
// and what its runner reported.
TEST_F(Boss, CallRulesDecideWhoMayMakeACallAndWhereItRuns) {
  Settle();
  std::vector<RpcRejection> refused;
  device(0).Run([&] {
    // The handler is added on device 0 because all calls in the table are made there, and the
    // sender's runner reports the refusal.
    runner(0).Events().RpcRejected.Add(
        [&](Platform::Realtime::NetworkRunner&, const RpcRejection& r) { refused.push_back(r); });
  });
  ProbeRacer* boss = players[0];
  FakeLevelManager* bossLevels = LevelsOn(0);
  // A racer whose input this device holds, for the party call.
  ProbeRacer* withInput = device(0).Run([&] {
    // The last argument names the local player as the one who holds the racer's input.
    auto* object = runner(0).Spawn(RacerTemplate(), {0, 1, 20}, Platform::Quaternion::identity, runner(0).LocalPlayer());
    return object->GetComponent<ProbeRacer>();
  });

  // A row without a refusal expects the runner to stay silent. For the refused vote ranAtOnce
  // checks the reverse of its name: MapVote must still be -1.
  struct Case {
    const char* name;
    std::function<void()> call;                // made on device 0
    std::function<bool()> ranAtOnce;           // before any frame
    std::optional<RpcRejectionKind> refusal;   // the runner's report
  };
  int targetSets = 0;
  const std::vector<Case> cases = {
      {"owner-only call on a racer this device does not own", [&] { CopyOn(0, players[1])->Rpc_MapVote(1); },
       [&] { return CopyOn(0, players[1])->MapVote == -1; }, RpcRejectionKind::NotAllowed},
      {"call for the owner made by the owner runs here at once", [&] { boss->Rpc_SetSpawnPoint(4); },
       [&] { return boss->spawnID == 4; }, std::nullopt},
      {"call for every device runs on the caller too",
       [&] {
         // The baseline is taken right before the call, since the level may have been set any
         // number of times while the session settled.
         targetSets = bossLevels->targetSets;
         boss->Rpc_RequestLevel();
       },
       [&] { return bossLevels->targetSets > targetSets; }, std::nullopt},
      {"a party id too long for one call", [&] { withInput->Rpc_LeaveWithParty(std::string(600, 'p')); },
       [] { return true; }, RpcRejectionKind::PayloadTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the list ties the single refusal expected below to this row.
    refused.clear();
    device(0).Run(c.call);
    // No frame has run since the call, so a call that was merely queued would fail here.
    EXPECT_TRUE(c.ranAtOnce());
    if (c.refusal) {
      // This is fatal because the next line reads the first element.
      ASSERT_EQ(refused.size(), 1u);
      EXPECT_EQ(refused[0].kind, *c.refusal);
    } else {
      EXPECT_TRUE(refused.empty());
    }
  }
  // Only after some frames can the owner show that the refused vote was not sent as well as not
  // run locally.
  group.Run(0.3f);
  EXPECT_EQ(players[1]->MapVote, -1) << "the refused vote reached nobody";
}

TEST_F(Boss, TheBossesCountdownReachesEveryDeviceAndItsStartStartsEveryone) {
  Settle();
  // All three devices start from Ready, so a later change to Play can be put down to a particular
  // start call.
  for (int i = 0; i < 3; ++i) ChangeState(i, EGameplayState::Ready);
  std::vector<std::vector<float>> readyUps(3);
  // Each listener writes to its own list, so a device that hears the countdown twice, or not at
  // all, stands out.
  for (int i = 0; i < 3; ++i)
    device(i).Run([&, i] { Races(i)->OnPlayerReadyUp.Add([&, i](float left) { readyUps[i].push_back(left); }); });

  float endtime = 0.0f;
  device(0).Run([&] {
    // The end time is read in the same Run as the call, so both start from the same simulation
    // time.
    endtime = runner(0).SimulationTime() + 6.0f;
    players[0]->BeginStartCountdown(6.0f);
  });
  // The session's status changes within the call itself, before any frame has run.
  EXPECT_EQ(Network(0)->status, SKV::Managers::SESSION_STATUS::COUNTDOWN);
  group.Run(0.3f);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The size is checked fatally because the next line reads element 0.
    ASSERT_EQ(readyUps[i].size(), 1u);
    // The boss sends a point in time, and each device works out the seconds left on arrival. The
    // value is therefore slightly below 6, and the tolerance covers the journey.
    EXPECT_NEAR(readyUps[i][0], 6.0f, 0.1f) << "the seconds left when it arrived";
    EXPECT_FLOAT_EQ(players[static_cast<std::size_t>(i)]->raceStartTime, endtime) << "one start time for all";
  }

  // A start made on another device's racer changes nothing; a device whose own countdown
  // ends first starts only itself; the boss's start switches every device to the race.
  device(2).Run([&] { CopyOn(2, players[1])->Rpc_GameStarted(); });
  group.Run(0.3f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(InState(i, EGameplayState::Ready)) << i;
  // Device 1 makes this call on its own racer, which is allowed but has an effect on that device
  // alone.
  device(1).Run([&] { players[1]->Rpc_GameStarted(); });
  group.Run(0.3f);
  EXPECT_TRUE(InState(1, EGameplayState::Play));
  EXPECT_TRUE(InState(0, EGameplayState::Ready));
  EXPECT_TRUE(InState(2, EGameplayState::Ready));
  // Device 1 is racing by now, yet the session still counts down, because a start from a device
  // that is not the boss does not mark it.
  EXPECT_EQ(Network(0)->status, SKV::Managers::SESSION_STATUS::COUNTDOWN);
  device(0).Run([&] { players[0]->Rpc_GameStarted(); });
  group.Run(0.3f);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(InState(i, EGameplayState::Play)) << i;
  EXPECT_EQ(Network(0)->status, SKV::Managers::SESSION_STATUS::STARTED) << "the boss's start marks the session";
}

TEST_F(Boss, AMissedStartIsRepairedByTheBossInTheRace) {
  Settle();
  // The boss enters the race without any Rpc_GameStarted, so the status can change only because
  // the boss corrects it while racing.
  ChangeState(0, EGameplayState::Play);
  group.Run(0.2f);
  EXPECT_EQ(Network(0)->status, SKV::Managers::SESSION_STATUS::STARTED);
}

TEST_F(Boss, ARestartSendsEveryDeviceBackToTheLobbyWithTheNextTrack) {
  Settle();
  // Leaving NotStarted first makes the return to it a real change and not the state the devices
  // began in.
  for (int i = 0; i < 3; ++i) ChangeState(i, EGameplayState::Ready);
  group.Run(0.2f);
  device(0).Run([&] { players[0]->Rpc_GameRestart(true, 2); });
  group.Run(0.3f);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(InState(i, EGameplayState::NotStarted));
    // Targets are pointers into each device's own level list, so every device is compared with its
    // own list.
    FakeLevelManager* levels = LevelsOn(i);
    EXPECT_EQ(levels->target, &levels->levels[2]);
  }
  EXPECT_EQ(players[0]->spawnID, 0) << "the boss takes the first slot again";
}

TEST_F(Boss, OnlyVotesFromTheResultsAreConfirmedAndEveryDeviceCountsThem) {
  Settle();
  // The two voters differ in state: one is at the results, the other still racing. Their votes
  // name different tracks, so a wrongly confirmed one could be recognised.
  ChangeState(1, EGameplayState::LevelComplete);
  ChangeState(2, EGameplayState::Play);
  // The states need some frames to take hold across the session before the votes are cast.
  group.Run(0.3f);
  std::vector<std::pair<int, int>> heard;  // device, track
  for (int d = 0; d < 3; ++d)
    device(d).Run([&, d] {
      // Both voters are watched on all three devices, six listeners in all, so a vote from the
      // racing player would be heard as well.
      for (const ProbeRacer* p : {players[1], players[2]})
        CopyOn(d, p)->OnVoted.Add([&, d](NetworkedShip*, int track) { heard.emplace_back(d, track); });
    });
  // Each player votes through its own racer, since a vote on a racer the device does not own is
  // refused before it is sent.
  device(1).Run([&] { players[1]->Rpc_MapVote(1); });
  device(2).Run([&] { players[2]->Rpc_MapVote(2); });
  group.Run(0.5f);
  for (int d = 0; d < 3; ++d) {
    EXPECT_EQ(CopyOn(d, players[1])->MapVote, 1) << d;
    EXPECT_EQ(CopyOn(d, players[2])->MapVote, -1) << d << ": the voter was still racing";
  }
  // One confirmed vote heard once on each of three devices makes three entries. More would mean a
  // repeated confirmation or that the second vote counted.
  EXPECT_EQ(heard.size(), 3u);
  for (const auto& [d, track] : heard) EXPECT_EQ(track, 1);
}


// The boss is device 0 ("ann"); the players of devices 1 and 2 ("ben", "cat") race as one
// party; device 3's player ("dan") is a stranger to them. Every racer carries its player's
// input, as a player's racer does.
class PartyCalls : public NetFixture {
 protected:
  // The ids given here are what the session knows the players by, in device order, and the party
  // below names its members with the same ids.
  PartyCalls() : NetFixture(4, nullptr, {"ann", "ben", "cat", "dan"}) {
    for (int i = 0; i < 4; ++i) {
      players.push_back(device(i).Run([&] {
        auto* object = runner(i).Spawn(RacerTemplate(), {static_cast<float>(i) * 3.0f, 1, 0},
                                       Platform::Quaternion::identity, runner(i).LocalPlayer());
        return object->GetComponent<ProbeRacer>();
      }));
    }
    // Device 1 alone gets a party system, so it is the device on which the party calls can take
    // effect.
    party = device(1).Run([] {
      Platform::GameObject& object = Platform::GameObject::Create("Party");
      Platform::Object::DontDestroyOnLoad(object);
      return &object.AddComponent<GameCoreTests::FakePartySystem>();
    });
    party->inParty = true;
    party->partyId = "party-7";
    party->members.resize(2);
    // Ben and Cat are listed under their session ids; Dan's id is left out, which makes him the
    // stranger.
    party->members[0].Data.canonicalID = "ben";
    party->members[1].Data.canonicalID = "cat";
    group.Run(0.3f);
  }

  // Rpc_LeaveWithParty shows itself as the LeavingRace state of device 1's race manager.
  bool Leaving() {
    return device(1).Run([&] {
      return On<SKV::Managers::RaceManager>(1)->RaceState() == SKV::Managers::RaceManager::ERaceState::LeavingRace;
    });
  }

  std::vector<ProbeRacer*> players;
  // The platform object created on device 1 holds the component; this pointer just refers to it.
  GameCoreTests::FakePartySystem* party = nullptr;
};

TEST_F(PartyCalls, AStrangerWhoPublishesAMembersIdCannotMoveOrEjectTheParty) {
  // Dan's racer says it is Cat's: every device reads that from its block.
  device(3).Run([&] { players[3]->BackendID = "cat"; });
  group.Run(0.3f);
  // The false id must really have arrived at device 1. Otherwise the refusals below would not show
  // that the published id is disregarded.
  ASSERT_EQ(CopyOn(1, players[3])->BackendID, "cat");
  EXPECT_EQ(static_cast<const SKV::INetworkedShip*>(CopyOn(1, players[3]))->BackendUserId(), "cat")
      << "the results count party members by the id the racer publishes";

  // Dan uses the party's correct id, so the leave can be refused only because of who sent it.
  device(3).Run([&] {
    CopyOn(3, players[1])->Rpc_JoinPartyLeader();
    players[3]->Rpc_LeaveWithParty("party-7");
  });
  group.Run(0.3f);
  EXPECT_FALSE(players[1]->ChangingSession);
  EXPECT_FALSE(Leaving());
  // The leave goes to every device: those without the party say so too.
  EXPECT_EQ(console.Count(Platform::LogType::Warning, "only the session boss or a party member makes it"), 4u);

  // The same calls from Cat, whom the session knows as Cat, are obeyed.
  device(2).Run([&] { CopyOn(2, players[1])->Rpc_JoinPartyLeader(); });
  // The wait is for the effect and not a fixed time, because obeying the call may take several
  // frames.
  ASSERT_TRUE(Until([&] { return players[1]->ChangingSession; }));
  device(2).Run([&] { players[2]->Rpc_LeaveWithParty("party-7"); });
  EXPECT_TRUE(Until([&] { return Leaving(); }));
}

}  // namespace
}  // namespace NetTests
