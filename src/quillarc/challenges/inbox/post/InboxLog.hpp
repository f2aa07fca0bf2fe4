#pragma once
// The inbox's lines on the engine console begin with its tag.

#include <string>
#include <string_view>

#include "platform/engine/core/Console.hpp"

namespace Quillarc::Framework::Systems::Messaging {

inline constexpr std::string_view kInboxLogTag = "[RichInbox] ";

inline std::string InboxTagged(std::string_view line) {
  std::string text(kInboxLogTag);
  text += line;
  return text;
}

inline void InboxWarning(std::string_view line) { Platform::Console::LogWarning(InboxTagged(line)); }
inline void InboxLogLine(std::string_view line) { Platform::Console::Log(InboxTagged(line)); }

}  // namespace Quillarc::Framework::Systems::Messaging
