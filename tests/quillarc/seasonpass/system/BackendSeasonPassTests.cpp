// The season pass on a device's real providers against the embedded back-end: a season earned
// race by race to a level-up, rewards claimed one by one and all at once with a repeated claim
// granting once, and the premium rail bought and claimed.

#include "quillarc/auth/BackendAuthenticationFixture.hpp"
#include "quillarc/connection/provider/HeroicLabsSystemsContainer.hpp"
#include "quillarc/economy/hiro/HiroEconomyService.hpp"
#include "quillarc/economy/hiro/HiroInventoryService.hpp"
#include "quillarc/economy/tiers/system/NakamaTierService.hpp"
#include "quillarc/economy/tiers/system/TierSystem.hpp"
#include "quillarc/seasonpass/system/NakamaSeasonPassServiceV2.hpp"
#include "quillarc/seasonpass/system/SeasonPassSystemV2.hpp"
#include "quillarc/seasonpass/SeasonPassFakes.hpp"
#include "server/metagame/Grants.hpp"

namespace QuillarcTests {

namespace {

namespace QF = Quillarc::Framework;
namespace SP = Quillarc::Framework::Systems::SeasonPass;
namespace FSP = Quillarc::Framework::Services::SeasonPass;
using Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider;
using SeasonPassTests::SeasonPassEvents;
using SeasonPassTests::ListeningEconomy;

constexpr const char* kFree = "SeasonPass_Free";
constexpr const char* kPremium = "SeasonPass_Generic_Premium";

// Runs the real season pass and tier systems against a back-end started for the test. `events`
// records what the season pass system reports. The helpers send a request, pump until a new record
// arrives and leave the outcome for the test to judge.
class BackendSeasonPass : public BackendAuthenticationTest {
 protected:
  BackendSeasonPass() {
    // The container factory and the four service adapters are set up before `Start`, which brings
    // the back-end and its provider up.
    adjustBackend = [](Quillarc::Providers::HeroicLabs::HeroicLabsProviderOptions& options) {
      options.containerFactory = Quillarc::Providers::HeroicLabs::MakeHiroSystemsContainer;
    };
    backendAdapters.push_back([](HeroicLabsServiceProvider& provider) {
      return std::make_shared<Quillarc::Providers::HeroicLabs::Services::Inventory::HiroInventoryService>(&provider);
    });
    backendAdapters.push_back([](HeroicLabsServiceProvider& provider) {
      return std::make_shared<Quillarc::Providers::HeroicLabs::Services::Economy::HiroEconomyService>(&provider);
    });
    backendAdapters.push_back([](HeroicLabsServiceProvider& provider) {
      return std::make_shared<Quillarc::Providers::HeroicLabs::Services::Tiers::NakamaTierService>(provider);
    });
    backendAdapters.push_back([](HeroicLabsServiceProvider& provider) {
      return std::make_shared<Quillarc::Providers::HeroicLabs::Services::SeasonPass::NakamaSeasonPassServiceV2>(&provider);
    });
    Start();
    systems.RegisterSystem(system);
    // The order matters: the account, tier and economy systems are registered before the season
    // pass initialises with that registry. The checks are EXPECT because gtest's ASSERT macros
    // return from the function and cannot be used in a constructor.
    EXPECT_TRUE(tiers->Initialise(providers, systems));
    systems.RegisterSystem(tiers);
    systems.RegisterSystem(economy);
    EXPECT_TRUE(seasonPass->Initialise(providers, systems));
    seasonPass->AddListener(&events);
  }
  ~BackendSeasonPass() override {
    // `events` is declared last and so destroyed first; the listener has to go before that. The
    // season pass then shuts down ahead of the tiers it was initialised after.
    seasonPass->RemoveListener(&events);
    seasonPass->Shutdown();
    tiers->Shutdown();
  }

