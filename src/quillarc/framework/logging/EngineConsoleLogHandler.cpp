/*
 * Maps a line's level to one engine console call and passes the text on unchanged, testing no
 * threshold, since Log drops lines below it before dispatching.
 */
#include "quillarc/framework/logging/EngineConsoleLogHandler.hpp"

#include "platform/engine/core/Console.hpp"

namespace Quillarc::Framework {

void EngineConsoleLogHandler::Handle(LogLevel level, std::string_view message) {
  switch (level) {
    case LogLevel::Debug:
    case LogLevel::Info:
      Platform::Console::Log(message);
      break;
    case LogLevel::Warning:
      Platform::Console::LogWarning(message);
      break;
    case LogLevel::Error:
      Platform::Console::LogError(message);
      break;
    default:
      break;
  }
}

}  // namespace Quillarc::Framework
