#include "quillarc/framework/logging/Log.hpp"

#include <atomic>
#include <cstdio>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "quillarc/framework/logging/LoggerStringBuilderPool.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Framework {

namespace {

struct LogState {
  // Re-entrant so that a sink which logs after all does not deadlock its own thread.
  std::recursive_mutex lock;
  std::vector<std::shared_ptr<ILogHandler>> handlers;
  std::atomic<LogLevel> threshold{LogLevel::Warning};
};

// Never destroyed: static destructors may still log at exit.
LogState& State() {
  static LogState* state = new LogState();
  return *state;
}

void ReportFailedSink(const ILogHandler& handler, std::exception_ptr error) {
  std::fprintf(stderr, "[QLA][Log]: log handler %s failed: %s\n", ShortTypeName(typeid(handler)).c_str(),
               ExceptionText(error).c_str());
}

}  // namespace

void LogContext::AppendTo(std::string& out) const {
  if (m_type)
    out += ShortTypeName(*m_type);
  else
    out += m_text;
}

LogLevel Log::Threshold() { return State().threshold.load(std::memory_order_relaxed); }

void Log::SetThreshold(LogLevel level) { State().threshold.store(level, std::memory_order_relaxed); }

bool Log::Passes(LogLevel level) { return level >= Threshold(); }

void Log::AddHandler(std::shared_ptr<ILogHandler> handler) {
  if (!handler) return;
  LogState& state = State();
  std::lock_guard lock(state.lock);
  state.handlers.push_back(std::move(handler));
}

void Log::Shutdown() { LoggerStringBuilderPool::Dispose(); }

void Log::ResetForTests() {
  LogState& state = State();
  {
    std::lock_guard lock(state.lock);
    state.handlers.clear();
  }
  SetThreshold(LogLevel::Warning);
  LoggerStringBuilderPool::ResetForTests();
}

void Log::DispatchFormatted(LogLevel level, LogContext context, std::string_view format,
                            std::span<const FormatArg> args) {
  // Formatting runs outside the lock, in parallel with other callers.
  std::string text = LoggerStringBuilderPool::Get();
  AppendComposite(text, format, args);
  Dispatch(level, context, text);
  LoggerStringBuilderPool::Return(std::move(text));
}

void Log::Dispatch(LogLevel level, LogContext context, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.lock);
  std::string line = LoggerStringBuilderPool::Get();
  line += "[QLA][";
  context.AppendTo(line);
  line += "]: ";
  line += message;
  // By index: a sink that adds a sink must not invalidate this walk; the new one starts with
  // the next line.
  const std::size_t count = state.handlers.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::shared_ptr<ILogHandler> handler = state.handlers[i];
    try {
      handler->Handle(level, line);
    } catch (...) {
      ReportFailedSink(*handler, std::current_exception());
    }
  }
  LoggerStringBuilderPool::Return(std::move(line));
}

}  // namespace Quillarc::Framework
