#pragma once
// The services layer's analytics entry point: hands each event to every analytics service.

#include <string>

#include "quillarc/framework/registries/ISystem.hpp"
#include "quillarc/services/analytics/AnalyticsEvent.hpp"

namespace Quillarc::Framework::Systems::Analytics {

class IAnalyticsSystem : public virtual ISystem {
 public:
  // True when at least one service accepted the event.
  virtual bool Emit(const AnalyticsEvent& eventInfo) = 0;
  // The device's vendor id, for every analytics service that files events under it.
  virtual void SetVendorId(const std::string& id) {}

  template <typename TEvent>
  bool Emit(const TEvent& eventInfo) {
    return Emit(AnalyticsEvent::From(eventInfo));
  }
};

}  // namespace Quillarc::Framework::Systems::Analytics
