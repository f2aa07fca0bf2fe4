#pragma once
// The services layer's logger. One process-wide threshold (Warning at start), one line form
// "[QLA][" + context + "]: " + message, and any number of sinks, called in the order added.
//
//   Log::Warn(this, "Provider {0} has no service of type {1}", name, type);
//
// Formatted calls take one to five arguments for "{0}" .. "{4}" (see CompositeFormat.hpp)
// and touch them only when the level passes the threshold. A null message (a null char
// pointer or an empty optional) is dropped.
//
// A sink that throws does not stop the others and never reaches the code that logged: its
// failure is written to standard error (not to the sinks, which could fail again).

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/framework/logging/ILogHandler.hpp"
#include "quillarc/framework/logging/LogContext.hpp"
#include "quillarc/framework/logging/LogLevel.hpp"

namespace Quillarc::Framework {

class Log {
 public:
  static LogLevel Threshold();
  static void SetThreshold(LogLevel level);

  // Adds a sink; null is ignored, the same sink twice receives every line twice.
  static void AddHandler(std::shared_ptr<ILogHandler> handler);

  // Drops the builder pool; sinks and threshold stay and logging goes on.
  static void Shutdown();

  static void Debug(LogContext context, const char* message) {
    LogMessage(LogLevel::Debug, context, message);
  }
  static void Debug(LogContext context, std::string_view message) {
    LogMessage(LogLevel::Debug, context, message);
  }
  static void Debug(LogContext context, const std::string& message) {
    LogMessage(LogLevel::Debug, context, std::string_view(message));
  }
  static void Debug(LogContext context, const std::optional<std::string>& message) {
    LogMessage(LogLevel::Debug, context, message);
  }
  template <typename A1, typename... An>
  static void Debug(LogContext context, std::string_view format, const A1& a1, const An&... an) {
    LogFormat(LogLevel::Debug, context, format, a1, an...);
  }

  static void Info(LogContext context, const char* message) { LogMessage(LogLevel::Info, context, message); }
  static void Info(LogContext context, std::string_view message) {
    LogMessage(LogLevel::Info, context, message);
  }
  static void Info(LogContext context, const std::string& message) {
    LogMessage(LogLevel::Info, context, std::string_view(message));
  }
  static void Info(LogContext context, const std::optional<std::string>& message) {
    LogMessage(LogLevel::Info, context, message);
  }
  template <typename A1, typename... An>
  static void Info(LogContext context, std::string_view format, const A1& a1, const An&... an) {
    LogFormat(LogLevel::Info, context, format, a1, an...);
  }

  static void Warn(LogContext context, const char* message) {
    LogMessage(LogLevel::Warning, context, message);
  }
  static void Warn(LogContext context, std::string_view message) {
    LogMessage(LogLevel::Warning, context, message);
  }
  static void Warn(LogContext context, const std::string& message) {
    LogMessage(LogLevel::Warning, context, std::string_view(message));
  }
  static void Warn(LogContext context, const std::optional<std::string>& message) {
    LogMessage(LogLevel::Warning, context, message);
  }
  template <typename A1, typename... An>
  static void Warn(LogContext context, std::string_view format, const A1& a1, const An&... an) {
    LogFormat(LogLevel::Warning, context, format, a1, an...);
  }

  static void Error(LogContext context, const char* message) {
    LogMessage(LogLevel::Error, context, message);
  }
  static void Error(LogContext context, std::string_view message) {
    LogMessage(LogLevel::Error, context, message);
  }
  static void Error(LogContext context, const std::string& message) {
    LogMessage(LogLevel::Error, context, std::string_view(message));
  }
  static void Error(LogContext context, const std::optional<std::string>& message) {
    LogMessage(LogLevel::Error, context, message);
  }
  template <typename A1, typename... An>
  static void Error(LogContext context, std::string_view format, const A1& a1, const An&... an) {
    LogFormat(LogLevel::Error, context, format, a1, an...);
  }

  // Tests only: no sinks, threshold Warning, a fresh builder pool.
  static void ResetForTests();

 private:
  static bool Passes(LogLevel level);

  static void LogMessage(LogLevel level, LogContext context, const char* message) {
    if (message) LogMessage(level, context, std::string_view(message));
  }
  static void LogMessage(LogLevel level, LogContext context, const std::optional<std::string>& message) {
    if (message) LogMessage(level, context, std::string_view(*message));
  }
  static void LogMessage(LogLevel level, LogContext context, std::string_view message) {
    if (Passes(level)) Dispatch(level, context, message);
  }

  template <typename... A>
  static void LogFormat(LogLevel level, LogContext context, std::string_view format, const A&... args) {
    static_assert(sizeof...(A) >= 1 && sizeof...(A) <= 5, "the logger takes one to five arguments");
    if (!Passes(level)) return;
    const std::array<FormatArg, sizeof...(A)> packed{MakeFormatArg(args)...};
    DispatchFormatted(level, context, format, packed);
  }

  static void DispatchFormatted(LogLevel level, LogContext context, std::string_view format,
                                std::span<const FormatArg> args);
  static void Dispatch(LogLevel level, LogContext context, std::string_view message);
};

}  // namespace Quillarc::Framework
