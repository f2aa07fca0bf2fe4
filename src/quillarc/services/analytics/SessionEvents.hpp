/*
 * Defines the records for a session's start, its move to the background and its return. Each
 * carries a name and version for the catalogue and lists its members through Fields.
 */
#pragma once
// The session events the analytics system emits by itself.

#include <cstdint>
#include <optional>
#include <string>

#include "quillarc/services/analytics/AnalyticsEvent.hpp"

namespace Quillarc::Framework::Systems::Analytics {

struct SessionStart {
  static constexpr const char* kEventName = "SessionStart";
  static constexpr std::uint32_t kEventVersion = 1;
  std::optional<std::string> SdkVersion;
  std::optional<std::string> GameVersion;
  // These names are what the collector receives, so renaming one changes the event's shape.
  AnalyticsEvent::FieldList Fields() const { return {{"SdkVersion", SdkVersion}, {"GameVersion", GameVersion}}; }
};

struct SessionBackground {
  static constexpr const char* kEventName = "SessionBackground";
  static constexpr std::uint32_t kEventVersion = 1;
  AnalyticsEvent::FieldList Fields() const { return {}; }
};

struct SessionForeground {
  static constexpr const char* kEventName = "SessionForeground";
  static constexpr std::uint32_t kEventVersion = 1;
  AnalyticsEvent::FieldList Fields() const { return {}; }
};

}  // namespace Quillarc::Framework::Systems::Analytics
