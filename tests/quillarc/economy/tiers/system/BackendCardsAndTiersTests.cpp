// The card and tier systems on a device's real providers against the embedded back-end: the
// daily reward, a pack opened end to end, a card action cancelled after the back-end did it,
// and the tier with a task whose change comes back over the socket.

#include "game/core/FakeServices.hpp"
#include "quillarc/auth/BackendAuthenticationFixture.hpp"
#include "quillarc/economy/cards/system/CardSystem.hpp"
#include "quillarc/economy/cards/system/HiroCardService.hpp"
#include "quillarc/economy/tiers/system/NakamaTierService.hpp"
#include "quillarc/economy/tiers/system/TierSystem.hpp"

namespace QuillarcTests {

namespace {

namespace QF = Quillarc::Framework;
namespace FC = Quillarc::Framework::Services::Cards;
namespace FT = Quillarc::Framework::Services::Tiers;
using Quillarc::Framework::Systems::Cards::CardSystem;
using Quillarc::Framework::Systems::Cards::ClaimedRewardPtr;
using Quillarc::Framework::Systems::Tiers::TierEnrichmentChangeType;
using Quillarc::Framework::Systems::Tiers::TierEnrichmentType;
using Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider;

// Keeps what the card system reports in the order it arrives. Nothing is ever cleared, so a test
// waits for a list to grow and then reads the entry by its index.
class CardEvents final : public Quillarc::Framework::Systems::Cards::ICardSystemListener {
 public:
  void OnGetCardSystemConfigComplete(bool success, Quillarc::Framework::Systems::Cards::CardSystemConfigPtr) override {
    // A failed fetch is not counted. SignInAndConnect waits for this to pass 0, so it cannot go on
    // without a configuration.
    configs += success ? 1 : 0;
  }
  void OnOpenPackComplete(bool success, const std::string& id, ClaimedRewardPtr reward) override {
    opened.push_back({success, id, reward});
  }
  void OnClaimDailyRewardComplete(FC::ClaimDailyRewardError error, const std::optional<std::string>&,
                                  ClaimedRewardPtr reward, const std::any&) override {
    daily.push_back({error, reward});
  }
  struct Opened {
    bool success;
    std::string id;
    ClaimedRewardPtr reward;
  };
  int configs = 0;
  std::vector<Opened> opened;
  std::vector<std::pair<FC::ClaimDailyRewardError, ClaimedRewardPtr>> daily;
};

// The answer to an AddEnrichment call and the news of a changed task are kept in separate lists,
// so a test can wait for both without assuming which comes first.
class TierEvents final : public Quillarc::Framework::Systems::Tiers::ITierSystemListener {
 public:
  void OnGetTierInfoComplete(FT::GetTierInfoError error, std::optional<std::string>, std::shared_ptr<const FT::TierInfo> info,
                             std::any) override {
    infos.push_back({error, info});
  }
  void OnAddEnrichmentComplete(FT::AddEnrichmentError error, std::optional<std::string>,
                               std::shared_ptr<const FT::AddedEnrichmentResponse>, std::any) override {
    added.push_back(error);
  }
  void OnEnrichmentChanged(TierEnrichmentType type, TierEnrichmentChangeType change) override { changes.push_back({type, change}); }
  std::vector<std::pair<FT::GetTierInfoError, std::shared_ptr<const FT::TierInfo>>> infos;
  std::vector<FT::AddEnrichmentError> added;
  std::vector<std::pair<TierEnrichmentType, TierEnrichmentChangeType>> changes;
};

// Owns the card and tier systems, their listeners and the fake analytics, and takes both through
// initialise and shutdown around each test.
class BackendCards : public BackendAuthenticationTest {
 protected:
  BackendCards() {
    // The factories only build a service when they are handed a provider, so both are in the list
    // before Start() runs.
    backendAdapters.push_back([](HeroicLabsServiceProvider& provider) {
      return std::make_shared<Quillarc::Providers::HeroicLabs::Services::Cards::HiroCardService>(provider);
    });
    backendAdapters.push_back([](HeroicLabsServiceProvider& provider) {
      return std::make_shared<Quillarc::Providers::HeroicLabs::Services::Tiers::NakamaTierService>(provider);
    });
    Start();
    systems.RegisterSystem(system);
    systems.RegisterSystem(analytics);
    // Initialise looks up what it needs in the two registries, so the sign-in system and the
    // analytics are registered first. Without a registered authentication system the tier system
    // refuses to start.
    EXPECT_TRUE(cards->Initialise(providers, systems));
    EXPECT_TRUE(tiers->Initialise(providers, systems));
    cards->AddListener(&cardEvents);
    tiers->AddListener(&tierEvents);
  }
  ~BackendCards() override {
    // The systems were given bare pointers to members of this fixture. The listeners are declared
    // after the systems and so are destroyed before them; they have to be taken off here, while
    // they still exist.
    cards->RemoveListener(&cardEvents);
    tiers->RemoveListener(&tierEvents);
    cards->Shutdown();
    tiers->Shutdown();
  }
  // Pumps with the systems' updates until `done`.
  bool Until(const std::function<bool()>& done) {
    // Both systems are updated before each look at `done`, so the condition sees what that turn
    // delivered. Waiting without these updates would leave the systems standing still.
    return PumpPaced([&] {
      cards->Update();
      tiers->PostUpdate();
      return done();
    });
  }
  // Returns void because the ASSERT macros need that in a helper.
  void SignInAndConnect() {
    ASSERT_TRUE(system->StartOrResume(&caller));
    ASSERT_TRUE(WaitFor("signin"));
    // Both conditions matter: the tests read CardSystemConfig() straight after this, so an
    // available system is not enough until a configuration has also been reported.
    ASSERT_TRUE(Until([&] { return cards->Status() == QF::Systems::SystemStatus::Available && cardEvents.configs > 0; }));
  }

