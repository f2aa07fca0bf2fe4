#pragma once
// The load of one web ad: the view's web view loads the ad page, and the first of its page
// finished (status 200 loads it, another status fails) and loading error decides, unless the
// operation is cancelled or LoadTimeoutSeconds pass first.

#include <memory>

#include "quillarc/services/ads/LoadAdOperationCancellable.hpp"
#include "quillarc/services/ads/falcon/FalconAdsConfig.hpp"

namespace Quillarc::Framework::Services::Ads {

class FalconLoadAdOperationCancellable final : public LoadAdOperationCancellable {
 public:
  FalconLoadAdOperationCancellable(std::shared_ptr<Systems::Ads::IAdView> view, std::shared_ptr<const FalconAdsConfig> config,
                                   UnixClock clock);

 protected:
  Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::shared_ptr<const FalconAdsConfig> m_config;
};

}  // namespace Quillarc::Framework::Services::Ads