  // Steps both systems before each look at `done`. The condition is called again and again, so it
  // may do work itself: some callers pass `RefreshCurrentSeasonPassAsync`, which is retried until
  // it returns true.
  bool Until(const std::function<bool()>& done) {
    return PumpPaced([&] {
      seasonPass->Update();
      tiers->PostUpdate();
      return done();
    });
  }

  // Signed in, the store loaded, the pass fetched and priced.
  void SignInAndFetch() {
    // This helper and the two below must return void, since they use ASSERT macros.
    ASSERT_TRUE(system->StartOrResume(&caller));
    ASSERT_TRUE(WaitFor("signin"));
    auto store = backendProvider->GetService<QF::Services::IEconomyService>();
    ASSERT_TRUE(Until([&] { return store->Status() == QF::Services::ServiceStatus::Available; }));
    // The operation is created first and runs from `Start`. The wait ends when it is over, whether
    // it succeeded or not.
    auto refresh = store->RefreshAsync();
    refresh->Start();
    ASSERT_TRUE(Until([&] { return refresh->Status() != QF::AsyncOperationStatus::InProgress; }));
    ASSERT_TRUE(Until([&] { return seasonPass->Status() == QF::Systems::SystemStatus::Available && !events.fetched.empty(); }));
    // Counted once this refresh is on its way: one still on the wire lands first.
    ASSERT_TRUE(Until([&] { return seasonPass->RefreshCurrentSeasonPassAsync(); }));
    const std::size_t fetched = events.fetched.size();
    ASSERT_TRUE(Until([&] { return events.fetched.size() > fetched; }));
    // The newest entry must be a success, not merely a new one.
    ASSERT_TRUE(events.fetched.back());
  }

  // One race's experience, awaited to the refresh that follows it.
  void Race(const std::string& event) {
    backend->RunARace();
    // Both counts are taken before the request, so a quick answer cannot be missed. Waiting for
    // the refresh as well means the test reads a pass that already holds the earned experience.
    // Whether the earn succeeded is left to the caller.
    const std::size_t earned = events.earned.size(), fetched = events.fetched.size();
    ASSERT_TRUE(seasonPass->EarnXpFromGameEvent(event));
    ASSERT_TRUE(Until([&] { return events.earned.size() > earned && events.fetched.size() > fetched; }));
  }

  // Returns after a refusal as well as after a grant; the caller reads which it was from
  // `events.claimed.back()`.
  void Claim(const SP::ClaimRewardsPayload& payload) {
    const std::size_t claimed = events.claimed.size();
    ASSERT_TRUE(seasonPass->ClaimRewardsAsync(payload));
    ASSERT_TRUE(Until([&] { return events.claimed.size() > claimed; }));
  }

  // Reads the server's own database, not the client's copy, so the tests check what was really
  // granted or paid. It returns by value, so a stored result is a snapshot to compare with later.
  Server::MetaGame::Wallet Wallet() {
    return Server::MetaGame::ReadWallet(backend->server->Context().Db(),
                                        system->CurrentActiveAccount()->BackendUserId());
  }

  std::shared_ptr<Quillarc::Systems::Tiers::TierSystem> tiers = std::make_shared<Quillarc::Systems::Tiers::TierSystem>();
  std::shared_ptr<ListeningEconomy> economy = std::make_shared<ListeningEconomy>();
  std::shared_ptr<SP::SeasonPassSystemV2> seasonPass = std::make_shared<SP::SeasonPassSystemV2>();
  SeasonPassEvents events;
};

}  // namespace

// Follows the experience from 0 to 80, 140, 200 and finally 350. Level 1 is reached on the way
// from 140 to 200.
TEST_F(BackendSeasonPass, RacesEarnExperienceUntilALevelIsReached) {
  SignInAndFetch();
  auto pass = seasonPass->CurrentSeasonPass();
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->Id(), "Season_1");
  EXPECT_EQ(pass->CurrentStatus(), SP::SeasonPassDataV2::Status::Live);
  EXPECT_EQ(pass->CurrentLevel(), 0);
  EXPECT_EQ(events.statuses.back(), SP::SeasonPassDataV2::Status::Live);

