/*
 * Filters a line by its level's bit, prefixes it with the recorder's tag and passes it to the
 * matching console channel.
 */
#include "platform/vendors/screenrecorder/Logger.hpp"

#include "platform/engine/core/Console.hpp"

namespace Tessarine::ScreenRecorder {

std::string Logger::Format(std::string_view context, Level level, std::string_view message) {
  // "RecordingTimer" at Debug gives "[TessarineVideoRecorder.RecordingTimer][Debug] " before the
  // message. Debug and Info share one console channel, so the extra tag tells them apart.
  std::string line = context.empty() ? "[TessarineVideoRecorder]" : "[TessarineVideoRecorder." + std::string(context) + "]";
  line += level == Level::Debug ? "[Debug] " : " ";
  line += message;
  return line;
}

void Logger::Log(std::string_view context, Level level, std::string_view message, bool isEditorProcess,
                 const Platform::Object* object) {
  // Warning passes because 12 & 4 is 4; Info stops because 12 & 2 is 0, unless isEditorProcess is
  // set.
  if ((static_cast<int>(LogLevel()) & static_cast<int>(level)) == 0 && !isEditorProcess) return;
  switch (level) {
    case Level::Debug:
    case Level::Info: Platform::Console::Log(Format(context, level, message), object); break;
    case Level::Warning: Platform::Console::LogWarning(Format(context, level, message), object); break;
    case Level::Error: Platform::Console::LogError(Format(context, level, message), object); break;
    default: break;  // a combination of levels is no line's level
  }
}

}  // namespace Tessarine::ScreenRecorder
