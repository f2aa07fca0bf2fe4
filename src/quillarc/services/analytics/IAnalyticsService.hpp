#pragma once
// What the analytics system asks of a provider's analytics service.

#include <string>

#include "quillarc/framework/registries/IService.hpp"
#include "quillarc/services/analytics/AnalyticsEvent.hpp"

namespace Quillarc::Framework::Services::Analytics {

using Systems::Analytics::AnalyticsEvent;

class IAnalyticsService : public virtual IService {
 public:
  virtual void SetAccountId(const std::string& accountId) = 0;
  virtual void SetVendorId(const std::string& vendorId) = 0;
  // True when the service took the event.
  virtual bool Emit(const AnalyticsEvent& eventInfo) = 0;
};

}  // namespace Quillarc::Framework::Services::Analytics
