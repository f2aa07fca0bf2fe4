/*
 * Sends each log line through Write, which drops it when logging is off or nobody listens, then
 * builds one entry and, under a single lock, prints it and hands it to the subscribers. The echo
 * and enable flags are atomics, so they are read and set without that lock.
 */
#include "platform/engine/core/Console.hpp"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/engine/core/LogSwitch.hpp"
#include "platform/engine/core/Object.hpp"

namespace Platform {

namespace {
// Recursive because handlers run with the lock held: one that logs in turn would otherwise
// deadlock on its own thread.
std::recursive_mutex& ConsoleMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}
std::atomic<bool> g_echo{true};
std::atomic<bool> g_logEnabled{true};
}  // namespace

Event<const ConsoleEntry&>& Console::Written() {
  static Event<const ConsoleEntry&> written;
  return written;
}

void Console::Log(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }

void Console::LogWarning(std::string_view message, const Object* context) {
  Write(LogType::Warning, message, context);
}

void Console::LogError(std::string_view message, const Object* context) {
  Write(LogType::Error, message, context);
}

void Console::Write(LogType type, std::string_view message, const Object* context) {
  // This switch comes before everything else, so it silences subscribers as well as the echo.
  if (!g_logEnabled.load(std::memory_order_relaxed)) return;
  // A line nobody reads is not built: the silent runs (benchmarks, quiet tools) log from hot
  // paths that must not allocate.
  if (!Heard()) return;
  // The entry is built before the lock is taken. Copying the message also supplies the terminating
  // null that %s needs and a string_view does not promise.
  ConsoleEntry entry{type, std::string(message), context ? context->GetName() : std::string()};
  std::lock_guard lock(ConsoleMutex());
  if (g_echo.load(std::memory_order_relaxed)) {
    // An error "no fuel" with a context named Car prints as "error: no fuel (Car)"; a plain log
    // line has no prefix.
    const char* tag = type == LogType::Error ? "error: " : type == LogType::Warning ? "warning: " : "";
    if (entry.contextName.empty())
      std::fprintf(stderr, "%s%s\n", tag, entry.message.c_str());
    else
      std::fprintf(stderr, "%s%s (%s)\n", tag, entry.message.c_str(), entry.contextName.c_str());
  }
  // A subscriber that throws must not turn a log line into a failure of the logging code.
  Written().InvokeEach(
      [](std::exception_ptr) { std::fputs("error: a console subscriber threw an exception\n", stderr); }, entry);
}

void Console::SetEcho(bool echo) { g_echo.store(echo, std::memory_order_relaxed); }

bool Console::Echo() { return g_echo.load(std::memory_order_relaxed); }

bool Console::Heard() { return Echo() || !Written().Empty(); }

void LogSwitch::SetEnabled(bool enabled) { g_logEnabled.store(enabled, std::memory_order_relaxed); }

bool LogSwitch::Enabled() { return g_logEnabled.load(std::memory_order_relaxed); }

}  // namespace Platform