  // 80 for fourth place: not yet a level.
  Race("race_complete_4th");
  ASSERT_TRUE(events.earned.back().success);
  EXPECT_EQ(events.earned.back().amount, 80);
  EXPECT_EQ(events.earned.back().response->PreviousXp, 0);
  EXPECT_EQ(events.earned.back().response->CurrentXp, 80);
  EXPECT_FALSE(events.earned.back().response->LevelUnlocked());
  EXPECT_TRUE(events.levels.empty());

  // The first level costs 150: sixth place more is not enough, a second sixth place is.
  Race("race_complete_6th");
  EXPECT_TRUE(events.levels.empty());
  Race("race_complete_6th");
  // Sixth place pays 60: 80 + 60 = 140 falls short of 150, and the second one makes 200.
  ASSERT_EQ(events.levels.size(), 1u);
  EXPECT_EQ(events.levels[0].PreviousLevel, 0);
  EXPECT_EQ(events.levels[0].CurrentLevel, 1);
  // The refresh is the last event, after the level-up, which is why the pass read below already
  // stands at level 1.
  EXPECT_EQ(events.order.back(), "fetched");
  EXPECT_TRUE(events.earned.back().response->LevelUnlocked());
  EXPECT_EQ(seasonPass->CurrentSeasonPass()->CurrentLevel(), 1);
  // 200 less the 150 that level 1 cost.
  EXPECT_EQ(seasonPass->CurrentSeasonPass()->GetCurrentLevelXp(), 50);
  EXPECT_TRUE(seasonPass->HasClaimableFirstTimeFlowReward());

  // An event the back-end does not know earns nothing and says so.
  const std::size_t earned = events.earned.size();
  ASSERT_TRUE(seasonPass->EarnXpFromGameEvent("race_complete_9th"));
  ASSERT_TRUE(Until([&] { return events.earned.size() > earned; }));
  EXPECT_FALSE(events.earned.back().success);
  EXPECT_EQ(seasonPass->CurrentSeasonPass()->CurrentXP(), 200);

  // The same earn request twice (its answer lost on the way): the first answer, earned once.
  auto service = backendProvider->GetService<FSP::ISeasonPassServiceV2>();
  backend->RunARace();
  auto once = service->EarnXpFromGameEventAsync("earnXp_1_1", "race_complete_1st");
  ASSERT_TRUE(Until([&] { return once->Status() != QF::AsyncOperationStatus::InProgress; }));
  auto twice = service->EarnXpFromGameEventAsync("earnXp_1_1", "race_complete_1st");
  ASSERT_TRUE(Until([&] { return twice->Status() != QF::AsyncOperationStatus::InProgress; }));
  ASSERT_TRUE(once->Result()->Value() && twice->Result()->Value());
  // 200 + 150 once. Had the second request been earned as well, this would be 500.
  EXPECT_EQ(twice->Result()->Value()->UserProgress->CurrentXP, 350);
  EXPECT_EQ(twice->Result()->Value()->XpEarned, 150);
  // The earn's own refresh may still be on the wire: a refresh starts once it is in, and only
  // what lands after that counts, since the one before may have left ahead of these earns.
  ASSERT_TRUE(Until([&] { return seasonPass->RefreshCurrentSeasonPassAsync(); }));
  const std::size_t fetched = events.fetched.size();
  ASSERT_TRUE(Until([&] { return events.fetched.size() > fetched; }));
  // The system took no part in the two direct requests and learns of their experience from this
  // refresh.
  EXPECT_EQ(seasonPass->CurrentSeasonPass()->CurrentXP(), 350);
}

