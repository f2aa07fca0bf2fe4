/*
 * Runs the splash's two retrying controllers, automatic sign-in and version check, against
 * scripted systems and simulated time. Both make up to five attempts one second apart, give an
 * unanswered attempt 20 seconds, and report through the callbacks given at construction. The
 * fixture counts those callbacks, while the tests script the answers first, start the controller
 * and then advance the clock with Run. Call counts on the fake systems show how many attempts
 * really reached them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "quillarc/root/splash/SplashAutoSignInController.hpp"
#include "quillarc/root/splash/SplashVersionCheckController.hpp"
#include "quillarc/root/splash/SplashTestSupport.hpp"

using namespace Quillarc;
using RootTests::Answer;
using RootTests::AuthenticationError;
using Framework::Systems::GameVersion::GameVersionState;

namespace {

class SplashControllers : public RootTests::SplashWorld {
 protected:
  SplashControllers() {
    Boot();
    // Lowers the threshold so that debug messages are logged as well; the tests count log lines
    // through Logged.
    Framework::Log::SetThreshold(Framework::LogLevel::Debug);
    Run(0.1f);  // the identity service and the vendor id answer: the root is ready
    owner = &Platform::GameObject::Create("Splash");
  }
  // The callbacks write into the fixture, so a controller must not outlive the test body that
  // holds it. Both kinds of controller share the failures counter.
  std::unique_ptr<SplashAutoSignInController> SignIn() {
    return std::make_unique<SplashAutoSignInController>(
        owner, [this] { ++successes; }, [this] { ++failures; });
  }
  std::unique_ptr<SplashVersionCheckController> VersionCheck() {
    return std::make_unique<SplashVersionCheckController>(
        owner, [this](GameVersionState state) { states.push_back(state); }, [this] { ++failures; });
  }

  Platform::GameObject* owner = nullptr;
  int successes = 0;
  int failures = 0;
  std::vector<GameVersionState> states;
};

}  // namespace

TEST_F(SplashControllers, MissingArgumentsAreNamed) {
  auto noop = [] {};
  // Caught by hand because EXPECT_THROW checks the type alone, and here the reported parameter
  // name matters.
  try {
    SplashAutoSignInController(nullptr, noop, noop);
    FAIL();
  } catch (const Framework::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "logContext");
  }
  EXPECT_THROW(SplashAutoSignInController(owner, nullptr, noop), Framework::ArgumentNullException);
  EXPECT_THROW(SplashVersionCheckController(owner, [](GameVersionState) {}, nullptr), Framework::ArgumentNullException);
}

TEST_F(SplashControllers, OfflineEveryTimeGivesFiveNumberedWarningsASecondApartThenOneFailure) {
  ASSERT_TRUE(root->IsInit());
  monitor->status = Framework::NetworkConnectivityStatus::Offline;
  auto controller = SignIn();
  ASSERT_TRUE(controller->TryStart());
  // Attempts fall at about 0, 1, 2 and 3 s, so four have been made by 3.5 s and the fifth is due
  // at 4 s.
  Run(3.5f);
  EXPECT_EQ(Logged("Auto sign-in attempt 4/5 skipped while offline."), 1u);
  EXPECT_EQ(Logged("Auto sign-in attempt 5/5 skipped while offline."), 0u) << "one second between attempts";
  Run(2.0f);
  for (int attempt = 1; attempt <= 5; ++attempt)
    EXPECT_EQ(Logged("Auto sign-in attempt " + std::to_string(attempt) + "/5 skipped while offline."), 1u);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(Logged("Auto sign-in retry sequence failed: Auto sign-in failed while internet remained offline."), 1u);
  // An offline attempt still uses up one of the five, but does not reach the authentication
  // system.
  EXPECT_EQ(auth->startOrResumeCalls, 0);
}

TEST_F(SplashControllers, ASuccessOnTheThirdAttemptReportsOnce) {
  // Each outer entry scripts one sign-in call, and its inner list holds the answers to that call.
  // The empty answer in the third entry means success.
  auth->signIns = {{{AuthenticationError::Network, "no route"}}, {{AuthenticationError::Server, ""}}, {{}}};
  auto controller = SignIn();
  ASSERT_TRUE(controller->TryStart());
  EXPECT_TRUE(controller->TryStart()) << "a second start changes nothing";
  Run(4.0f);
  EXPECT_EQ(auth->startOrResumeCalls, 3);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Logged("Auto sign-in successful"), 1u);
}

TEST_F(SplashControllers, TheLastAttemptsMessageEndsTheRun) {
  // Four Server errors followed by RateLimited show which error the final message names. As the
  // answer has no text of its own, the error's name is used.
  auth->signIns = {{{AuthenticationError::Server, ""}}, {{AuthenticationError::Server, ""}}, {{AuthenticationError::Server, ""}},
                   {{AuthenticationError::Server, ""}}, {{AuthenticationError::RateLimited, ""}}};
  auto controller = SignIn();
  controller->TryStart();
  Run(6.0f);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(Logged("Auto sign-in retry sequence failed: Auto sign-in failed with RateLimited."), 1u);
}

TEST_F(SplashControllers, AnAccountTheSystemDropsIsFollowedByItsNextSignIn) {
  // NotFound first, then the guest the system makes by itself, with the same context.
  auth->signIns = {{{AuthenticationError::NotFound, "User was not found"}, {}}};
  auto controller = SignIn();
  controller->TryStart();
  Run(0.5f);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(auth->startOrResumeCalls, 1) << "the NotFound did not end the attempt";
}

TEST_F(SplashControllers, AnAnswerThatNeverComesEndsTheAttemptAfterItsTimeOut) {
  // The system reports the device refused but never follows it up.
  auth->signIns = {{{AuthenticationError::DeviceLimitReached, ""}}};
  auto controller = SignIn();
  controller->TryStart();
  // One second short of the 20 s limit, so the attempt must still be waiting.
  Run(19.0f);
  EXPECT_EQ(auth->startOrResumeCalls, 1) << "waiting for the follow-up";
  // This makes 21.5 s in total: 20 s for the time-out, 1 s between attempts, and half a second for
  // the second attempt to be answered.
  Run(2.5f);
  EXPECT_EQ(auth->startOrResumeCalls, 2) << "the first attempt gave up after 20 s and a second started";
  EXPECT_EQ(successes, 1) << "the second attempt's answer succeeds";
}

TEST_F(SplashControllers, AnswersForAnotherCallerAreIgnored) {
  // The true holds the answer back until CompleteSignInFor is called, which keeps the attempt
  // waiting.
  auth->signIns = {{{AuthenticationError::None, "", true}}};
  auto controller = SignIn();
  controller->TryStart();
  Run(0.1f);
  // The address of a local serves as a context the controller never passed in, so the answer
  // cannot match its own.
  int stranger = 0;
  auth->CompleteSignInFor(&stranger);
  Run(0.5f);
  EXPECT_EQ(successes, 0);
  controller->Reset();
  Run(0.1f);  // the cancelled attempt ends
}

TEST_F(SplashControllers, AResetWhileAnAttemptWaitsReportsNothing) {
  auth->signIns = {{{AuthenticationError::None, "", true}}};
  auto controller = SignIn();
  controller->TryStart();
  Run(0.5f);
  controller->Reset();
  // Longer than the 20 s time-out plus the 1 s wait, so an attempt that survived the reset would
  // show up as a second call.
  Run(30.0f);
  EXPECT_EQ(successes + failures, 0);
  EXPECT_EQ(auth->startOrResumeCalls, 1);
  controller.reset();  // released with nothing running
  Run(1.0f);
}

TEST_F(SplashControllers, ReleasingTheControllerMidAttemptIsSafe) {
  auth->signIns = {{{AuthenticationError::None, "", true}}};
  auto controller = SignIn();
  controller->TryStart();
  Run(0.5f);
  controller.reset();
  // Runs past the moment the attempt would have timed out, when a leftover step could still have
  // called back.
  Run(25.0f);
  EXPECT_EQ(successes + failures, 0);
}

TEST_F(SplashControllers, WithoutItsSystemAControllerDoesNotStart) {
  // The old engine goes first; a plain assignment would build the new one while the old one still
  // existed. The empty catalogue then leaves the controllers without the systems they need.
  engine.reset();
  engine = std::make_unique<Platform::Engine>();
  engine->Boot();
  Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(ServiceCatalogue{});
  Platform::GameObject& bare = Platform::GameObject::Create("Splash");
  SplashAutoSignInController signIn(&bare, [] {}, [] {});
  SplashVersionCheckController check(&bare, [](GameVersionState) {}, [] {});
  EXPECT_FALSE(signIn.TryStart());
  EXPECT_FALSE(check.TryStart());
}

// --- version check ----------------------------------------------------------------------------

TEST_F(SplashControllers, AStateTheCheckerAlreadyKnowsAnswersWithoutARequest) {
  // Set before the start, so the controller finds a settled state and has no reason to ask.
  versions->state = GameVersionState::RecommendedUpdate;
  auto controller = VersionCheck();
  controller->TryStart();
  Run(0.2f);
  EXPECT_EQ(states, (std::vector<GameVersionState>{GameVersionState::RecommendedUpdate}));
  EXPECT_EQ(versions->checks, 0);
  EXPECT_EQ(Logged("Game version resolved: RecommendedUpdate"), 1u);
}

TEST_F(SplashControllers, ACheckThatNeverReportsTimesOutFiveTimesThenFails) {
  versions->silent = true;
  auto controller = VersionCheck();
  controller->TryStart();
  Run(100.0f);
  EXPECT_EQ(failures, 0) << "five 20 s attempts and four 1 s waits take about 104 s";
  Run(6.0f);
  EXPECT_EQ(failures, 1);
  // Every timed-out attempt made a request of its own.
  EXPECT_EQ(versions->checks, 5);
  EXPECT_EQ(Logged("Version check retry sequence failed: Game version check did not complete in 20 seconds."), 1u);
}

TEST_F(SplashControllers, AStateLearntDuringATimeOutCompletesTheRun) {
  versions->silent = true;
  auto controller = VersionCheck();
  controller->TryStart();
  Run(5.0f);
  // The state changes without any report. The controller looks at it again when the attempt times
  // out at 20 s, within the 21 s run here, so one request is enough.
  versions->state = GameVersionState::UpToDate;
  Run(16.0f);
  EXPECT_EQ(states, (std::vector<GameVersionState>{GameVersionState::UpToDate}));
  EXPECT_EQ(versions->checks, 1);
}

TEST_F(SplashControllers, AFailedCheckIsRetriedAndItsStateDeliveredAsItCame) {
  // Unchecked counts as a failed attempt and is not delivered. ForceUpdateRequired is a valid
  // result: it goes to the state callback, not to the failure one.
  versions->answers = {GameVersionState::Unchecked, GameVersionState::ForceUpdateRequired};
  auto controller = VersionCheck();
  controller->TryStart();
  Run(2.5f);
  EXPECT_EQ(versions->checks, 2);
  EXPECT_EQ(states, (std::vector<GameVersionState>{GameVersionState::ForceUpdateRequired}));
}
