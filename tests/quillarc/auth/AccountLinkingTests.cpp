/*
 * Runs an AccountLinkingSystem between a scripted linking service and a scripted tier system, and
 * checks when it links, unlinks and reports a link. Link requests go to the service and their
 * outcome reaches the recorder as an event; once an account is signed in and linked, the system
 * calls AddEnrichment and waits for an answer that carries its own context back. Tests give that
 * answer by hand, and Settle moves simulated time so that waits and posted work can run.
 * StartLinking creates the system, so whatever it should find at its start is set up before that
 * call.
 */
#include "quillarc/auth/BackendAuthenticationFixture.hpp"
#include "quillarc/auth/ScriptedServices.hpp"
#include "quillarc/auth/linking/AccountLinkingSystem.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"

namespace QuillarcTests {
namespace {

using std::chrono::milliseconds;
using namespace Quillarc::Framework::Systems::AccountLinking;
namespace Linking = Quillarc::Framework::Services::AccountLinking;
namespace Tiers = Quillarc::Framework::Systems::Tiers;
using Quillarc::Framework::Services::Tiers::AddEnrichmentError;
using Quillarc::Framework::Systems::SystemStatus;
using Strings = std::vector<std::string>;

// Ends with the error given at construction or, without one, as a success. The outcome is fixed
// when LinkAsync makes the operation, so changing the service's failure afterwards does not alter
// it.
class FakeLinkOperation final : public Linking::LinkAccountOperation {
 public:
  explicit FakeLinkOperation(std::optional<AccountLinkingError> failure) : m_failure(failure) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr) override {
    return std::make_shared<const ResultType>(AccountLinkingError::Exception, std::optional<std::string>("thrown"));
  }
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override {
    if (m_failure) co_return std::make_shared<const ResultType>(*m_failure, std::optional<std::string>("refused"));
    co_return std::make_shared<const ResultType>();
  }

 private:
  std::optional<AccountLinkingError> m_failure;
};

class FakeUnlinkOperation final : public Linking::UnlinkAccountOperation {
 protected:
  ResultPtr CreateResultOnException(std::exception_ptr) override { return nullptr; }
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override { co_return std::make_shared<const ResultType>(); }
};

class FakeLinkingService final : public FakeServiceBase,
                                 public Quillarc::Framework::Services::ServiceWithListenerBase<
                                     Linking::IAccountLinkingServiceListener>,
                                 public Linking::IAccountLinkingService {
 public:
  std::string Name() const override { return "FakeLinking"; }
  Quillarc::Framework::Services::ServiceType Type() const override {
    return Quillarc::Framework::Services::ServiceType::AccountLinking;
  }
  AccountLinkType GetAccountLinkType() const override { return AccountLinkType::Discord; }
  bool IsLinked() const override { return linked; }
  std::optional<std::string> GetLinkedAccountName() const override {
    return linked ? std::optional<std::string>("racer#1") : std::nullopt;
  }
  std::shared_ptr<Linking::LinkAccountOperation> LinkAsync() override {
    calls.push_back("Link");
    // The state changes as soon as the operation is created, not when it runs, so IsLinked already
    // answers true while the caller still waits for the result. With a failure set, it stays as it
    // was.
    if (!failure) linked = true;
    return std::make_shared<FakeLinkOperation>(failure);
  }
  std::shared_ptr<Linking::UnlinkAccountOperation> UnlinkAsync() override {
    calls.push_back("Unlink");
    linked = false;
    return std::make_shared<FakeUnlinkOperation>();
  }
  // What the chat-and-voice service does when the player unlinks elsewhere.
  void UnlinkedElsewhere() {
    // Cleared before the dispatch, so a listener that asks IsLinked during the callback gets the
    // new state.
    linked = false;
    Listeners().Dispatch<&Linking::IAccountLinkingServiceListener::OnUnlinked>(AccountLinkType::Discord);
  }

  bool linked = false;
  std::optional<AccountLinkingError> failure;
};

class FakeTierSystem final : public Quillarc::Framework::Systems::SystemWithListenerBase<Tiers::ITierSystemListener>,
                             public Tiers::ITierSystem {
 public:
  std::string Name() const override { return "TierSystem"; }
  Quillarc::Framework::Systems::SystemType Type() const override {
    return Quillarc::Framework::Systems::SystemType::Tier;
  }
  SystemStatus Status() const override { return status; }
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&,
                  Quillarc::Framework::Systems::SystemRegistry&) override {
    return true;
  }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  std::shared_ptr<const Quillarc::Framework::Services::Tiers::TierInfo> GetLocalUserCachedTierInfo() const override {
    return nullptr;
  }
  bool AddEnrichment(Tiers::TierEnrichmentType enrichment, std::any context) override {
    // A request is recorded even if accepting then refuses it, so the size of requests is the
    // number of attempts. No result is sent from here: returning true only takes the request, and
    // the outcome comes later through Answer.
    requests.push_back(context);
    return accepting;
  }
  bool ClaimEnrichmentReward(Tiers::TierEnrichmentType, std::any) override { return false; }
  bool GetTierInfo(std::optional<std::string>, std::any) override { return false; }

