#pragma once

#include <string_view>

#include "quillarc/framework/logging/LogLevel.hpp"

namespace Quillarc::Framework {

// A log sink. It receives each finished line, one at a time, under the logger's lock: it
// must not block on a thread that logs, and should not log itself.
class ILogHandler {
 public:
  virtual ~ILogHandler() = default;
  // The text is valid for the duration of the call.
  virtual void Handle(LogLevel level, std::string_view message) = 0;
};

}  // namespace Quillarc::Framework
