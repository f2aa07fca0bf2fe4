#pragma once
// One queued analytics event: the game it belongs to and the copy of the event taken when it
// was emitted.

#include <string>

#include "quillarc/services/analytics/AnalyticsEvent.hpp"

namespace Quillarc::Framework::Services::Analytics {

struct EventData {
  std::string GameName;
  Systems::Analytics::AnalyticsEvent EventInfo;
};

}  // namespace Quillarc::Framework::Services::Analytics
