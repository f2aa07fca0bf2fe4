#pragma once
// The screen recorder's own levelled log. Its level is fixed at ErrorWarningOnly: a line
// is written when its level shares a bit with that, or when the caller says it runs in the
// editor (the library itself never does).

#include <string>
#include <string_view>

#include "platform/engine/core/EnumNames.hpp"

namespace Platform {
class Object;
}

namespace Tessarine::ScreenRecorder {

class Logger {
 public:
  AERORIG_NESTED_ENUM(Level, int, (None, 0), (Debug, 1), (Info, 2), (Warning, 4), (Error, 8), (ErrorWarningOnly, 12),
                      (All, 15));

  static Level LogLevel() noexcept { return Level::ErrorWarningOnly; }
  // Whether a line of that level is written: a caller whose line takes work asks first.
  static bool Writes(Level level) noexcept { return (static_cast<int>(LogLevel()) & static_cast<int>(level)) != 0; }

  // `context` names the calling class ("" for none); `object` is the engine object the line
  // is about, when there is one, so the console can point at it.
  static void Log(std::string_view context, Level level, std::string_view message, bool isEditorProcess = false,
                  const Platform::Object* object = nullptr);

  // The line as it would be written at that level, whatever the fixed level lets through.
  static std::string Format(std::string_view context, Level level, std::string_view message);
};

}  // namespace Tessarine::ScreenRecorder
