#pragma once
// The engine console: plain, warning and error entries, each with an optional context
// object. Entries go to standard error and to every subscriber of Console::Written, which
// is how tests read what the game logged.

#include <string>
#include <string_view>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"

namespace Platform {

class Object;

AERORIG_ENUM(LogType, int, (Log, 0), (Warning, 1), (Error, 2));

struct ConsoleEntry {
  LogType type = LogType::Log;
  std::string message;
  std::string contextName;  // the context object's name, empty without one
};

class Console {
 public:
  static void Log(std::string_view message, const Object* context = nullptr);
  static void LogWarning(std::string_view message, const Object* context = nullptr);
  static void LogError(std::string_view message, const Object* context = nullptr);
  static void Write(LogType type, std::string_view message, const Object* context = nullptr);

  // Off by default in tests that only subscribe; on for the program.
  static void SetEcho(bool echo);
  static bool Echo();
  // Whether a line written now reaches anyone (the echo or a subscriber). A caller whose line
  // takes work to build asks this first.
  static bool Heard();

  // Called on the writing thread, under the console's lock: keep handlers short.
  static Event<const ConsoleEntry&>& Written();
};

}  // namespace Platform
