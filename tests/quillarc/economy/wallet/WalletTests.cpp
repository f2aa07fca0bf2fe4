/*
 * Checks how a map of held currencies becomes the amounts a wallet display reads, and how the
 * currency config picks pictures and recognises ids. The fixture puts a manager on a game object,
 * hands it whole maps through OnCurrencyUpdated and reads the outcome from the shared
 * WalletDataSource instance. What an update shows depends on the update before it, so the order of
 * calls within a test matters. The config tests need no manager.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/GameObject.hpp"
#include "quillarc/economy/EconomyStandIns.hpp"
#include "quillarc/economy/wallet/WalletDataManager.hpp"
#include "quillarc/economy/wallet/WalletDataSource.hpp"
#include "quillarc/root/RootTestSupport.hpp"

namespace {

using Quillarc::DataSources::WalletDataSource;
using Quillarc::Economy::CurrenciesConfig;
using Quillarc::Economy::CurrencyData;
using Quillarc::Framework::Systems::Economy::Currency;
using Quillarc::Framework::Systems::Economy::CurrencyMap;

CurrenciesConfig Config() {
  CurrenciesConfig config;
  config._freeCurrencyData.Identifier = "FreeCurrency";
  config._premiumCurrencyData.Identifier = "PremiumCurrency";
  config._gemSummaryData.Identifier = "Gems";
  config._gemCurrencyData = {CurrencyData{"GemCommon", {}, "", {}, {}}, CurrencyData{"GemRare", {}, "", {}, {}}};
  config.OnEnable();
  return config;
}

// An id left out of the list is absent from the map, which is how a test says that a currency is
// gone rather than held at zero.
CurrencyMap Wallet(std::initializer_list<std::pair<std::string, std::int64_t>> held) {
  CurrencyMap wallet;
  for (const auto& [id, quantity] : held) wallet.Set(id, std::make_shared<Currency>(id, quantity));
  return wallet;
}

class WalletTest : public RootTests::RootTest {
 protected:
  // The flags are static and outlive a test, so they are cleared before the manager exists;
  // otherwise one test's state would leak into the next.
  WalletTest() {
    Quillarc::WalletDataManager::loadedStartingFreeCurrency = false;
    Quillarc::WalletDataManager::loadedStartingPremiumCurrency = false;
    Quillarc::WalletDataManager::loadedStartingGemCurrency = false;
    Quillarc::WalletDataManager::loadedStartingTotalGemCurrency = false;
    manager = &Platform::GameObject::Create("WalletBar").AddComponent<Quillarc::WalletDataManager>();
    // The manager keeps a pointer to the fixture's own config, which is initialised before this
    // body runs, and gets it before the first Tick.
    manager->_currenciesConfig = &config;
    Tick();
  }
  // Gives {previous, current}. A null entry gives {-1, -1}, so it fails the comparison instead of
  // being dereferenced.
  static std::pair<std::int64_t, std::int64_t> Amounts(
      const Tessarine::DataBinding::DataValue<Tessarine::DataBinding::DataArray<WalletDataSource::CurrencyDetails>>& entry,
      std::size_t i = 0) {
    auto* details = entry.GetTypedValue()[i];
    return details ? std::pair{details->PreviousAmount.GetTypedValue(), details->Amount.GetTypedValue()}
                   : std::pair<std::int64_t, std::int64_t>{-1, -1};
  }

  CurrenciesConfig config = Config();
  Quillarc::WalletDataManager* manager = nullptr;
};

TEST_F(WalletTest, TheFirstValueShowsAtOnceAndLaterOnesKeepTheOldAmountToCountFrom) {
  WalletDataSource* wallet = WalletDataSource::Instance();
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(wallet->Gems.GetTypedValue().size(), 2u);
  manager->OnCurrencyUpdated(Wallet({{"FreeCurrency", 100}, {"PremiumCurrency", 20}, {"GemCommon", 30}, {"GemRare", 70},
                                     {"Tickets", 5}}),
                             {});
  EXPECT_EQ(Amounts(wallet->FreeCurrency), (std::pair<std::int64_t, std::int64_t>{100, 100}));
  // 30 + 70 = 100; counting the 5 tickets would give 105.
  EXPECT_EQ(Amounts(wallet->GemSummary), (std::pair<std::int64_t, std::int64_t>{100, 100}))
      << "the configured gems only, not the tickets";

  manager->OnCurrencyUpdated(Wallet({{"FreeCurrency", 150}, {"GemCommon", 30}, {"GemRare", 70}}), {});
  EXPECT_EQ(Amounts(wallet->FreeCurrency), (std::pair<std::int64_t, std::int64_t>{100, 150}));
  // The earlier 20 is dropped as well: the pair is {0, 0}, not {20, 0}.
  EXPECT_EQ(Amounts(wallet->PremiumCurrency), (std::pair<std::int64_t, std::int64_t>{0, 0})) << "gone from the economy";
  manager->OnCurrencyUpdated(Wallet({{"FreeCurrency", 150}, {"PremiumCurrency", 45}}), {});
  EXPECT_EQ(Amounts(wallet->PremiumCurrency), (std::pair<std::int64_t, std::int64_t>{45, 45})) << "back: a first value again";
  // The same 150 arrived twice, and the repeat did not move the previous amount from 100 to 150.
  EXPECT_EQ(Amounts(wallet->FreeCurrency), (std::pair<std::int64_t, std::int64_t>{100, 150})) << "unchanged keeps its start";
}

TEST_F(WalletTest, AmountsKeepTheirWidth) {
  // Too large for 32 bits, so narrowing anywhere on the way would change the amount.
  const std::int64_t large = 5'000'000'000;
  manager->OnCurrencyUpdated(Wallet({{"FreeCurrency", large}}), {});
  EXPECT_EQ(Amounts(WalletDataSource::Instance()->FreeCurrency).second, large);
}

TEST(CurrenciesConfig, APictureIsTheNearestCountsAndTheFirstOfEquallyNearOnes) {
  CurrencyData gem{"GemCommon", {{1, "one", ""}, {50, "fifty", "fifty-small"}, {500, "five-hundred", ""}}, "", {}, {}};
  struct Case {
    std::int32_t count;
    bool thumbnail;
    std::string url;
  };
  // 30 is 20 away from 50 but 29 from 1; 25 is 24 away from 1 but 25 from 50. The entry for 1 has
  // no thumbnail, so asking for one falls back to its full picture.
  for (const Case& c : {Case{30, false, "fifty"}, Case{25, false, "one"}, Case{10000, false, "five-hundred"},
                        Case{50, true, "fifty-small"}, Case{1, true, "one"}})
    EXPECT_EQ(gem.GetIconURL(c.count, c.thumbnail), c.url) << c.count;
  CurrencyData tie{"T", {{10, "ten", ""}, {20, "twenty", ""}}, "", {}, {}};
  // 15 is 5 away from both entries, so the one listed first wins.
  EXPECT_EQ(tie.GetIconURL(15, false), "ten");
}

TEST(CurrenciesConfig, TheTestsCompareExactlyWhileTheLookupsIgnoreCase) {
  CurrenciesConfig config = Config();
  EXPECT_TRUE(config.IsCoinCurrency("FreeCurrency"));
  EXPECT_FALSE(config.IsCoinCurrency("freecurrency"));
  // Config sets no pictures on this entry, so having a value means only that the id was found.
  EXPECT_TRUE(config.GetCurrencyIconURL("freecurrency", 1, false).has_value());
  EXPECT_TRUE(config.IsGemCurrency("GemRare"));
  EXPECT_FALSE(config.IsGemCurrency("Gems")) << "the summary entry is no gem currency";
  EXPECT_EQ(config.GetCurrencyIconURL("Tickets", 1, false), std::nullopt);
}

}  // namespace