  // Goes to all listeners; the context is what tells a listener whether its own request has ended.
  // It is taken by value, so a listener that makes a new request during the dispatch can grow
  // requests without disturbing it.
  void Answer(AddEnrichmentError error, std::any context) {
    Listeners().Dispatch<&Tiers::ITierSystemListener::OnAddEnrichmentComplete>(
        error, std::optional<std::string>(), std::shared_ptr<const Quillarc::Framework::Services::Tiers::AddedEnrichmentResponse>(),
        context);
  }
  // Needs at least one recorded request, because back() on an empty vector is undefined. Tests
  // call Settle first so that the request has arrived.
  void AnswerLast(AddEnrichmentError error) { Answer(error, requests.back()); }

  SystemStatus status = SystemStatus::Available;
  bool accepting = true;
  std::vector<std::any> requests;
};

// Turns each callback into one line of text, so a single comparison checks the kind, order and
// number of events. A failure reads as kind, error name and message, as in "link failed
// AlreadyLinked Account is already linked".
class Recorder final : public IAccountLinkingSystemListener {
 public:
  void OnLinked(AccountLinkType) override { events.push_back("linked"); }
  void OnLinkingFailed(AccountLinkType, AccountLinkingError error, std::optional<std::string> message) override {
    events.push_back("link failed " + Platform::EnumName(error) + " " + message.value_or(""));
  }
  void OnUnlinked(AccountLinkType) override { events.push_back("unlinked"); }
  void OnUnlinkingFailed(AccountLinkType, AccountLinkingError error, std::optional<std::string> message) override {
    events.push_back("unlink failed " + Platform::EnumName(error) + " " + message.value_or(""));
  }
  Strings events;
};

class AccountLinking : public BackendAuthenticationTest {
 protected:
  void SetUp() override {
    Start();
    systems.RegisterSystem(system);
    systems.RegisterSystem(tiers);
    discord = std::make_shared<FakeProvider>("Discord");
    discord->Add(linkingService);
    providers.RegisterProvider(discord);
    Store("racer-account-a1");
    Store("racer-account-a2");
  }
  void TearDown() override {
    // The pointer is null until StartLinking has run. The listener is a fixture member and is
    // removed before the shutdown; the pump after it gives work that is still waiting 20 steps of
    // 100 ms to end.
    if (linking) {
      linking->RemoveListener(&events);
      linking->Shutdown();
    }
    PumpAdvancing([] { return false; }, milliseconds(100), 20);
  }
  // Makes a new system on each call, so a test can shut one down and start again with other
  // services registered. The discord member keeps the provider alive while it is out of the
  // registry.
  void StartLinking(bool withService = true) {
    if (!withService) providers.UnregisterProvider(discord);
    linking = std::make_shared<AccountLinkingSystem>();
    ASSERT_TRUE(linking->Initialise(providers, systems));
    linking->AddListener(&events);
  }
  // Lets the runner's waits and the posted answers through.
  void Settle(milliseconds step = milliseconds(100), int rounds = 50) {
    // Step times rounds is the simulated time that may pass: 5 seconds by default, 30 seconds with
    // 300 rounds, and 400 seconds with 400 rounds of one second.
    PumpAdvancing([] { return false; }, step, rounds);
  }

  std::shared_ptr<FakeLinkingService> linkingService = std::make_shared<FakeLinkingService>();
  std::shared_ptr<FakeTierSystem> tiers = std::make_shared<FakeTierSystem>();
  std::shared_ptr<FakeProvider> discord;
  std::shared_ptr<AccountLinkingSystem> linking;
  Recorder events;
};

TEST_F(AccountLinking, WithoutAServiceOrInTheWrongStateNothingReachesTheService) {
  StartLinking(false);
  // The events are compared without a Settle, so these refusals have to be reported inside the
  // calls themselves.
  linking->LinkAsync(AccountLinkType::Discord);
  linking->UnlinkAsync(AccountLinkType::Discord);
  EXPECT_FALSE(linking->IsLinked(AccountLinkType::Discord));
  // The outer parentheses keep the commas within the braces from being read as separators between
  // macro arguments.
  EXPECT_EQ(events.events, (Strings{"link failed LinkTypeIsNotAvailable Link type is not available",
                                    "unlink failed LinkTypeIsNotAvailable Link type is not available"}));

  linking->Shutdown();
  events.events.clear();
  providers.RegisterProvider(discord);
  StartLinking();
  linking->UnlinkAsync(AccountLinkType::Discord);
  // Set directly on the service, which adds nothing to calls, so the check for an empty list sees
  // only what the linking system asked for.
  linkingService->linked = true;
  linking->LinkAsync(AccountLinkType::Discord);
  EXPECT_EQ(events.events, (Strings{"unlink failed AlreadyUnlinked Account is already unlinked",
                                    "link failed AlreadyLinked Account is already linked"}));
  EXPECT_TRUE(linkingService->calls.empty());
  EXPECT_EQ(linking->GetLinkedAccountName(AccountLinkType::Discord), "racer#1");
}

