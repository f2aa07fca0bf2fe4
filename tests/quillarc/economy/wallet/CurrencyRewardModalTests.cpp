// The currency reward screen as the overlay opens it from its template, over a services root
// whose economy is a stand-in: what each number counts from and to, how many tokens fly, the
// token pool, the gem machine's animations, and the screen closing itself at the end.

#include <gtest/gtest.h>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "quillarc/economy/EconomyStandIns.hpp"
#include "quillarc/economy/wallet/CurrencyRewardModal.hpp"
#include "quillarc/economy/wallet/CurrencyRewardTemplates.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/StandInServices.hpp"

namespace {

using namespace Quillarc;
using Framework::Systems::Economy::Currency;
namespace Economy = Framework::Systems::Economy;

// An economy whose wallet the test fills directly. It takes no part in granting: the modal works
// out its starting numbers from these amounts and the reward.
class StandInEconomy
    : public EconomyTests::EconomyDefaults<
          RootTests::StandInSystem<Framework::Systems::IEconomySystem, Economy::IEconomySystemListener>> {
 public:
  StandInEconomy() : EconomyDefaults("EconomySystem", RootTests::SystemType::Economy) {}
  std::int64_t GetTotalGemCount(const Quillarc::Economy::CurrenciesConfig& config) const override {
    std::int64_t total = 0;
    // Entries without a currency and ids that are not gems are skipped. With GemCommon 300,
    // GemRare 200 and PremiumCurrency 5000 the total is 500.
    for (const auto& [id, currency] : wallet)
      if (currency && config.IsGemCurrency(id)) total += currency->Quantity;
    return total;
  }
  // Sets the amount rather than adding to it. Tests put in the balance as it stands after the
  // reward, since the modal counts up to the economy's value.
  void Hold(const std::string& id, std::int64_t quantity) { wallet.Set(id, std::make_shared<Currency>(id, quantity)); }
};

Quillarc::Economy::CurrenciesConfig Config() {
  Quillarc::Economy::CurrenciesConfig config;
  config._freeCurrencyData.Identifier = "FreeCurrency";
  config._premiumCurrencyData.Identifier = "PremiumCurrency";
  config._gemSummaryData.Identifier = "Gems";
  // Two gem kinds, so that a test can see them summed into one view.
  config._gemCurrencyData = {Quillarc::Economy::CurrencyData{"GemCommon", {}, "", {}, {}},
                             Quillarc::Economy::CurrencyData{"GemRare", {}, "", {}, {}}};
  // Called by hand once all identifiers are in place, as this configuration is a plain local
  // object and not an asset the engine enables.
  config.OnEnable();
  return config;
}

class CurrencyReward : public RootTests::RootTest {
 protected:
  CurrencyReward() {
    ServiceCatalogue catalogue;
    // The real economy's place in the catalogue is taken by the fixture's own object, so what a
    // test puts in its wallet is what the modal reads.
    catalogue.systems["EconomySystem"] = [this](QuillarcSdk&) { return economy; };
    Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(catalogue);
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    // The overlay stays inactive until its manager has the reward screen, and only then is it
    // switched on and given a first frame.
    overlay.SetActive(false);
    screens = &overlay.AddComponent<ScreenManager>();
    AddCurrencyRewardScreen(*screens, &config);
    overlay.SetActive(true);
    Tick();
  }
  CurrencyRewardModal* Open() {
    // The cast gives null if the screen is missing or of another type, so callers check the
    // pointer before use.
    return dynamic_cast<CurrencyRewardModal*>(screens->PushScreen(ScreenType::CurrencyReward));
  }
  // Real seconds pass, as they do while the overlay holds the game's time.
  bool RunsToTheEnd(CurrencyRewardModal& modal, float mostSeconds = 10.0f) {
    // Steps by one sixtieth of a second, so 10 seconds are about 600 frames. It goes on while
    // either the animation or the screen is active; the conditions are tested again afterwards, so
    // running out of time returns false.
    for (float t = 0.0f; t < mostSeconds && (modal.IsAnimating() || screens->IsScreenActive(ScreenType::CurrencyReward)); t += 1.0f / 60.0f)
      Tick();
    return !modal.IsAnimating() && !screens->IsScreenActive(ScreenType::CurrencyReward);
  }
  // Gives the start and the end of the count for one view. The enum's value is the index into the
  // animators, and at() throws if there is none at that index.
  static std::pair<std::int64_t, std::int64_t> Counts(CurrencyRewardModal& modal, WalletCurrencyType kind) {
    const AnimateNumberChange* view = modal.walletNumberAnimators.at(static_cast<std::size_t>(kind)).Get();
    return {view->_previousValue, view->_currentValue};
  }
  static std::string Shown(CurrencyRewardModal& modal, WalletCurrencyType kind) {
    return modal.walletNumberAnimators.at(static_cast<std::size_t>(kind))->_targetTextField->text();
  }

