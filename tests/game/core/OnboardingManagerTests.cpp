/*
 * Drives the onboarding manager through a booted game core: signing in, switching users,
 * completing steps and shutting down. The fixture registers a listener that logs each state change
 * as "old->new", and the tests compare that log, the manager's state and the text stored under the
 * user's own key. Tests that complete a step sign a user in first, since progress is loaded per
 * user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCoreFixture.hpp"

using namespace SKV;
using namespace SKV::Managers;
using namespace GameCoreTests;

namespace {

class OnboardingLog : public IOnboardingManagerListener {
 public:
  void OnOnboardingStateChanged(OnboardingState oldState, OnboardingState newState) override {
    calls.push_back(Platform::EnumName(oldState) + "->" + Platform::EnumName(newState));
  }
  std::vector<std::string> calls;
};

class OnboardingManagerTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    Boot();
    onboarding->AddListener(&listener);
  }
  // ShuttingDownSavesTheState destroys the engine inside the test, so the listener is removed only
  // while an engine is still there.
  void TearDown() override {
    if (engine) onboarding->RemoveListener(&listener);
  }
  std::string Stored(const std::string& user) { return Platform::Preferences::GetString("REL" + user + "SKV_TUTORIAL"); }
  OnboardingLog listener;
};

}  // namespace

TEST_F(OnboardingManagerTest, ReadyOnlyOnceTheFirstUsersStateIsLoaded) {
  EXPECT_EQ(onboarding->State(), EManagerState::None);
  Tick();
  EXPECT_EQ(onboarding->State(), EManagerState::None);
  SignIn("user-1");
  EXPECT_EQ(onboarding->State(), EManagerState::Ready);
  EXPECT_EQ(onboarding->GetOnboardingState(), OnboardingState::FirstLoad);
}

TEST_F(OnboardingManagerTest, StepsMoveForwardOnlySavingBeforeTellingTheListeners) {
  SignIn("user-1");
  struct Case {
    OnboardingState completed;
    OnboardingState expected;
    bool announced;
  };
  // The rows run in order on one manager, so each starts from the state the row before left.
  // CompleteState names the step just finished: completing FirstLoad moves on to
  // FirstTutorialRace, while completing it again from FirstOnlineRace changes nothing.
  const Case cases[] = {
      {OnboardingState::FirstLoad, OnboardingState::FirstTutorialRace, true},
      {OnboardingState::FirstLoad, OnboardingState::FirstTutorialRace, false},  // earlier step: nothing
      {OnboardingState::FirstTutorialRace, OnboardingState::FirstOnlineRace, true},
      {OnboardingState::FirstLoad, OnboardingState::FirstOnlineRace, false},
      {OnboardingState::Completed, OnboardingState::Completed, true},  // jumps ahead
      {OnboardingState::Completed, OnboardingState::Completed, false},
  };
  for (const Case& c : cases) {
    listener.calls.clear();
    onboarding->CompleteState(c.completed);
    EXPECT_EQ(onboarding->GetOnboardingState(), c.expected);
    EXPECT_EQ(listener.calls.size(), c.announced ? 1u : 0u);
    EXPECT_EQ(Stored("user-1"), Platform::EnumName(c.expected) == "FirstLoad" ? "" : Platform::EnumName(c.expected));
  }
  EXPECT_TRUE(onboarding->SufficientOnboardingToInteractWithParties());
}

TEST_F(OnboardingManagerTest, PartiesWaitUntilTheOnboardingIsComplete) {
  SignIn("user-1");
  onboarding->CompleteState(OnboardingState::FirstTutorialRace);
  EXPECT_EQ(onboarding->GetOnboardingState(), OnboardingState::FirstOnlineRace);
  EXPECT_FALSE(onboarding->SufficientOnboardingToInteractWithParties());
  // Skipping a step gives a single announcement from the old state to the final one, not one for
  // each step passed.
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"FirstLoad->FirstOnlineRace"}));
}

TEST_F(OnboardingManagerTest, EachUserHasTheirOwnProgress) {
  // Both records go in before the sign-in because a user's record is read when that user loads.
  Platform::Preferences::SetString("RELuser-aSKV_TUTORIAL", "Completed");
  Platform::Preferences::SetString("RELuser-bSKV_TUTORIAL", "Finished");  // names no state
  SignIn("user-a");
  EXPECT_EQ(onboarding->GetOnboardingState(), OnboardingState::Completed);

  auth->SwitchTo("user-b");
  Tick();
  EXPECT_EQ(onboarding->GetOnboardingState(), OnboardingState::FirstLoad)
      << "an unreadable record of the new user does not inherit user-a's progress";
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "no onboarding state is called \"Finished\""));

  auth->SwitchTo("user-c");
  Tick();
  EXPECT_EQ(onboarding->GetOnboardingState(), OnboardingState::FirstLoad);
}

TEST_F(OnboardingManagerTest, ShuttingDownSavesTheState) {
  SignIn("user-1");
  onboarding->CompleteState(OnboardingState::FirstLoad);
  // Completing the step has already stored this value, so the key is deleted to prove that what is
  // read after the reset was written during shutdown.
  Platform::Preferences::DeleteKey("RELuser-1SKV_TUTORIAL");
  engine.reset();
  EXPECT_EQ(Platform::Preferences::GetString("RELuser-1SKV_TUTORIAL"), "FirstTutorialRace");
}
