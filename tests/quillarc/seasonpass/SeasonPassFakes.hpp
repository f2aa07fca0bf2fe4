/*
 * Provides two test doubles for the season pass system: a listener that records what it is told,
 * and an economy system that holds no data and starts no purchases. A test registers the listener,
 * drives the system and then compares the recorded vectors. When it needs a purchase outcome, it
 * calls Purchased on the economy double, which passes the result on to the registered economy
 * listeners.
 */
#pragma once
// What the season pass's tests listen with: its events in order, and an economy system that
// only hosts listeners (the season pass prices and buys through the economy service).

#include <string>
#include <vector>

#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

namespace SeasonPassTests {

namespace SP = Quillarc::Framework::Systems::SeasonPass;
namespace QFS = Quillarc::Framework::Systems;

// Events are only appended and never cleared, so a test that looks at one phase must clear the
// vectors itself or count from the earlier size. The sequence across event kinds is kept in order,
// and the details are kept in a vector per kind.
class SeasonPassEvents final : public SP::ISeasonPassSystemListener {
 public:
  struct Earned {
    bool success;
    std::int64_t amount;
    std::optional<SP::SeasonPassXpEarnedResponse> response;
  };
  struct Claimed {
    bool success;
    SP::ClaimRewardsPayload payload;
    bool fromClaimAll;
    // Shares ownership of the response, so it can still be inspected after the system has let go
    // of it.
    std::shared_ptr<const QFS::Rewards::ClaimedRewardResponse> granted;
  };
  // Only the fact of a change is recorded, not which status it was.
  void OnStatusChanged(QFS::SystemStatus status) override { order.push_back("status"); }
  void OnSeasonPassStatusChanged(SP::SeasonPassDataV2::Status status) override { statuses.push_back(status); }
  // The pass itself is ignored, so a test that needs its content has to read it from the system.
  void OnGetCurrentSeasonPass(bool success, const std::shared_ptr<const SP::SeasonPassDataV2>&) override {
    fetched.push_back(success);
    order.push_back("fetched");
  }
  void OnXpEarned(bool success, std::int64_t amount, const std::optional<SP::SeasonPassXpEarnedResponse>& response) override {
    earned.push_back({success, amount, response});
    order.push_back("earned");
  }
  // The success flag is dropped. An entry in levels says that the event came, not that it
  // succeeded.
  void OnLevelUnlocked(bool, const SP::SeasonPassLevelUnlockedResponse& response) override {
    levels.push_back(response);
    order.push_back("level");
  }
  // Claims don't appear in order, so their place relative to XP or level events can't be checked
  // there. The payload is copied, which keeps it as it was at the time of the event.
  void OnRewardsClaimed(bool success, const SP::ClaimRewardsPayload& payload, bool fromClaimAll,
                        const std::shared_ptr<const QFS::Rewards::ClaimedRewardResponse>& granted) override {
    claimed.push_back({success, payload, fromClaimAll, granted});
  }
  void OnRailPurchased(bool success, const std::string& railId, const std::shared_ptr<SP::SeasonPassRailV2>&) override {
    purchased.push_back({success, railId});
  }
  // Adds one id per rail, so two calls with one rail each look the same as one call with two. The
  // rails must not be null, because each is dereferenced.
  void OnRailOwnershipUpdated(const std::vector<std::shared_ptr<SP::SeasonPassRailV2>>& rails) override {
    for (const auto& rail : rails) ownership.push_back(rail->RailID);
  }

  // Holds only "status", "fetched", "earned" and "level". Pass status changes, claims, purchases
  // and ownership updates go to their own vectors alone.
  std::vector<std::string> order;
  std::vector<SP::SeasonPassDataV2::Status> statuses;
  std::vector<bool> fetched;
  std::vector<Earned> earned;
  std::vector<SP::SeasonPassLevelUnlockedResponse> levels;
  std::vector<Claimed> claimed;
  std::vector<std::pair<bool, std::string>> purchased;
  std::vector<std::string> ownership;
};

class ListeningEconomy final : public QFS::IEconomySystem,
                               public QFS::SystemWithListenerBase<QFS::Economy::IEconomySystemListener> {
 public:
  std::string Name() const override { return "EconomySystem"; }
  QFS::SystemType Type() const override { return QFS::SystemType::Economy; }
  // Available from the start, so code that waits for the economy system does not need Initialise
  // to run first.
  QFS::SystemStatus Status() const override { return QFS::SystemStatus::Available; }
  bool Initialise(Quillarc::Framework::Services::ServiceProviderRegistry&, QFS::SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}
  void RefreshAsync() override {}
  bool HasCurrency(const std::string&) const override { return false; }
  // Returns false and leaves the output count as the caller set it.
  bool HasCurrencyCount(const std::string&, std::int64_t, std::int64_t&) const override { return false; }
  std::shared_ptr<const QFS::Economy::Currency> GetItemCost(const std::string&) const override { return nullptr; }
  // Does nothing and sends no result. A purchase outcome reaches the listeners only when the test
  // calls Purchased.
  void PurchaseStoreItemAsync(const std::string&, const std::optional<std::string>&) override {}
  void PurchaseIntentAsync(std::shared_ptr<const QFS::Economy::EconomyPurchaseIntent>) override {}
  std::vector<std::shared_ptr<const QFS::Economy::EconomyStoreItem>> GetStoreItemsForCategory(const std::string&) const override {
    return {};
  }
  std::vector<QFS::Economy::UnclaimedRealPurchase> GetUnclaimedRealPurchases() const override { return {}; }
  bool RedeemUnclaimedRealPurchase(const QFS::Economy::UnclaimedRealPurchase&) override { return false; }
  const QFS::Economy::CurrencyMap& Currencies() const override { return m_currencies; }
  const QFS::Economy::StoreItemMap& StoreItems() const override { return m_items; }
  std::int64_t GetTotalGemCount(const ::Quillarc::Economy::CurrenciesConfig&) const override { return 0; }

  // Tells the listeners of a store purchase, as the economy system does.
  void Purchased(bool successful, const std::string& itemId,
                 const std::shared_ptr<const QFS::Economy::EconomyPurchaseAck>& ack) {
    Listeners().Dispatch<&QFS::Economy::IEconomySystemListener::OnPurchaseStoreItem>(successful, itemId, ack);
  }

 private:
  // Both maps stay empty. They are members because Currencies and StoreItems return references,
  // which must stay valid for as long as this object lives.
  QFS::Economy::CurrencyMap m_currencies;
  QFS::Economy::StoreItemMap m_items;
};

}  // namespace SeasonPassTests