  std::shared_ptr<CardSystem> cards = std::make_shared<CardSystem>();
  std::shared_ptr<Quillarc::Systems::Tiers::TierSystem> tiers = std::make_shared<Quillarc::Systems::Tiers::TierSystem>();
  std::shared_ptr<GameCoreTests::FakeAnalyticsSystem> analytics = std::make_shared<GameCoreTests::FakeAnalyticsSystem>();
  CardEvents cardEvents;
  TierEvents tierEvents;
};

}  // namespace

TEST_F(BackendCards, TheDailyRewardsPackOpensEndToEnd) {
  SignInAndConnect();
  ASSERT_NE(cards->CardSystemConfig(), nullptr);
  EXPECT_NE(cards->CardSystemConfig()->PacksOpenConfig.GetPack("pack_starter"), nullptr);

  ASSERT_TRUE(cards->ClaimDailyRewardAsync(std::any()));
  ASSERT_TRUE(Until([&] { return !cardEvents.daily.empty(); }));
  ASSERT_EQ(cardEvents.daily[0].first, FC::ClaimDailyRewardError::None);
  const auto& granted = cardEvents.daily[0].second->RewardedItemInstanceIds();
  ASSERT_TRUE(granted && granted->size() == 1u);
  // The key of the map is the id of the granted instance. That is what opening takes, not the
  // configuration's name "pack_starter".
  const std::string pack = granted->begin()->first;
  // A second claim the same day: the back-end grants nothing.
  ASSERT_TRUE(cards->ClaimDailyRewardAsync(std::any()));
  // The first claim's entry is still in the list, so the wait is for a second one; a check for a
  // non-empty list would pass at once.
  ASSERT_TRUE(Until([&] { return cardEvents.daily.size() == 2; }));
  EXPECT_EQ(cardEvents.daily[1].first, FC::ClaimDailyRewardError::NotGranted);

  ASSERT_TRUE(cards->OpenCardPackAsync(pack));
  ASSERT_TRUE(Until([&] { return !cardEvents.opened.empty(); }));
  const auto& opened = cardEvents.opened[0];
  EXPECT_TRUE(opened.success);
  EXPECT_EQ(opened.id, pack);
  ASSERT_TRUE(opened.reward);
  // The claim carries the id of the opened pack, which ties the reward to the instance that was
  // used up.
  EXPECT_EQ(opened.reward->ClaimId(), pack);
  ASSERT_TRUE(opened.reward->RewardedItemInstanceIds());
  // A lower bound, so the test holds if the pack grants more than three instances.
  EXPECT_GE(opened.reward->RewardedItemInstanceIds()->size(), 3u);
  bool packOpened = false;
  // Looks through all recorded events, since others may have been sent before or after this one.
  for (const auto& event : analytics->events) packOpened = packOpened || event.Name() == "PackOpened";
  EXPECT_TRUE(packOpened);
}

// The service is built by hand after the connection is up, so it cannot wait for a connect event
// that has already passed. Its status is read with no pumping in between, which means it must be
// available from its constructor on.
TEST_F(BackendCards, ACardServiceMadeAfterTheSocketConnectedServesAtOnce) {
  SignInAndConnect();
  Quillarc::Providers::HeroicLabs::Services::Cards::HiroCardService late(*backendProvider);
  EXPECT_EQ(late.Status(), QF::Services::ServiceStatus::Available);
  auto operation = late.GetCardSystemConfig();
  ASSERT_TRUE(operation);
  ASSERT_TRUE(Until([&] { return operation->Status() != QF::AsyncOperationStatus::InProgress; }));
  EXPECT_EQ(operation->Status(), QF::AsyncOperationStatus::Success);
  // This service is a local that no system shuts down, so the test does it before the object goes
  // out of scope.
  late.Shutdown();
}

TEST_F(BackendCards, ACardActionTheBackEndAnsweredIsNotReportedCancelled) {
  SignInAndConnect();
  ASSERT_TRUE(cards->ClaimDailyRewardAsync(std::any()));
  ASSERT_TRUE(Until([&] { return !cardEvents.daily.empty(); }));
  const std::string pack = cardEvents.daily[0].second->RewardedItemInstanceIds()->begin()->first;
  // Goes to the service and not through the card system, because the test needs the operation
  // itself in order to cancel it and read its status.
  auto service = backendProvider->GetService<FC::ICardService>();
  // The cancel comes after the back-end's answer has landed, before the operation reads it.
  transport->Hold("RPC_OPEN_CARD_PACK");
  auto operation = service->OpenCardPackAsync(pack);
  ASSERT_TRUE(operation);
  // One held call shows that the request has got as far as the transport, so the release below
  // lets go of this very call.
  ASSERT_TRUE(Until([&] { return transport->HeldCount() == 1; }));
  transport->Release();
  // Sleeps instead of pumping, for at most 1000 times 5 ms, or 5 seconds. The answer arrives
  // meanwhile, but the operation has no turn to read it. Calling Until here could finish the
  // operation before the cancel and the test would no longer cover the race.
  for (int wait = 0; wait < 1000 && transport->InFlight() > 0; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(transport->InFlight(), 0);
  operation->Cancel();
  ASSERT_TRUE(Until([&] { return operation->Status() != QF::AsyncOperationStatus::InProgress; }));
  // The back-end consumed the pack and granted its cards: that is what the caller hears.
  EXPECT_EQ(operation->Status(), QF::AsyncOperationStatus::Success) << operation->Result()->ErrorMessage().value_or("");
}

TEST_F(BackendCards, TheTierAndATasksChangeArriveOverTheSocket) {
  SignInAndConnect();
  // No user id means the signed-in player, whose tier is the one that gets cached; the check on
  // the cache below depends on that.
  ASSERT_TRUE(tiers->GetTierInfo(std::nullopt, std::any()));
  ASSERT_TRUE(Until([&] { return !tierEvents.infos.empty(); }));
  ASSERT_EQ(tierEvents.infos[0].first, FT::GetTierInfoError::None);
  EXPECT_EQ(tierEvents.infos[0].second->TierType, FT::TierType::Base);
  ASSERT_NE(tiers->GetLocalUserCachedTierInfo(), nullptr);

  ASSERT_TRUE(tiers->AddEnrichment(TierEnrichmentType::OpenInboxMessage, std::any()));
  // Waits for the call's answer and for the change, as they arrive separately and either may be
  // first.
  ASSERT_TRUE(Until([&] { return !tierEvents.added.empty() && !tierEvents.changes.empty(); }));
  EXPECT_EQ(tierEvents.added[0], FT::AddEnrichmentError::None);
  EXPECT_EQ(tierEvents.changes[0], std::make_pair(TierEnrichmentType::OpenInboxMessage, TierEnrichmentChangeType::Add));
  // Starts as false, so a cache that lacks the entry fails in the same way as one whose entry is
  // not completed.
  bool completed = false;
  for (const auto& entry : tiers->GetLocalUserCachedTierInfo()->Enrichments)
    if (entry.EnrichmentType == TierEnrichmentType::OpenInboxMessage) completed = entry.Completed;
  EXPECT_TRUE(completed);
  // The server checks what it can: a guest has linked no e-mail, and this one registered no
  // device for pushes yet. The client hears a conflict, on which its callers ask again later.
  for (TierEnrichmentType unseen : {TierEnrichmentType::CreateEmailAccount, TierEnrichmentType::AllowPushNotifications}) {
    // Earlier answers stay in `added`, so the count is taken before the call. With one answer
    // present the wait ends at two, and back() is then the answer to this call.
    const std::size_t heard = tierEvents.added.size();
    ASSERT_TRUE(tiers->AddEnrichment(unseen, std::any()));
    ASSERT_TRUE(Until([&] { return tierEvents.added.size() > heard; }));
    EXPECT_EQ(tierEvents.added.back(), FT::AddEnrichmentError::Conflict) << Platform::EnumName(unseen);
  }
}

}  // namespace QuillarcTests