TEST_F(BackendSeasonPass, RewardsAreClaimedOneByOneAndAllAtOnceAndARepeatedClaimGrantsOnce) {
  SignInAndFetch();
  for (int race = 0; race < 3; ++race) Race("race_complete_1st");
  // This pointer is used to the end of the test, through claims and a further race, so the checks
  // rely on the system updating that object and not putting another in its place.
  auto pass = seasonPass->MutableSeasonPass();
  ASSERT_EQ(pass->CurrentLevel(), 4);  // 450 XP
  // Free levels 1 to 4; the premium rail is not owned and adds nothing.
  ASSERT_EQ(pass->GetUnclaimedRewardCount(), 4);

  const auto before = Wallet();
  SP::ClaimRewardsPayload first(pass->PassID);
  first.AddReward(kFree, 1);
  Claim(first);
  ASSERT_TRUE(events.claimed.back().success);
  EXPECT_FALSE(events.claimed.back().fromClaimAll);
  EXPECT_TRUE(pass->GetRail(kFree)->GetSlot(1)->IsClaimed);
  // The free reward of level 1 is the one meant here: claiming it clears the flag, and the
  // player's storage remembers the claim.
  EXPECT_FALSE(seasonPass->HasClaimableFirstTimeFlowReward());
  EXPECT_EQ(seasonPass->Storage()->HasClaimedFirstTimeFlowReward(), true);
  ASSERT_TRUE(events.claimed.back().granted && events.claimed.back().granted->RewardedCurrencies());
  // The amount reported with the event and the change in the wallet must agree.
  EXPECT_EQ(*events.claimed.back().granted->RewardedCurrencies()->Get("FreeCurrency"), 60);
  EXPECT_EQ(Wallet().at("FreeCurrency"), before.at("FreeCurrency") + 60);

  // The same slot again is refused by the back-end and changes nothing here.
  Claim(first);
  EXPECT_FALSE(events.claimed.back().success);
  EXPECT_EQ(pass->GetUnclaimedRewardCount(), 3);

  // `Claim` cannot be used because the system puts this payload together itself. It holds the
  // three levels still open: 2, 3 and 4.
  const std::size_t claimed = events.claimed.size();
  seasonPass->ClaimAllRewardsAsync();
  ASSERT_TRUE(Until([&] { return events.claimed.size() > claimed; }));
  ASSERT_TRUE(events.claimed.back().success);
  EXPECT_TRUE(events.claimed.back().fromClaimAll);
  EXPECT_EQ(events.claimed.back().payload.LevelCount(), 3u);
  EXPECT_EQ(pass->GetUnclaimedRewardCount(), 0);
  // 60 from the single claim and 240 from the three together, 300 in all.
  EXPECT_EQ(Wallet().at("FreeCurrency"), before.at("FreeCurrency") + 60 + 70 + 80 + 90);
  // Nothing has displayed these rewards, so all four claims, one single and three from the claim
  // of all, are still kept. An entry reads as rail id and level.
  const auto& pending = seasonPass->Storage()->CancelledClaimRewards();
  ASSERT_TRUE(pending);
  EXPECT_EQ(pending->size(), 4u);
  EXPECT_EQ(pending->back().ToString(), "SeasonPass_Free_4");

  // A request sent twice (a lost answer): the first answer again, nothing granted twice.
  Race("race_complete_1st");
  // The fourth win brings 600 experience. Only level 5 has to be reached, as its reward is the one
  // claimed next.
  ASSERT_GE(pass->CurrentLevel(), 5);
  auto service = backendProvider->GetService<FSP::ISeasonPassServiceV2>();
  // A new snapshot, since the claims above have already changed the wallet.
  const auto wallet = Wallet();
  const std::vector<SP::RewardClaimSpec> claims{{kFree, {5}}};
  auto once = service->ClaimRewardsAsync(pass->PassID, "claim_1_1", claims);
  ASSERT_TRUE(Until([&] { return once->Status() != QF::AsyncOperationStatus::InProgress; }));
  // The same request id as before marks this as a repeat, not as a second claim.
  auto twice = service->ClaimRewardsAsync(pass->PassID, "claim_1_1", claims);
  ASSERT_TRUE(Until([&] { return twice->Status() != QF::AsyncOperationStatus::InProgress; }));
  ASSERT_EQ(once->Result()->Error(), FSP::SeasonPassError::None);
  ASSERT_EQ(twice->Result()->Error(), FSP::SeasonPassError::None) << twice->Result()->ErrorMessage().value_or("");
  EXPECT_EQ(twice->Result()->Value()->ClaimedRewards.size(), 1u);
  // 5 for the two requests together, not 10.
  EXPECT_EQ(Wallet().at("PremiumCurrency"), wallet.at("PremiumCurrency") + 5);
  // A new request for the same slot is the refusal the player sees.
  auto again = service->ClaimRewardsAsync(pass->PassID, "claim_1_2", claims);
  ASSERT_TRUE(Until([&] { return again->Status() != QF::AsyncOperationStatus::InProgress; }));
  EXPECT_EQ(again->Result()->Error(), FSP::SeasonPassError::AlreadyClaimed);
}

