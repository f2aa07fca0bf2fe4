#pragma once
// One pass of the catalogue's unlock flags over the player's services inventory: an item with
// a requirement is unlocked exactly when the inventory holds its item id. The pass remembers,
// per user and item in device preferences, whether the item was owned at the last pass on
// this device; items owned now and not then are new, and up to four of them are shown in the
// reward popup once the player is in the hub (never while a forged item waits for its reveal).

#include <memory>
#include <string>
#include <vector>

#include "game/core/root/ManagerConfigs.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/OperationResult.hpp"

namespace SKV {

AERORIG_ENUM(LoadCosmeticUnlocksError, std::int32_t, (Error, 0), (Cancelled, 1));

class LoadCosmeticUnlocksOperationCancellable
    : public Quillarc::Framework::AsyncOperationNoValueCancellable<LoadCosmeticUnlocksError> {};

class LoadCosmeticUnlocksAsync final : public LoadCosmeticUnlocksOperationCancellable {
 public:
  static constexpr int kPresentDelayMilliseconds = 500;
  static constexpr std::size_t kMaxRewardsShown = 4;

  explicit LoadCosmeticUnlocksAsync(const CosmeticConfig& config) : m_config(config) {}

  // Items a pass that this one replaced had found new but not yet shown: their flags are
  // written, so no later pass would find them new again. This pass shows them with its own,
  // those the player still owns.
  void CarryOver(std::vector<std::shared_ptr<UnlockItemBase>> unshown) { m_carried = std::move(unshown); }
  // The items this pass found new (the carried ones first) while it has still to show them;
  // empty once it shows them or decides not to.
  const std::vector<std::shared_ptr<UnlockItemBase>>& Unshown() const noexcept { return m_unshown; }

  // The device preference that remembers whether the user owned the item at the last pass.
  static std::string FlagKey(const std::string& prefix, const std::string& userId, const std::string& valueName) {
    return prefix + userId + valueName;
  }

 protected:
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  // Rewrites one item's flag; true when the item is newly owned.
  bool UpdateItem(UnlockItemBase& item, const std::string& key) const;
  Quillarc::Framework::Task<void> PresentAsync(std::vector<std::shared_ptr<UnlockItemBase>> unlocked);

  const CosmeticConfig& m_config;
  std::vector<std::shared_ptr<UnlockItemBase>> m_carried;
  std::vector<std::shared_ptr<UnlockItemBase>> m_unshown;
};

}  // namespace SKV