  Quillarc::Economy::CurrenciesConfig config = Config();
  std::shared_ptr<StandInEconomy> economy = std::make_shared<StandInEconomy>();
  ScreenManager* screens = nullptr;
};

TEST(CurrencyRewardModalRules, TokensPerAmountAndRarityOfAStoreItem) {
  CurrencyRewardModal rules;
  // One token stands for up to 10 units, rounded up, with a ceiling of 30: 11 gives 2 and 250
  // gives 25, but 1000 gives 30 and not 100. Zero and negative amounts give none.
  const std::pair<std::int64_t, std::int32_t> tokens[] = {{0, 0}, {-5, 0}, {1, 1}, {5, 1}, {10, 1}, {11, 2}, {250, 25}, {1000, 30}};
  for (const auto& [amount, expected] : tokens) EXPECT_EQ(rules.TokenCount(amount), expected) << amount;
  rules.amountPerTokenHeuristic = 1;  // below 2 each unit is a token
  EXPECT_EQ(rules.TokenCount(7), 7);
  // The rarity is read from the id and the case counts: "rare_box" matches nothing and falls back
  // to Uncommon. An id with two names yields one, as "Rare_Epic" gives Rare.
  const std::pair<const char*, const char*> rarities[] = {
      {"Box_Legendary", "Legendary"}, {"Box_Gems", "Uncommon"}, {"Rare_Epic", "Rare"}, {"Epic", "Epic"}, {"rare_box", "Uncommon"}};
  for (const auto& [id, rarity] : rarities) EXPECT_EQ(CurrencyRewardModal::GetProductRarity(id), rarity) << id;
}

TEST_F(CurrencyReward, FreeCurrencyFliesInCountingUpFromTheOldAmountAndTheScreenClosesItself) {
  // The balance already includes the reward of 250, so the count has to start at 1250 - 250 =
  // 1000.
  economy->Hold("FreeCurrency", 1250);
  economy->Hold("PremiumCurrency", 40);
  economy->Hold("GemCommon", 7);
  CurrencyRewardModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  Quillarc::Economy::ICurrencyRewardModal::Amounts reward;
  reward.Set("FreeCurrency", 250);
  modal->PlayCurrencies(reward, true, std::nullopt);
  EXPECT_TRUE(modal->IsAnimating());
  EXPECT_TRUE(modal->darkOverlay->activeSelf());
  EXPECT_EQ(modal->TokensOf(WalletCurrencyType::Tokens), 25);
  EXPECT_EQ(modal->RewardKinds(), std::vector<WalletCurrencyType>{WalletCurrencyType::Tokens});
  // The count's range is set only once the splash is over, so the views are read after these
  // frames.
  Tick(30);  // past the splash
  EXPECT_EQ(Counts(*modal, WalletCurrencyType::Tokens), (std::pair<std::int64_t, std::int64_t>{1000, 1250}));
  EXPECT_EQ(Shown(*modal, WalletCurrencyType::Crowns), "40") << "the others show the economy's value at once";
  EXPECT_EQ(Shown(*modal, WalletCurrencyType::Gems), "7");
  EXPECT_EQ(Shown(*modal, WalletCurrencyType::Tokens), "1000");
  EXPECT_TRUE(modal->walletPanel->gameObject().activeSelf()) << "the wallet slid in";
  ASSERT_TRUE(RunsToTheEnd(*modal));
  EXPECT_EQ(Shown(*modal, WalletCurrencyType::Tokens), "1250");
  EXPECT_EQ(modal->TokensPooled(), 25) << "every token went back to the pool";

  // A second reward takes its tokens from the pool.
  const int made = modal->TokensMade();
  // The pool lives in the modal, so reuse can only be seen if the second opening returns the same
  // object.
  ASSERT_EQ(Open(), modal) << "the screen is kept between openings";
  reward.Set("FreeCurrency", 100);
  modal->PlayCurrencies(reward, false, std::nullopt);
  // 100 needs 10 tokens and 25 lie in the pool, so the number ever made must not rise.
  EXPECT_EQ(modal->TokensMade(), made);
  ASSERT_TRUE(RunsToTheEnd(*modal));
}

TEST_F(CurrencyReward, GemsSumIntoOneViewAndOverwritesSetWhereTheCountStarts) {
  economy->Hold("GemCommon", 300);
  economy->Hold("GemRare", 200);
  economy->Hold("PremiumCurrency", 5000);
  CurrencyRewardModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  Quillarc::Economy::ICurrencyRewardModal::Amounts reward;
  reward.Set("GemCommon", 30);
  reward.Set("GemRare", 70);
  reward.Set("PremiumCurrency", 200);
  Quillarc::Economy::ICurrencyRewardModal::Amounts overwrites;
  overwrites.Set("PremiumCurrency", 1000);
  modal->PlayCurrencies(reward, true, overwrites);
  EXPECT_EQ(modal->RewardKinds(), (std::vector<WalletCurrencyType>{WalletCurrencyType::Gems, WalletCurrencyType::Crowns}));
  // Each gem kind is turned into tokens by itself: 30 gives 3 and 70 gives 7.
  EXPECT_EQ(modal->TokensOf(WalletCurrencyType::Gems), 3 + 7);
  Tick(30);
  // Both gem kinds share one view: 300 + 200 = 500 is the end, and 500 - (30 + 70) = 400 is the
  // start.
  EXPECT_EQ(Counts(*modal, WalletCurrencyType::Gems), (std::pair<std::int64_t, std::int64_t>{400, 500}));
  // The overwrite replaces the start, and the end follows from it: 1000 + 200 = 1200. Without it
  // the count would run from 4800 to 5000.
  EXPECT_EQ(Counts(*modal, WalletCurrencyType::Crowns), (std::pair<std::int64_t, std::int64_t>{1000, 1200}));
  ASSERT_TRUE(RunsToTheEnd(*modal));
}

TEST_F(CurrencyReward, ARewardWithoutPicturesClosesAtOnce) {
  CurrencyRewardModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  Quillarc::Economy::ICurrencyRewardModal::Amounts reward;
  // "CardPack" is none of the configured currencies or gems, so it has no number view to count in.
  reward.Set("CardPack", 3);
  modal->PlayCurrencies(reward, true, std::nullopt);
  // No frame passes after the call, so the modal has to close its screen within PlayCurrencies
  // itself.
  EXPECT_FALSE(modal->IsAnimating());
  EXPECT_FALSE(screens->IsScreenActive(ScreenType::CurrencyReward));
}

// Left open, the overlay would hold the game's time at 0 for good.
TEST_F(CurrencyReward, ASequenceThatCannotPlayWarnsAndClosesItsScreenAndTheGameRunsAgain) {
  // One way to make a sequence unplayable: `play` removes a part and starts it, and `warning` is
  // the text the console line must begin with.
  struct Case {
    const char* what;
    std::function<void(CurrencyRewardModal&)> play;
    const char* warning;
  };
  Quillarc::Economy::ICurrencyRewardModal::Amounts reward;
  reward.Set("FreeCurrency", 10);
  const Case cases[] = {
      {"no token template",
       [&](CurrencyRewardModal& modal) {
         modal.currencyTokenTemplate = Platform::Template();
         modal.PlayCurrencies(reward, true, std::nullopt);
       },
       "[CurrencyAnimation]"},
      {"no prize machine",
       [&](CurrencyRewardModal& modal) {
         modal.gatchaSkeletonGraphic = nullptr;
         modal.PlayGemGatcha(reward, "Epic", true);
       },
       "[GemGatchaAnimation]"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that a warning from the one before cannot satisfy the check below.
    console.clear();
    CurrencyRewardModal* modal = Open();
    ASSERT_NE(modal, nullptr) << c.what;
    // Shows that the time really was stopped; otherwise finding it at 1 afterwards would prove
    // nothing.
    ASSERT_EQ(Platform::Time::timeScale(), 0.0f) << c.what << ": the open overlay holds the game";
    bool finished = false;
    // The callback refers to a local of this pass through the loop. The modal that holds it is
    // destroyed at the end of the same pass.
    modal->_OnRewardFinished = [&] { finished = true; };
    c.play(*modal);
    Tick(2);
    EXPECT_FALSE(modal->IsAnimating()) << c.what;
    EXPECT_FALSE(screens->IsScreenActive(ScreenType::CurrencyReward)) << c.what;
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f) << c.what;
    EXPECT_TRUE(finished) << c.what << ": whoever waits for the reward hears it ended";
    // rfind with position 0 looks only at the start of the line, so it works as a starts-with
    // test.
    EXPECT_NE(std::find_if(console.begin(), console.end(),
                           [&](const std::string& line) { return line.rfind(c.warning, 0) == 0; }),
              console.end())
        << c.what;
    // A closed screen is normally kept and reused, which would carry the removed part into the
    // next case. Destroying it makes the next Open() build a fresh one.
    screens->ActuallyDestroyScreen(ScreenType::CurrencyReward);
    Tick();
  }
}

TEST_F(CurrencyReward, AmountsPastThirtyTwoBitsCountAsTheyAre) {
  economy->Hold("FreeCurrency", 12'000'000'000);
  economy->Hold("PremiumCurrency", 3'000'000'000);
  CurrencyRewardModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  Quillarc::Economy::ICurrencyRewardModal::Amounts reward;
  reward.Set("FreeCurrency", 5'000'000'000);
  modal->PlayCurrencies(reward, true, std::nullopt);
  Tick(30);
  // 12,000,000,000 - 5,000,000,000 = 7,000,000,000. Both ends are beyond even an unsigned 32-bit
  // number, so a narrowing anywhere on the way would show.
  EXPECT_EQ(Counts(*modal, WalletCurrencyType::Tokens), (std::pair<std::int64_t, std::int64_t>{7'000'000'000, 12'000'000'000}));
  // A currency that is not in the reward starts and ends at the economy's value, so it does not
  // move.
  EXPECT_EQ(Counts(*modal, WalletCurrencyType::Crowns), (std::pair<std::int64_t, std::int64_t>{3'000'000'000, 3'000'000'000}));
  ASSERT_TRUE(RunsToTheEnd(*modal));
}

TEST_F(CurrencyReward, TheGemMachinePlaysItsRaritysAnimationsThenTheGemsFlyIn) {
  economy->Hold("GemRare", 50);
  CurrencyRewardModal* modal = Open();
  ASSERT_NE(modal, nullptr);
  Quillarc::Economy::ICurrencyRewardModal::Amounts gems;
  gems.Set("GemRare", 50);
  modal->PlayGemGatcha(gems, "Epic", true);
  EXPECT_TRUE(modal->gatchaSkeletonGraphic->gameObject().activeSelf());
  // Gets more time than the other runs, because the machine's animations play before the gems fly.
  ASSERT_TRUE(RunsToTheEnd(*modal, 15.0f));
  // The full order of the machine's animations, which ends in idle again once the ball has rolled.
  EXPECT_EQ(modal->gatchaSkeletonGraphic->Played(),
            (std::vector<std::string>{"Epic_idle", "Epic_insert_coins", "Epic_rolling", "Epic_idle"}));
  EXPECT_EQ(modal->gemBallSkeletonGraphic->Played(), std::vector<std::string>{"Epic_ball_appear"});
  // All 50 gems in the wallet come from this reward, so the count starts at 50 - 50 = 0.
  EXPECT_EQ(Counts(*modal, WalletCurrencyType::Gems), (std::pair<std::int64_t, std::int64_t>{0, 50}));
  EXPECT_FALSE(modal->whiteFlashGroup->gameObject().activeSelf());
  // A rarity without its own animations plays the idle one in every segment.
  EXPECT_EQ(modal->AnimationName(GatchaAnimationSegment::InsertCoins, "Mythic"), "idle");
  // The name is the rarity, an underscore and the segment's own word, which need not equal the
  // enum's name: BallRolling becomes "rolling".
  EXPECT_EQ(modal->AnimationName(GatchaAnimationSegment::BallRolling, "Rare"), "Rare_rolling");
}

}  // namespace
