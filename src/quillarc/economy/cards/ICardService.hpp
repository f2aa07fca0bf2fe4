#pragma once
// The card service: one operation per card action the back-end performs. Every operation it
// hands out is already started; null means the service cannot serve now.

#include <memory>
#include <string>
#include <vector>

#include "quillarc/economy/cards/CardErrors.hpp"
#include "quillarc/economy/cards/CardSystemConfig.hpp"
#include "quillarc/economy/rewards/ClaimedRewardResponse.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Services::Cards {

using ClaimedRewardPtr = std::shared_ptr<const Systems::Rewards::ClaimedRewardResponse>;
using CardSystemConfigPtr = std::shared_ptr<const Systems::Cards::CardsGetCardSystemConfigResponse>;

// A pack opening, crush, forge or upgrade: what it granted.
class CardSystemOperationCancellable : public AsyncOperationWithValueCancellable<ClaimedRewardPtr, CardError> {};

class ClaimDailyRewardOperationCancellable
    : public AsyncOperationWithValueCancellable<ClaimedRewardPtr, ClaimDailyRewardError> {};

// A success's error field holds Error (the zero value): only the success flag tells.
class GetCardSystemConfigOperationCancellable
    : public AsyncOperationWithValueCancellable<CardSystemConfigPtr, GetCardSystemConfigError> {};

class ICardService : public virtual IService {
 public:
  virtual std::shared_ptr<GetCardSystemConfigOperationCancellable> GetCardSystemConfig() = 0;
  virtual std::shared_ptr<CardSystemOperationCancellable> OpenCardPackAsync(const std::string& packInstanceId) = 0;
  virtual std::shared_ptr<CardSystemOperationCancellable> CrushCardAsync(const std::string& cardInstanceId) = 0;
  virtual std::shared_ptr<CardSystemOperationCancellable> ForgeCardAsync(const std::string& cardInstanceId) = 0;
  virtual std::shared_ptr<CardSystemOperationCancellable> UpgradeCardAsync(
      const std::string& cardInstanceId, const std::string& toRarity,
      const std::vector<std::string>& additionalCopiesInstanceIds) = 0;
  virtual std::shared_ptr<ClaimDailyRewardOperationCancellable> ClaimDailyRewardAsync() = 0;
};

}  // namespace Quillarc::Framework::Services::Cards
