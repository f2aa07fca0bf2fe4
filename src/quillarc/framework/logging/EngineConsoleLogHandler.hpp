#pragma once

#include "quillarc/framework/logging/ILogHandler.hpp"

namespace Quillarc::Framework {

// Writes the services layer's lines to the engine console: Debug and Info as plain entries,
// Warning as warnings, Error as errors; anything else is not written.
class EngineConsoleLogHandler final : public ILogHandler {
 public:
  void Handle(LogLevel level, std::string_view message) override;
};

}  // namespace Quillarc::Framework
