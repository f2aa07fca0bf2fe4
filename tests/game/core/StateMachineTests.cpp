/*
 * Checks the enum-tagged value type and the state machine built on it, using states that write
 * each call into a shared log. Comparing the whole log shows the order of calls, and what was not
 * called, in one step. The final test nests a machine inside a main state and checks what passes
 * through to the sub-state, and how a state without sub-states answers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/core/util/EnumValue.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/MainState.hpp"
#include "game/core/states/MenusSubState.hpp"
#include "game/core/states/StateMachine.hpp"

using namespace SKV;
using SKV::States::IState;
using SKV::States::StateMachine;
using SKV::States::MenusSubState;

namespace {

// Writes "<name>.Enter(<previous>)" and so on into a log.
class RecordingState : public IState {
 public:
  // Keeps a reference to the log, so the log must outlive the state.
  RecordingState(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

  bool throwOnEnter = false;
  bool throwOnExit = false;

  void Enter(EnumValue previous) override {
    m_log.push_back(m_name + ".Enter(" + previous.ToString() + ")");
    // Thrown after the entry is written, so the log shows the call even when it fails.
    if (throwOnEnter) throw std::runtime_error("enter failed");
  }
  void Update() override { m_log.push_back(m_name + ".Update"); }
  void Exit(EnumValue next) override {
    m_log.push_back(m_name + ".Exit(" + next.ToString() + ")");
    if (throwOnExit) throw std::runtime_error("exit failed");
  }
  void ChangeState(EnumValue) override {}
  EnumValue GetSubStateEnum() const override { return {}; }
  IState* GetSubState() const override { return nullptr; }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
};

using Log = std::vector<std::string>;

class StateMachineTest : public ::testing::Test {
 protected:
  StateMachineTest() {
    // The machine is handed plain addresses and does not own the states. In the body of the
    // constructor all members already exist, so both addresses point to finished objects.
    machine.AddState(EMenusState::Hub, &hub);
    machine.AddState(EMenusState::Garage, &garage);
  }
  // Declared ahead of the states because members are built in this order and both states bind a
  // reference to it.
  Log log;
  RecordingState hub{log, "Hub"};
  RecordingState garage{log, "Garage"};
  StateMachine<EMenusState> machine;
};

}  // namespace

TEST(EnumValue, EqualOnlyWhenEnumerationAndNumberAgree) {
  EXPECT_EQ(EnumValue(EMenusState::Hub), EnumValue(EMenusState::Hub));
  EXPECT_NE(EnumValue(EMenusState::Hub), EnumValue(MainState::Menus)) << "both are 1";
  EXPECT_NE(EnumValue(EMenusState::None), EnumValue(EGameplayState::None));
  EXPECT_EQ(EnumValue(), EnumValue()) << "null equals null";
  EXPECT_NE(EnumValue(), EnumValue(MainState::None)) << "null is not the value None";
  EXPECT_EQ(EnumValue(EGameplayState::Play).As<EGameplayState>(), EGameplayState::Play);
  // As gives an empty result when the enumeration differs, even if the number would fit.
  EXPECT_FALSE(EnumValue(EGameplayState::Play).As<EMenusState>());
  EXPECT_EQ(EnumValue(EGameplayState::Play).ToString(), "EGameplayState.Play");
  EXPECT_EQ(EnumValue().ToString(), "null");
}

TEST_F(StateMachineTest, ANewMachineIsAtNoneAndPassesNothingOn) {
  StateMachine<EMenusState> fresh;
  // A state is registered on purpose, so the empty log shows that a machine at None passes nothing
  // on, not that nobody was there to hear it.
  fresh.AddState(EMenusState::Hub, &hub);
  EXPECT_EQ(fresh.CurrentEnum(), EMenusState::None);
  EXPECT_EQ(fresh.GetCurrentState(), nullptr);
  fresh.Update();
  fresh.Enter(EnumValue(MainState::None));
  fresh.Exit(EnumValue(MainState::None));
  EXPECT_TRUE(log.empty());
}

TEST_F(StateMachineTest, ChangesExitTheOldStateThenEnterTheNewOne) {
  machine.ChangeState(EMenusState::Hub);
  EXPECT_EQ(log, (Log{"Hub.Enter(EMenusState.None)"})) << "from None only the new state hears of it";
  machine.ChangeState(EMenusState::Hub);
  EXPECT_EQ(log.size(), 1u) << "the current value is neither left nor re-entered";
  machine.ChangeState(EMenusState::Garage);
  EXPECT_EQ(log, (Log{"Hub.Enter(EMenusState.None)", "Hub.Exit(EMenusState.Garage)", "Garage.Enter(EMenusState.Hub)"}));
  EXPECT_EQ(machine.GetCurrentState(), &garage);
  log.clear();

  // 42 is no defined value, so the request is dropped: Garage hears no exit for it, and the next
  // change still starts from Garage.
  machine.ChangeState(static_cast<EMenusState>(42));
  machine.ChangeState(EMenusState::Unlock);  // defined, but no state object: Garage is left
  EXPECT_EQ(log, (Log{"Garage.Exit(EMenusState.Unlock)"}));
  EXPECT_EQ(machine.CurrentEnum(), EMenusState::Unlock);
  EXPECT_EQ(machine.GetCurrentState(), nullptr);
}

TEST_F(StateMachineTest, SilentChangesCallNothingButCountForTheNextChange) {
  machine.ChangeStateSilently(EMenusState::Garage);
  machine.ChangeStateSilently(static_cast<EMenusState>(42));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(machine.CurrentEnum(), EMenusState::Garage);
  // Garage gets an Exit although it was never entered: a normal change works from the current
  // value, however that value was set.
  machine.ChangeState(EMenusState::Hub);
  EXPECT_EQ(log, (Log{"Garage.Exit(EMenusState.Hub)", "Hub.Enter(EMenusState.Garage)"}));
}

TEST_F(StateMachineTest, RegistrationReplacesAndIgnoresUndefinedValues) {
  RecordingState other(log, "Other");
  machine.AddState(EMenusState::Hub, &other);
  // 9 is undefined and the entry is dropped. The hub object passed here stays out of the log.
  machine.AddState(static_cast<EMenusState>(9), &hub);
  machine.ChangeState(EMenusState::Hub);
  EXPECT_EQ(log, (Log{"Other.Enter(EMenusState.None)"}));
}

// Shows where in a change the value moves: after the old state's Exit and before the new state's
// Enter. An exception from either one leaves the machine on that side of the move.
TEST_F(StateMachineTest, AThrowingExitKeepsTheOldValueAThrowingEnterKeepsTheNew) {
  machine.ChangeState(EMenusState::Hub);
  hub.throwOnExit = true;
  EXPECT_THROW(machine.ChangeState(EMenusState::Garage), std::runtime_error);
  EXPECT_EQ(machine.CurrentEnum(), EMenusState::Hub);
  hub.throwOnExit = false;
  garage.throwOnEnter = true;
  // The failed attempt left the machine at Hub, so this one calls Hub's Exit again, this time
  // without a throw.
  EXPECT_THROW(machine.ChangeState(EMenusState::Garage), std::runtime_error);
  EXPECT_EQ(machine.CurrentEnum(), EMenusState::Garage);
}

namespace {

class MenusLikeState : public SKV::States::MainState<EMenusState> {
 public:
  // The enumeration needs its namespace here, since inside the class the plain name MainState
  // means the base class template.
  MenusLikeState(StateMachine<SKV::MainState>& parent, RecordingState& hub) : MainState(parent) {
    _subStateMachine = std::make_unique<StateMachine<EMenusState>>();
    _subStateMachine->AddState(EMenusState::Hub, &hub);
  }
};

class LeafState : public MenusSubState<ENone> {
 public:
  explicit LeafState(StateMachine<EMenusState>& parent) : MenusSubState(parent) {}
};

}  // namespace

TEST(State, PassesCallsToItsSubMachineAndReportsItsValue) {
  Log log;
  RecordingState hub(log, "Hub");
  StateMachine<MainState> top;
  MenusLikeState menus(top, hub);

  EXPECT_EQ(menus.GetSubStateEnum(), EnumValue(EMenusState::None)) << "a sub-machine at None gives None, not null";
  EXPECT_EQ(menus.GetSubState(), nullptr);
  menus.ChangeState(EnumValue(EGameplayState::Play));  // another enumeration: ignored
  menus.ChangeState(EnumValue(EMenusState::Hub));
  menus.Update();
  menus.Exit(EnumValue(MainState::Gameplay));
  EXPECT_EQ(log, (Log{"Hub.Enter(EMenusState.None)", "Hub.Update", "Hub.Exit(MainState.Gameplay)"}));
  // Exit was passed on to Hub but did not reset the sub-machine, which still has Hub as its
  // current state.
  EXPECT_EQ(menus.GetSubState(), &hub);

  StateMachine<EMenusState> menusMachine;
  LeafState leaf(menusMachine);
  EXPECT_FALSE(leaf.GetSubStateEnum().HasValue()) << "without sub-states: null";
  EXPECT_EQ(leaf.GetSubState(), nullptr);
  // There is no sub-machine to pass these calls to. The test passes if they return without an
  // error.
  leaf.Enter(EnumValue(EMenusState::None));
  leaf.Update();
  leaf.ChangeState(EnumValue(ENone::None));
}