TEST_F(AccountLinking, ALinkOnceSignedInReportsTheTaskUntilTheTierSystemAcceptsIt) {
  StartLinking();
  SignedIn("racer-account-a1");
  linking->LinkAsync(AccountLinkType::Discord);
  Settle();
  // The event is there although the tier system has not answered yet: telling listeners about the
  // link does not wait for the report.
  EXPECT_EQ(events.events, Strings{"linked"});
  ASSERT_EQ(tiers->requests.size(), 1u);

  // Network failures are retried with a growing wait; the fifth answer is the acceptance.
  for (int attempt = 1; attempt < 5; ++attempt) {
    tiers->AnswerLast(AddEnrichmentError::Network);
    // The 30 simulated seconds outlast each of the growing waits, and the exact count shows that
    // one failure brings one new request: 2 in total after the first, 5 after the fourth.
    Settle(milliseconds(100), 300);
    ASSERT_EQ(tiers->requests.size(), static_cast<std::size_t>(attempt + 1)) << attempt;
  }
  tiers->AnswerLast(AddEnrichmentError::None);
  Settle();
  EXPECT_EQ(linking->SignInDiscordCompletedAccountId(), "racer-account-a1");

  // Signing in again with the same account reports nothing more.
  ASSERT_TRUE(system->StartOrResume(&caller));
  ASSERT_TRUE(WaitFor("signin"));
  Settle();
  EXPECT_EQ(tiers->requests.size(), 5u);
}

TEST_F(AccountLinking, AnAnswerForAnotherCallerDoesNotEndTheWaitingReport) {
  // The link exists before the start, so LinkAsync is not needed: the sign-in alone sets off the
  // report.
  linkingService->linked = true;
  StartLinking();
  SignedIn("racer-account-a1");
  Settle();
  ASSERT_EQ(tiers->requests.size(), 1u);
  int someoneElse = 0;
  // A successful answer, but its context points at a local variable instead of holding what the
  // system passed to AddEnrichment. The completed id stays empty, and the waiting request can
  // still be ended by its own answer.
  tiers->Answer(AddEnrichmentError::None, std::any(static_cast<const void*>(&someoneElse)));
  Settle();
  EXPECT_EQ(linking->SignInDiscordCompletedAccountId(), "");
  tiers->AnswerLast(AddEnrichmentError::None);
  Settle();
  EXPECT_EQ(linking->SignInDiscordCompletedAccountId(), "racer-account-a1");
}

TEST_F(AccountLinking, ASilentTierSystemIsAskedFiveTimesThirtySecondsEachThenTheRunEnds) {
  linkingService->linked = true;
  StartLinking();
  SignedIn("racer-account-a1");
  // Five waits of 30 seconds make 150, so 400 seconds leave room for pauses between the attempts.
  // Another 100 seconds, more than three such waits, show that no sixth request follows.
  Settle(milliseconds(1000), 400);
  EXPECT_EQ(tiers->requests.size(), 5u);
  Settle(milliseconds(1000), 100);
  EXPECT_EQ(tiers->requests.size(), 5u);
}

TEST_F(AccountLinking, ARejectionEndsTheRunAndAnotherAccountStartsItsOwn) {
  linkingService->linked = true;
  StartLinking();
  SignedIn("racer-account-a1");
  Settle();
  tiers->AnswerLast(AddEnrichmentError::EnrichmentNotFound);
  // The same 30 seconds that bring a retry after a network failure bring none here, so this error
  // is taken as final.
  Settle(milliseconds(100), 300);
  EXPECT_EQ(tiers->requests.size(), 1u);

  // The rejection holds for the first account only. Signing in the second one makes a new request,
  // and the completed id then names that account.
  ASSERT_TRUE(system->SignIn("racer-account-a2", {}, &caller));
  ASSERT_TRUE(WaitFor("signin"));
  Settle();
  ASSERT_EQ(tiers->requests.size(), 2u);
  tiers->AnswerLast(AddEnrichmentError::None);
  Settle();
  EXPECT_EQ(linking->SignInDiscordCompletedAccountId(), "racer-account-a2");
}

TEST_F(AccountLinking, UnlinkingLetsTheSameAccountReportAgainAfterTheNextLink) {
  linkingService->linked = true;
  StartLinking();
  SignedIn("racer-account-a1");
  Settle();
  tiers->AnswerLast(AddEnrichmentError::None);
  Settle();
  // Checked first, because an empty id after the unlink means something only if it was filled
  // before.
  ASSERT_EQ(linking->SignInDiscordCompletedAccountId(), "racer-account-a1");

  linkingService->UnlinkedElsewhere();
  EXPECT_EQ(linking->SignInDiscordCompletedAccountId(), "");
  // This link goes through the service and yields a "linked" event; the one that existed at the
  // start yielded none. The second request shows that the unlink cleared what keeps an account
  // from reporting twice.
  linking->LinkAsync(AccountLinkType::Discord);
  Settle();
  EXPECT_EQ(events.events, (Strings{"unlinked", "linked"}));
  EXPECT_EQ(tiers->requests.size(), 2u);
}

}  // namespace
}  // namespace QuillarcTests
