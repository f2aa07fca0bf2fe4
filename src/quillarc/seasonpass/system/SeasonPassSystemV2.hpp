#pragma once
// The services layer's season pass: fetches the current pass whenever something may have
// changed it, turns race results into season experience, claims rewards slot by slot or all
// at once, buys and prices the premium rail, keeps the player's season pass facts on the
// device, and tells its listeners the outcome of everything it does. Main thread only; one
// refresh, one earn, one claim and one rail purchase at a time.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/auth/IUserPropertySystem.hpp"
#include "quillarc/economy/economy/IEconomyService.hpp"
#include "quillarc/economy/economy/IEconomySystem.hpp"
#include "quillarc/economy/tiers/ITierSystem.hpp"
#include "quillarc/framework/listeners/ListenerHandler.hpp"
#include "quillarc/framework/retry/RetryController.hpp"
#include "quillarc/framework/retry/RetryPolicy.hpp"
#include "quillarc/seasonpass/ISeasonPassServiceV2.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"
#include "quillarc/seasonpass/system/SeasonPassStorage.hpp"

namespace Quillarc::Framework::Systems::SeasonPass {

namespace FSP = Services::SeasonPass;

class SeasonPassSystemV2 final : public ISeasonPassSystemV2,
                                 public Authentication::IAuthenticationSystemListener,
                                 public UserProperty::IUserPropertySystemListener,
                                 public Economy::IEconomySystemListener,
                                 public Tiers::ITierSystemListener {
 public:
  static constexpr const char* GenericPremiumRailId = "SeasonPass_Generic_Premium";
  // Where the first-time-flow reward sits.
  static constexpr SeasonPassRailV2::RailType FirstTimeFlowRewardRailType = SeasonPassRailV2::RailType::Free;
  static constexpr std::int32_t FirstTimeFlowRewardLevel = 1;

  // clock: the device's UTC clock (tests set it).
  explicit SeasonPassSystemV2(SeasonPassDataV2::Clock clock = {});
  ~SeasonPassSystemV2() override;

  std::string Name() const override { return "SeasonPassV2"; }
  SystemType Type() const override { return SystemType::SeasonPass; }
  SystemStatus Status() const override { return _status; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override { UpdateStatus(); }
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override;

  std::shared_ptr<const SeasonPassDataV2> CurrentSeasonPass() const override { return m_currentSeasonPass; }
  // The live model, for the system's own bookkeeping and its tests.
  const std::shared_ptr<SeasonPassDataV2>& MutableSeasonPass() const { return m_currentSeasonPass; }
  SeasonPassStorage* Storage() const override { return m_storage.get(); }
  void AddListener(ISeasonPassSystemListener* listener) override { m_listeners.AddListener(listener); }
  void RemoveListener(ISeasonPassSystemListener* listener) override { m_listeners.RemoveListener(listener); }

  bool RefreshCurrentSeasonPassAsync() override;
  bool EarnXpFromGameEvent(const std::string& gameEvent) override { return EarnXpFromGameEventAsync(gameEvent); }
  bool EarnXpFromGameEventAsync(const std::string& eventType);
  void PurchaseRailAsync(const std::string& railId) override;
  bool ClaimRewardsAsync(const ClaimRewardsPayload& payload, bool fromClaimAll = false) override;
  void ClaimAllRewardsAsync() override;
  std::shared_ptr<SeasonPassSlotRewardV2> ClaimableFirstTimeFlowReward() const override;
  bool HasClaimableFirstTimeFlowReward() const override { return ClaimableFirstTimeFlowReward() != nullptr; }
  void SkipRewardDisplayForReward(const SeasonPassSlotRewardV2::SlotRewardId& id) override;
  bool ShouldSkipRewardDisplayForReward(const std::string& railId, std::int32_t level) override;
  // A rail purchase is under way: the purchase button stays disabled until its answer.
  bool IsPurchasingRail() const { return m_purchasingRail; }

  // The first-pass retry's schedule: 5 attempts, 1 s then 2.5 times longer each time.
  const Retry::RetryPolicy& SoftlaunchRetryPolicy() const { return *_softlaunchRetryPolicy; }
  std::string GenerateRequestId(const std::string& prefix);

  // authentication
  void OnStateChanged(Authentication::AuthenticationState state,
                      std::shared_ptr<const Authentication::AccountView> account) override;
  void OnVerifyEmailCodeCompleted(const Authentication::AuthenticationResult& result,
                                  Authentication::AuthVerificationType authType,
                                  Authentication::OperationContext context) override;
  // user properties
  void OnUserPropertiesSynced(bool success,
                              std::shared_ptr<const UserProperty::IUserPropertyResults> propertyResults) override;
  // economy
  void OnPurchaseStoreItem(bool successful, const std::string& itemId,
                           const std::shared_ptr<const Economy::EconomyPurchaseAck>& purchaseAck) override;
  void OnRedeemUnclaimedRealPurchaseCompleted(bool result, const Economy::UnclaimedRealPurchase& unclaimedItem,
                                              const std::shared_ptr<const Economy::EconomyPurchaseAck>& purchaseAck) override;
  // tiers
  void OnClaimEnrichmentRewardComplete(Services::Tiers::ClaimEnrichmentError error,
                                       std::optional<std::string> errorMessage, Tiers::TierEnrichmentType enrichment,
                                       std::shared_ptr<const Tiers::ClaimedEnrichmentResponse> response,
                                       std::any context) override;
  void OnTierChanged(std::optional<std::string> oldTierId, Services::Tiers::TierType oldTierType,
                     std::optional<std::string> newTierId, Services::Tiers::TierType newTierType) override;

 private:
  void UpdateStatus();
  // The fetch's operation, or null when refused (after its warning).
  std::shared_ptr<FSP::GetSeasonPassOperationCancellable> StartRefresh();
  // Takes a fetched pass in: updated in place under the same id, replaced otherwise.
  void ApplyPass(const SeasonPassData& record, std::int64_t serverTime, bool announceRails);
  void PricePremiumRails();
  void UpdateSlotRewardClaimedStates(const ClaimRewardsPayload& payload);
  void MarkFirstTimeFlowClaimed();
  void CancelAll();
  void FetchSoftlaunchSeasonPassRetryAsync();
  std::int64_t UnixNow() const;

  Task<void> AwaitRefreshAsync(std::shared_ptr<FSP::GetSeasonPassOperationCancellable> operation,
                               std::weak_ptr<int> alive);
  Task<void> AwaitEarnAsync(std::shared_ptr<FSP::SeasonPassEarnXpOperationCancellable> operation,
                            std::weak_ptr<int> alive);
  Task<void> AwaitClaimAsync(std::shared_ptr<FSP::SeasonPassClaimRewardsOperationCancellable> operation,
                             ClaimRewardsPayload payload, bool fromClaimAll, std::weak_ptr<int> alive);
  Task<void> PurchaseRailTask(std::string railId, std::weak_ptr<int> alive);

  SeasonPassDataV2::Clock m_clock;
  std::shared_ptr<SeasonPassDataV2> m_currentSeasonPass;
  std::unique_ptr<SeasonPassStorage> m_storage;
  SystemStatus _status = SystemStatus::Unavailable;
  std::shared_ptr<FSP::ISeasonPassServiceV2> _seasonPassService;
  std::shared_ptr<Services::IEconomyService> _economyService;
  std::shared_ptr<Authentication::IAuthenticationSystem> _authenticationSystem;
  std::shared_ptr<UserProperty::IUserPropertySystem> _userPropertySystem;
  std::shared_ptr<IEconomySystem> _economySystem;
  std::shared_ptr<Tiers::ITierSystem> _tierSystem;
  std::shared_ptr<FSP::GetSeasonPassOperationCancellable> _refreshOperation;
  std::shared_ptr<FSP::SeasonPassClaimRewardsOperationCancellable> _claimRewardsOperation;
  std::shared_ptr<FSP::SeasonPassEarnXpOperationCancellable> _earnXpOperation;
  std::shared_ptr<Retry::RetryController<bool>> _softlaunchRetry;
  std::shared_ptr<Retry::RetryPolicy> _softlaunchRetryPolicy;
  std::int32_t _requestCounter = 0;
  bool _requiresRefreshSeasonPass = false;
  bool m_purchasingRail = false;
  std::vector<SeasonPassSlotRewardV2::SlotRewardId> SkipRewardDisplayForRewards;
  ListenerHandler<ISeasonPassSystemListener> m_listeners;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Framework::Systems::SeasonPass
