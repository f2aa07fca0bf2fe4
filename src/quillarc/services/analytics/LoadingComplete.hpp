#pragma once
// Analytics: the boot splash handed over to the game.

#include <cstdint>

#include "quillarc/services/analytics/AnalyticsEvent.hpp"

namespace Quillarc::Framework::Systems::Analytics {

struct LoadingComplete {
  static constexpr const char* kEventName = "LoadingComplete";
  static constexpr std::uint32_t kEventVersion = 1;
  AnalyticsEvent::FieldList Fields() const { return {}; }
};

}  // namespace Quillarc::Framework::Systems::Analytics
