#pragma once
// What the season pass remembers per player on the device: whether the first-time-flow reward
// was claimed and the season pass screen seen (per account), and per account and pass the
// experience and premium ownership the screen showed last and the claimed rewards whose
// display did not finish. Values are cached and written through at every change.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/framework/storage/IStorageService.hpp"
#include "quillarc/seasonpass/SeasonPassDataV2.hpp"

namespace Quillarc::Framework::Services {
class ServiceProviderRegistry;
}

namespace Quillarc::Framework::Systems::SeasonPass {

class SeasonPassStorage final : public Authentication::IAuthenticationSystemListener {
 public:
  using SlotRewardId = SeasonPassSlotRewardV2::SlotRewardId;
  // The names are the storage namespaces: part of the stored format.
  AERORIG_NESTED_ENUM(StorageKey, std::int32_t, (SeasonPass_CachedGainedXp, 0), (SeasonPass_CachedGainedXpDate, 1),
                      (SeasonPass_CancelledClaimRewards, 2), (SeasonPass_HasClaimedFirstTimeFlowReward, 3),
                      (SeasonPass_HasViewedSeasonPass, 4), (SeasonPass_LastSeenPremiumOwnedStatus, 5),
                      (SeasonPass_LastSeenXp, 6));

  // currentPassId: the season pass system's current pass, none without one.
  explicit SeasonPassStorage(std::function<std::optional<std::string>()> currentPassId)
      : m_currentPassId(std::move(currentPassId)) {}
  ~SeasonPassStorage() override;

  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry);
  void Shutdown();
  void RefreshValues();
  void ResetValues();
  void RemoveCancelledClaimRewards(const std::vector<std::shared_ptr<SeasonPassSlotRewardV2>>& slotRewards);

  const std::optional<bool>& HasClaimedFirstTimeFlowReward() const { return _hasClaimedFirstTimeFlowReward; }
  void SetHasClaimedFirstTimeFlowReward(std::optional<bool> value);
  const std::optional<bool>& HasViewedSeasonPass() const { return _hasViewedSeasonPass; }
  void SetHasViewedSeasonPass(std::optional<bool> value);
  const std::optional<bool>& LastSeenPremiumOwnedStatus() const { return _lastSeenPremiumOwnedStatus; }
  void SetLastSeenPremiumOwnedStatus(std::optional<bool> value);
  const std::optional<std::int32_t>& LastSeenXp() const { return _lastSeenXp; }
  void SetLastSeenXp(std::optional<std::int32_t> value);
  const std::optional<std::vector<SlotRewardId>>& CancelledClaimRewards() const { return _cancelledClaimRewards; }
  void SetCancelledClaimRewards(std::optional<std::vector<SlotRewardId>> value);

  std::optional<std::string> AccountId() const;
  std::optional<std::string> CurrentSeasonPassId() const { return m_currentPassId ? m_currentPassId() : std::nullopt; }
  // The record key of a value: the account, and for a per-pass value the pass too; none
  // while either is missing.
  std::optional<std::string> GetStorageId(StorageKey key) const;

  std::optional<bool> GetBool(StorageKey key) const;
  bool SetBool(StorageKey key, bool value);
  std::optional<std::int32_t> GetInt(StorageKey key) const;
  bool SetInt(StorageKey key, std::int32_t value);
  std::optional<std::string> GetString(StorageKey key) const;
  bool SetString(StorageKey key, const std::string& value);
  std::optional<std::vector<SlotRewardId>> GetSlotRewardIds(StorageKey key) const;
  bool SetSlotRewardIds(StorageKey key, const std::vector<SlotRewardId>& ids);

  void OnStateChanged(Authentication::AuthenticationState state,
                      std::shared_ptr<const Authentication::AccountView> account) override;

 private:
  std::optional<bool> _hasClaimedFirstTimeFlowReward;
  std::optional<std::vector<SlotRewardId>> _cancelledClaimRewards;
  std::optional<bool> _hasViewedSeasonPass;
  std::optional<bool> _lastSeenPremiumOwnedStatus;
  std::optional<std::int32_t> _lastSeenXp;
  std::shared_ptr<Services::Storage::IStorageService> _storageService;
  std::shared_ptr<Authentication::IAuthenticationSystem> _authenticationSystem;
  std::function<std::optional<std::string>()> m_currentPassId;
};

}  // namespace Quillarc::Framework::Systems::SeasonPass
