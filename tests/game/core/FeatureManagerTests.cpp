/*
 * Checks how FeatureManager reports enrichments to the tier: when a report starts, which answers
 * end it, and how it retries, times out and is cancelled. Each test starts a report through a game
 * event, answers the fake tier by request index, and pumps frames and fake time until the report's
 * task completes. Time comes from a manual timer service, so waits of many seconds cost no real
 * time. A report must be fetched while it still runs, because ended ones leave
 * RunningEnrichmentOperations().
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "GameCoreFixture.hpp"
#include "game/core/services/FeatureManager.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "platform/tasks/TimerService.hpp"

using namespace SKV;
using namespace SKV::Managers;
using namespace GameCoreTests;
using namespace std::chrono_literals;
using TierRecords::AddEnrichmentError;
using Tiers::TierEnrichmentType;

namespace {

class FeatureManagerTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    // Registered before Boot(), which builds the managers. The root owns the manager, so only a
    // raw pointer is kept, and it is null until Boot() has run this factory.
    GameSystemFactory::Register("FriendManager", [this] {
      auto made = std::make_unique<FakeFriendManager>();
      friends = made.get();
      return made;
    });
    Platform::GameObject& partyObject = Platform::GameObject::Create("PartySystem");
    party = &partyObject.AddComponent<FakePartySystem>();
    // The party holds the local user and "buddy". Together with the friend list below, this meets
    // the condition for a play-with-friend report, which then starts on entering Play.
    party->members = {{{"user-1"}}, {{"buddy"}}};
    Boot();
    features = GameManager::Get<FeatureManager>();
    friends->friends = {"buddy"};
    SignIn("user-1");
  }

  // Reports still ending finish their last posted steps before the engine goes.
  void TearDown() override {
    // Must run while the engine and the timers still exist, so it belongs here and not in a
    // destructor.
    PumpUntil([&] { return features->RunningEnrichmentOperations().empty(); });
    Tick(3);
  }

  // Frames and fake time pass until `done` holds.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds step = 100ms, int maxSteps = 3000) {
    for (int i = 0; i < maxSteps; ++i) {
      if (done()) return true;
      Tick();
      if (done()) return true;
      timers.Advance(step);
    }
    return done();
  }

  // The report that starts when the race starts.
  std::shared_ptr<AddEnrichmentOperationCancellable> StartRace() {
    states->ChangeState(EGameplayState::Play);
    EXPECT_EQ(features->RunningEnrichmentOperations().size(), 1u);
    return features->RunningEnrichmentOperations().empty() ? nullptr : features->RunningEnrichmentOperations()[0];
  }

  bool Ended(const std::shared_ptr<AddEnrichmentOperationCancellable>& report) { return report->GetTask().IsCompleted(); }

  // Declared before the scope that refers to it, so it is built first and destroyed last.
  Quillarc::Framework::ManualTimerService timers;
  Quillarc::Framework::TimerServiceScope timerScope{timers};
  FakeFriendManager* friends = nullptr;
  FakePartySystem* party = nullptr;
  FeatureManager* features = nullptr;
};

}  // namespace

TEST_F(FeatureManagerTest, AnAnswerWithoutErrorCompletesTheReport) {
  auto report = StartRace();
  ASSERT_TRUE(report);
  ASSERT_EQ(tiers->requests.size(), 1u);
  EXPECT_EQ(tiers->requests[0].enrichment, TierEnrichmentType::PlayWithFriend);
  EXPECT_FALSE(features->TryAddPlayWithFriendEnrichment()) << "one report of a task at a time";

  tiers->Answer(0, AddEnrichmentError::None);
  ASSERT_TRUE(PumpUntil([&] { return Ended(report); }));
  EXPECT_TRUE(report->Result()->IsSuccess());
  EXPECT_TRUE(PumpUntil([&] { return features->RunningEnrichmentOperations().empty(); })) << "an ended report is forgotten";
}

// The predicate answers each request as it appears. The counter is needed because the fake keeps
// old requests: without it, every pass would answer request 0 again. The waits add up to at least
// 6.1 s, and the check is a lower bound because time moves in 100 ms steps.
TEST_F(FeatureManagerTest, ARetriedErrorRunsFiveAttemptsAndKeepsItsOwnErrorCode) {
  auto report = StartRace();
  ASSERT_TRUE(report);
  std::size_t answered = 0;
  ASSERT_TRUE(PumpUntil([&] {
    while (answered < tiers->requests.size()) tiers->Answer(answered++, AddEnrichmentError::Conflict, "already there");
    return Ended(report);
  }));
  EXPECT_EQ(tiers->requests.size(), 5u);
  ASSERT_FALSE(report->Result()->IsSuccess());
  EXPECT_EQ(report->Result()->Error(), AddEnrichmentError::Conflict) << "the tier's own error, not Network";
  EXPECT_GE(timers.Now(), 500ms + 800ms + 1600ms + 3200ms) << "four waits of the back-off, with at most 20 % off";
}

// The counterpart of the Conflict case: one request, no wait, and the message of the answer is
// kept.
TEST_F(FeatureManagerTest, AnErrorThatCannotBeHelpedEndsAtOnceWithTheAnswersMessage) {
  auto report = StartRace();
  ASSERT_TRUE(report);
  tiers->Answer(0, AddEnrichmentError::NotFound, "no such enrichment on this tier");
  ASSERT_TRUE(PumpUntil([&] { return Ended(report); }));
  EXPECT_EQ(tiers->requests.size(), 1u) << "no retry";
  EXPECT_EQ(report->Result()->Error(), AddEnrichmentError::NotFound);
  EXPECT_EQ(report->Result()->ErrorMessage(), "no such enrichment on this tier");
}

// With all five attempts failing, the result carries the error and message of the tier's answer,
// not a general failure.
TEST_F(FeatureManagerTest, ServerTroubleOnTheLastAttemptEndsTheRun) {
  auto report = StartRace();
  ASSERT_TRUE(report);
  std::size_t answered = 0;
  ASSERT_TRUE(PumpUntil([&] {
    while (answered < tiers->requests.size()) tiers->Answer(answered++, AddEnrichmentError::Server, "busy");
    return Ended(report);
  }));
  EXPECT_EQ(tiers->requests.size(), 5u);
  EXPECT_EQ(report->Result()->Error(), AddEnrichmentError::Server);
  EXPECT_EQ(report->Result()->ErrorMessage(), "busy");
}

TEST_F(FeatureManagerTest, AnUnansweredAttemptIsRetriedAfterThirtySecondsAndALateAnswerIsDropped) {
  auto report = StartRace();
  ASSERT_TRUE(report);
  // Steps of 1 s reach the limit in 30 passes. The pump stops right there, before the back-off has
  // run out and a second request exists.
  ASSERT_TRUE(PumpUntil([&] { return timers.Now() >= 30s; }, 1s));
  tiers->Answer(0, AddEnrichmentError::None);  // late: no attempt waits during the back-off
  Tick();
  EXPECT_FALSE(Ended(report));
  ASSERT_TRUE(PumpUntil([&] { return tiers->requests.size() == 2; }));
  EXPECT_FALSE(Ended(report));
  tiers->Answer(1, AddEnrichmentError::None);
  ASSERT_TRUE(PumpUntil([&] { return Ended(report); }));
  EXPECT_TRUE(report->Result()->IsSuccess());
}

// Answers are not tied to their attempt: one sent with the first request's context completes the
// report while the second attempt waits. Compare the test above, where the same answer arrives
// between attempts and is dropped.
TEST_F(FeatureManagerTest, ALaterAttemptIsCompletedByAnAnswerThatArrivesWhileItWaits) {
  auto report = StartRace();
  ASSERT_TRUE(report);
  ASSERT_TRUE(PumpUntil([&] { return tiers->requests.size() == 2; }, 1s));  // the first attempt timed out
  tiers->Answer(0, AddEnrichmentError::None);  // the first request's answer, now
  ASSERT_TRUE(PumpUntil([&] { return Ended(report); }));
  EXPECT_TRUE(report->Result()->IsSuccess());
}

// Cancelling takes the report off the running list at once, but its task completes only after
// further frames, hence the pump before the result is read.
TEST_F(FeatureManagerTest, LeavingTheRaceCancelsThePlayWithFriendReport) {
  auto report = StartRace();
  ASSERT_TRUE(report);
  states->ChangeState(EGameplayState::LevelComplete);
  EXPECT_TRUE(features->RunningEnrichmentOperations().empty());
  ASSERT_TRUE(PumpUntil([&] { return Ended(report); }));
  EXPECT_EQ(report->Result()->Error(), AddEnrichmentError::Cancelled);
  EXPECT_EQ(report->Result()->ErrorMessage(), "Operation cancelled");
  tiers->Answer(0, AddEnrichmentError::None);  // nothing waits for it any more
  Tick();
}

TEST_F(FeatureManagerTest, NoReportWithoutAFriendInThePartyOrWhenTheTierHoldsItDone) {
  friends->friends.clear();
  states->ChangeState(EGameplayState::Play);
  EXPECT_TRUE(features->RunningEnrichmentOperations().empty());
  // Restored so that the refusal below can come only from the tier info, not from a missing
  // friend.
  friends->friends = {"buddy"};

  TierRecords::TierInfo info;
  info.Enrichments = {{TierEnrichmentType::PlayWithFriend, true, false, nullptr}};
  // Nothing in the test asked for tier info; the game did so itself by this point, and
  // AnswerInfo(0) relies on that request.
  ASSERT_FALSE(tiers->infoRequests.empty());
  tiers->AnswerInfo(0, info);
  EXPECT_FALSE(features->TryAddPlayWithFriendEnrichment()) << "already completed";

  tiers->SetStatus(Quillarc::Framework::Systems::SystemStatus::Unavailable);
  EXPECT_FALSE(features->TryAddSignInDiscordEnrichment());
  EXPECT_TRUE(tiers->requests.empty());
}

TEST_F(FeatureManagerTest, TheChatSignInIsReportedWhenTheLinkCompletesOrTheTierComesBack) {
  tiers->SetStatus(Quillarc::Framework::Systems::SystemStatus::Unavailable);
  linking->Link();
  EXPECT_TRUE(tiers->requests.empty()) << "the tier is not there yet";
  tiers->SetStatus(Quillarc::Framework::Systems::SystemStatus::Available);
  ASSERT_EQ(tiers->requests.size(), 1u);
  EXPECT_EQ(tiers->requests[0].enrichment, TierEnrichmentType::SignInDiscord);

  TierRecords::TierInfo done;
  done.Enrichments = {{TierEnrichmentType::SignInDiscord, true, false, nullptr}};
  // Set before the answer, so the tier already holds the enrichment as done when the report ends.
  // The last check depends on this.
  tiers->cached = std::make_shared<TierRecords::TierInfo>(done);
  // Fetched before answering, since the ended report would no longer be in the list.
  auto report = features->RunningEnrichmentOperations()[0];
  tiers->Answer(0, AddEnrichmentError::None);
  ASSERT_TRUE(PumpUntil([&] { return Ended(report); }));
  EXPECT_FALSE(features->TryAddSignInDiscordEnrichment()) << "the tier now holds it as done";
}

TEST_F(FeatureManagerTest, ATierRefusalIsRetriedAndAMissingTierEndsAsNetwork) {
  // Refused calls are not recorded, so there is no request to answer. The run uses up its attempts
  // on refusals alone and falls back to Network.
  tiers->refuse = true;
  auto report = StartRace();
  ASSERT_TRUE(report);
  ASSERT_TRUE(PumpUntil([&] { return Ended(report); }));
  EXPECT_EQ(report->Result()->Error(), AddEnrichmentError::Network) << "no answer ever came: nothing better to say";
}
