#pragma once
// The services layer's analytics entry point: hands each event to every analytics service.

#include "quillarc/framework/registries/ISystem.hpp"
#include "quillarc/services/AnalyticsEvent.hpp"

namespace Quillarc::Framework::Systems::Analytics {

class IAnalyticsSystem : public virtual ISystem {
 public:
  // True when at least one service accepted the event.
  virtual bool Emit(const AnalyticsEvent& eventInfo) = 0;

  template <typename TEvent>
  bool Emit(const TEvent& eventInfo) {
    return Emit(AnalyticsEvent::From(eventInfo));
  }
};

}  // namespace Quillarc::Framework::Systems::Analytics
