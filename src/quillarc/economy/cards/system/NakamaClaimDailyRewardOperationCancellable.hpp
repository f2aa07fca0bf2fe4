#pragma once
// Claims the daily reward. The back-end grants it once a day; its refusals come back as the
// claim's own errors.

#include "quillarc/economy/cards/ICardService.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Cards {

class NakamaClaimDailyRewardOperationCancellable final
    : public Framework::Services::Cards::ClaimDailyRewardOperationCancellable {
 public:
  // The gRPC-style codes the claim tells apart.
  enum class GrpcStatus { InvalidArgument = 3, Internal = 13, Unavailable = 14, NoRewards = 17 };

  explicit NakamaClaimDailyRewardOperationCancellable(HeroicLabsServiceProvider* provider) : _provider(provider) {}

  static Framework::Services::Cards::ClaimDailyRewardError MapError(const std::exception_ptr& exception);

 private:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

  HeroicLabsServiceProvider* _provider;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Cards