TEST_F(BackendSeasonPass, ThePremiumRailIsBoughtWithCurrencyAndItsRewardsClaimed) {
  SignInAndFetch();
  // One win is 150 experience, exactly the cost of level 1, so slot 1 is within reach on both
  // rails.
  Race("race_complete_1st");
  auto pass = seasonPass->MutableSeasonPass();
  ASSERT_EQ(pass->CurrentLevel(), 1);
  // Held through the purchase and the claim: the checks on ownership and slot 1 below read this
  // same rail.
  auto premium = pass->GetRail(SP::SeasonPassRailV2::RailType::Premium);
  ASSERT_TRUE(premium);
  EXPECT_FALSE(premium->IsOwned);
  std::string currency;
  std::int64_t price = 0;
  premium->GetCost(currency, price);
  EXPECT_EQ(currency, "PremiumCurrency");
  EXPECT_EQ(price, 15);

  // Not owned yet: the back-end refuses the rail.
  SP::ClaimRewardsPayload early(pass->PassID);
  early.AddReward(kPremium, 1);
  Claim(early);
  EXPECT_FALSE(events.claimed.back().success);

  const auto wallet = Wallet();
  seasonPass->PurchaseRailAsync(kPremium);
  // Already true when the call returns, before anything has been pumped.
  EXPECT_TRUE(seasonPass->IsPurchasingRail());
  // A second tap while the first is under way pays nothing.
  seasonPass->PurchaseRailAsync(kPremium);
  // The second call is turned down at once, without pumping, so its failure is recorded first. The
  // first call's success follows as entry 1.
  ASSERT_EQ(events.purchased.size(), 1u);
  EXPECT_FALSE(events.purchased[0].first);
  ASSERT_TRUE(Until([&] { return events.purchased.size() == 2; }));
  EXPECT_TRUE(events.purchased[1].first) << Heard();
  EXPECT_FALSE(seasonPass->IsPurchasingRail());
  // Paid once: 15 and not 30.
  EXPECT_EQ(Wallet().at("PremiumCurrency"), wallet.at("PremiumCurrency") - 15);
  ASSERT_EQ(events.ownership.size(), 1u);
  EXPECT_EQ(events.ownership[0], kPremium);
  EXPECT_TRUE(premium->IsOwned);
  // Level 1 was reached before the purchase, so its premium reward can be claimed as soon as the
  // rail is owned.
  EXPECT_TRUE(premium->GetSlot(1)->CanClaim);
  premium->GetCost(currency, price);
  EXPECT_EQ(price, 0) << "an owned rail has no price";

  Claim(early);
  ASSERT_TRUE(events.claimed.back().success);
  EXPECT_TRUE(premium->GetSlot(1)->IsClaimed);
  // 15 paid and 3 won back by the reward, 12 less than before the purchase.
  EXPECT_EQ(Wallet().at("PremiumCurrency"), wallet.at("PremiumCurrency") - 15 + 3);
}

}  // namespace QuillarcTests
