/*
 * Runs the real StateManager between fake UI, audio and transition managers and checks what one
 * state change does, and in what order. Popups are closed first, then the old state is left and
 * the new one entered, and last the listeners are told. States, listener and popup closing all
 * write into one log, so their order relative to each other can be compared. The remaining tests
 * cover ignored and forced requests, failures, changes that wait for the screen cover, and the
 * yes-or-no questions about the current state.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeManagers.hpp"
#include "GameCoreTestSupport.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/root/PlaceholderTransitionManager.hpp"
#include "game/core/states/StateManager.hpp"

using namespace SKV;
using namespace SKV::Managers;
using SKV::States::IState;
using namespace GameCoreTests;

namespace {

using Log = std::vector<std::string>;

// Stands in for a sub-state and writes its calls into the test's log.
class Recorder : public IState {
 public:
  Recorder(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
  bool throwOnEnter = false;
  // A state that decides at once to move on, as the race set-up does when the track is ready.
  std::function<void()> onEnter;
  // The entry is written before the callback runs, so a change started from onEnter logs its calls
  // after this one.
  void Enter(EnumValue previous) override {
    m_log.push_back(m_name + ".Enter(" + previous.ToString() + ")");
    if (throwOnEnter) throw std::runtime_error("screen template missing");
    if (onEnter) onEnter();
  }
  void Update() override { m_log.push_back(m_name + ".Update"); }
  void Exit(EnumValue next) override { m_log.push_back(m_name + ".Exit(" + next.ToString() + ")"); }
  void ChangeState(EnumValue) override {}
  EnumValue GetSubStateEnum() const override { return {}; }
  IState* GetSubState() const override { return nullptr; }

 private:
  Log& m_log;
  std::string m_name;
};

// Notes the pair exactly as it is announced, which can differ from what GetCurrentState returns.
class ListenerLog : public IStateManagerListener {
 public:
  explicit ListenerLog(Log& log) : m_log(log) {}
  void OnStateChanged(EnumValue oldState, EnumValue newState) override {
    m_log.push_back("changed " + oldState.ToString() + " -> " + newState.ToString());
  }

 private:
  Log& m_log;
};

class StateManagerTest : public EngineFixture {
 protected:
  // Each factory keeps a plain pointer to its fake before the ownership is handed over, so a test
  // can reach the fake later. The factories run only once the root is created, so CreateRoot must
  // come after all registrations, and the pointers are null until then.
  StateManagerTest() {
    GameSystemFactory::Register("StateManager", [] { return std::make_unique<StateManager>(); });
    GameSystemFactory::Register("UIManager", [this] {
      auto made = std::make_unique<FakeUIManager>();
      ui = made.get();
      return made;
    });
    GameSystemFactory::Register("AudioManager", [this] {
      auto made = std::make_unique<FakeAudioManager>();
      audio = made.get();
      return made;
    });
    GameSystemFactory::Register("TransitionManager", [this] {
      auto made = std::make_unique<FakeTransitionManager>();
      transition = made.get();
      return made;
    });
    PlaceholderGameSystem::RegisterForMissingManagers();
    CreateRoot();
    states = GameManager::Get<StateManager>();
    states->AddListener(&listener);

    // Recorders in place of the stub states, so the order of calls shows.
    auto* menus = states->MenusMainState().SubStateMachine();
    // Adding a state for a value that already has one replaces it, so the flow under test now runs
    // through the recorders.
    menus->AddState(EMenusState::Hub, &hub);
    menus->AddState(EMenusState::Garage, &garage);
    auto* race = states->GameplayMainState().SubStateMachine();
    race->AddState(EGameplayState::NotStarted, &notStarted);
    race->AddState(EGameplayState::Ready, &ready);
    race->AddState(EGameplayState::Play, &play);
    // Puts the closing of the popups into the same log as the state calls.
    ui->onCloseAll = [this] { log.push_back("popups closed"); };
  }
  ~StateManagerTest() override {
    // The listener is a member of this class and is destroyed before the base fixture is torn
    // down, so it has to be taken off here. The check covers a manager that was never found.
    if (states) states->RemoveListener(&listener);
  }

  FakeUIManager* ui = nullptr;
  FakeAudioManager* audio = nullptr;
  FakeTransitionManager* transition = nullptr;
  StateManager* states = nullptr;
  ListenerLog listener{log};
  Recorder hub{log, "Hub"}, garage{log, "Garage"}, notStarted{log, "NotStarted"}, ready{log, "Ready"},
      play{log, "Play"};
};

}  // namespace

TEST_F(StateManagerTest, BeforeTheFirstChangeNothingIsCurrent) {
  EXPECT_EQ(states->State(), EManagerState::Ready);
  EXPECT_EQ(states->GetCurrentState(), EnumValue(MainState::None));
  EXPECT_EQ(states->CurrentMainState(), MainState::None);
  EXPECT_FALSE(states->InGame());
  EXPECT_FALSE(states->InMenu());
  EXPECT_EQ(states->GetCurrentStateImplementaiton(), nullptr);
  // Before any change the previous state is null, unlike the current one, which is already
  // MainState.None.
  EXPECT_FALSE(states->PreviousStateEnum().HasValue());
  Tick();
  EXPECT_TRUE(log.empty()) << "no state is entered by itself";
}

TEST_F(StateManagerTest, FromTheHubToTheRaceInTheOrderTheStatesExpect) {
  states->ChangeState(EMenusState::Hub);
  // Drops the traces of the way into the hub, so the comparisons below see one change alone.
  log.clear();
  audio->mixes.clear();

  states->ChangeState(EGameplayState::NotStarted);
  // The two sub-states are told different things. Hub leaves because the main state changes and
  // hears MainState.Gameplay, while NotStarted is entered by the race's own machine, which was at
  // None.
  EXPECT_EQ(log, (Log{"popups closed", "Hub.Exit(MainState.Gameplay)", "NotStarted.Enter(EGameplayState.None)",
                      "changed EMenusState.Hub -> EGameplayState.NotStarted"}));
  EXPECT_EQ(audio->mixes, (std::vector<EnumValue>{EGameplayState::NotStarted}));
  EXPECT_EQ(states->MenusMainState().SubStateMachine()->CurrentEnum(), EMenusState::None)
      << "the menus machine was reset on the way out";
  EXPECT_EQ(states->PreviousStateEnum(), EnumValue(EMenusState::Hub));
  EXPECT_EQ(states->GetCurrentStateImplementaiton(), &notStarted);
  EXPECT_TRUE(states->InNotStartedState());
  EXPECT_TRUE(states->InLobby());
  EXPECT_TRUE(states->InGame());

  log.clear();
  Tick();
  EXPECT_EQ(log, (Log{"NotStarted.Update"})) << "the flow runs inside the manager's update";
}

// The inner change starts inside NotStarted's Enter and finishes, announcement included, before
// the outer one gets to announce itself. The listeners therefore hear of Play first and of
// NotStarted after it. The outer change must remember its old state, Ready, from the start,
// because the current state has moved on by then.
TEST_F(StateManagerTest, AChangeMadeWhileEnteringIsAnnouncedFirstAndEachWithItsOwnOldState) {
  states->ChangeState(EGameplayState::Ready);
  notStarted.onEnter = [this] { states->ChangeState(EGameplayState::Play); };
  log.clear();
  audio->mixes.clear();

  states->ChangeState(EGameplayState::NotStarted);
  EXPECT_EQ(log, (Log{"popups closed", "Ready.Exit(EGameplayState.NotStarted)", "NotStarted.Enter(EGameplayState.Ready)",
                      "popups closed", "NotStarted.Exit(EGameplayState.Play)", "Play.Enter(EGameplayState.NotStarted)",
                      "changed EGameplayState.NotStarted -> EGameplayState.Play",
                      "changed EGameplayState.Ready -> EGameplayState.NotStarted"}));
  EXPECT_TRUE(states->InPlayState());
  // The outer change must not write Ready back here when it resumes after the inner one.
  EXPECT_EQ(states->PreviousStateEnum(), EnumValue(EGameplayState::NotStarted)) << "the last change made";
}

TEST_F(StateManagerTest, MovingBetweenRaceSubStatesStaysInTheRace) {
  states->ChangeState(EGameplayState::Ready);
  log.clear();
  states->ChangeState(EGameplayState::Play);
  EXPECT_EQ(log, (Log{"popups closed", "Ready.Exit(EGameplayState.Play)", "Play.Enter(EGameplayState.Ready)",
                      "changed EGameplayState.Ready -> EGameplayState.Play"}))
      << "the race state was neither left nor re-entered, or Play would have come from None";
  EXPECT_TRUE(states->InPlayState());
  EXPECT_EQ(states->CurrentMainState(), MainState::Gameplay);
}

TEST_F(StateManagerTest, ARequestForTheCurrentStateIsIgnoredUnlessForced) {
  states->ChangeState(EMenusState::Hub);
  // Gives the ignored request something it could wrongly close.
  ui->open.insert(UIPopups::Settings);
  log.clear();
  states->ChangeState(EMenusState::Hub);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(ui->QueryPopupIsOpen(UIPopups::Settings)) << "popups stay open";

  // Forcing skips the check in the manager, but the sub-machine still ignores its current value,
  // which is why no Exit or Enter appears.
  states->ChangeState(EMenusState::Hub, true);
  EXPECT_EQ(log, (Log{"popups closed", "changed EMenusState.Hub -> EMenusState.Hub"}))
      << "forced: closed and announced, but nothing left or entered";
}

TEST_F(StateManagerTest, AMainStateValueLeavesTheMenusMachineAtNone) {
  states->ChangeState(EGameplayState::Play);
  log.clear();
  states->ChangeState(MainState::Menus);
  // A main state with sub-states answers with the value of its sub-machine, here EMenusState.None,
  // while the announcement carries MainState.Menus.
  EXPECT_EQ(states->GetCurrentState(), EnumValue(EMenusState::None));
  EXPECT_EQ(log.back(), "changed EGameplayState.Play -> MainState.Menus") << "listeners hear the value as asked";
  EXPECT_FALSE(states->InMenu());
  EXPECT_EQ(states->GetCurrentStateImplementaiton(), &states->MenusMainState())
      << "without a current sub-state, the main state object";

  states->ChangeState(MainState::MatchMaking);
  // Matchmaking reports its own main value, in contrast to the menus above.
  EXPECT_EQ(states->GetCurrentState(), EnumValue(MainState::MatchMaking));
  EXPECT_TRUE(states->InMatchmaking());
  EXPECT_EQ(states->GetCurrentStateImplementaiton(), &states->MatchMakingMainState());
}

// Three kinds of request that name no state of the flow: an enumeration without states, an
// unrelated enumeration and null. Besides the log, the audio and UI records must stay empty, so a
// request is rejected before any side effect.
TEST_F(StateManagerTest, ValuesOfOtherEnumerationsAndNullAreIgnored) {
  states->ChangeState(EnumValue(ENone::None));
  states->ChangeState(EnumValue(EManagers::UIManager));
  states->ChangeState(EnumValue());
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(audio->mixes.empty());
  EXPECT_TRUE(ui->calls.empty());
}

TEST_F(StateManagerTest, AStateThatThrowsIsLoggedAndTheChangeStillAnnounced) {
  hub.throwOnEnter = true;
  // The exception does not reach the caller. The manager logs it and carries on with the audio mix
  // and the announcement.
  states->ChangeState(EMenusState::Hub);
  EXPECT_TRUE(console.Contains(Platform::LogType::Error,
                               "[StateManager] changing from MainState.None to EMenusState.Hub failed"));
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "screen template missing"));
  EXPECT_EQ(log.back(), "changed MainState.None -> EMenusState.Hub");
  EXPECT_EQ(audio->mixes.size(), 1u);
  EXPECT_TRUE(states->IsInState(EMenusState::Hub)) << "the machine stays where the error left it";
}

TEST_F(StateManagerTest, TransitionStateChangesOnlyBehindAFullCover) {
  states->TransitionState(EMenusState::Hub);
  EXPECT_TRUE(transition->covering);
  EXPECT_TRUE(log.empty()) << "nothing changes while the wipe runs";
  // Stands for the end of the wipe: the fake holds the cover back until the test asks for it,
  // which makes the time in between testable.
  transition->FinishCover();
  EXPECT_TRUE(states->IsInState(EMenusState::Hub));
  EXPECT_EQ(transition->clearRequests, 0) << "the screen stays covered for the state to clear";

  // Nothing has cleared the screen since, so there is no cover to wait for, and the change happens
  // inside the call.
  states->TransitionState(EMenusState::Garage);
  EXPECT_TRUE(states->IsInState(EMenusState::Garage)) << "already covered: at once";
}

TEST_F(StateManagerTest, OnlyTheLastTransitionRequestBeforeTheCoverIsFullHappens) {
  states->TransitionState(EMenusState::Garage);
  states->TransitionState(EGameplayState::NotStarted);
  transition->FinishCover();
  // Garage does not appear at all: the later request took the place of the waiting one instead of
  // queueing behind it.
  EXPECT_EQ(log, (Log{"popups closed", "NotStarted.Enter(EGameplayState.None)",
                      "changed MainState.None -> EGameplayState.NotStarted"}));
}

// With no root there is no UI, audio or transition manager to be found, and a change must work
// without them. TransitionState then makes its change directly.
TEST(StateManagerAlone, WorksWithoutARootOrOtherManagers) {
  StateManager states;
  states.Initialise({});
  states.ChangeState(EGameplayState::TutorialPlay);
  EXPECT_TRUE(states.InPlayState());
  EXPECT_TRUE(states.InGame());
  states.TransitionState(EGameplayState::TutorialSpectate);
  EXPECT_TRUE(states.InSpectateState()) << "no cover to wait for";
  EXPECT_EQ(states.GetCurrentStateImplementaiton(), &states.GameplayMainState().TutorialSpectate());
}

TEST(PlaceholderTransitionManager, CoversAndClearsAtOnce) {
  PlaceholderTransitionManager transition;
  int covered = 0, cleared = 0;
  transition.CoverScreen([&] { ++covered; });
  // Checked right after the call: the placeholder runs the callback before CoverScreen returns.
  EXPECT_EQ(covered, 1);
  EXPECT_TRUE(transition.IsCovered());
  transition.ClearScreen([&] { ++cleared; });
  // A null callback is allowed and is simply not called.
  transition.ClearScreen(nullptr);
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(transition.IsCovered());
}

TEST_F(StateManagerTest, EachQuestionAboutTheFlowAnswersForEveryState) {
  // Columns: menu, matchmaking, not started, ready, lobby, play, placement, spectate,
  // level complete, in game.
  struct Row {
    EnumValue state;
    // The position decides which question a value answers. A row with too few values would still
    // compile, with the rest false.
    std::array<bool, 10> answers;
  };
  // Among the things pinned down here: the level select does not count as being in the menu, the
  // lobby spans the not-started states and Ready, and the tutorial states answer as their ordinary
  // counterparts do.
  const std::vector<Row> rows = {
      {EMenusState::Hub, {true, false, false, false, false, false, false, false, false, false}},
      {EMenusState::Garage, {true, false, false, false, false, false, false, false, false, false}},
      {EMenusState::LevelSelect, {false, false, false, false, false, false, false, false, false, false}},
      {MainState::MatchMaking, {false, true, false, false, false, false, false, false, false, false}},
      {EGameplayState::NotStarted, {false, false, true, false, true, false, false, false, false, true}},
      {EGameplayState::TutorialNotStarted, {false, false, true, false, true, false, false, false, false, true}},
      {EGameplayState::Ready, {false, false, false, true, true, false, false, false, false, true}},
      {EGameplayState::Play, {false, false, false, false, false, true, false, false, false, true}},
      {EGameplayState::TutorialPlay, {false, false, false, false, false, true, false, false, false, true}},
      {EGameplayState::Placement, {false, false, false, false, false, false, true, false, false, true}},
      {EGameplayState::Spectate, {false, false, false, false, false, false, false, true, false, true}},
      {EGameplayState::TutorialSpectate, {false, false, false, false, false, false, false, true, false, true}},
      {EGameplayState::LevelComplete, {false, false, false, false, false, false, false, false, true, true}},
  };
  for (const Row& row : rows) {
    states->ChangeState(row.state);
    // Stops the test if the change did not take, since the answers would then belong to the state
    // before it.
    ASSERT_EQ(states->GetCurrentState(), row.state);
    // Must keep the column order given above, because the arrays are compared position by
    // position.
    const std::array<bool, 10> answers = {states->InMenu(),         states->InMatchmaking(),  states->InNotStartedState(),
                                          states->InReadyState(),   states->InLobby(),        states->InPlayState(),
                                          states->InPlacementState(), states->InSpectateState(),
                                          states->InLevelCompleteState(), states->InGame()};
    EXPECT_EQ(answers, row.answers) << row.state.ToString();
  }
}
