/*
 * Passes log calls on to the services layer's log under one fixed context name. Finished messages
 * go straight through; the four format calls meet in Write, which builds the text in a pooled
 * string and then picks the log method that matches the level.
 */
#include "quillarc/connection/provider/HeroicLabsLogAdapter.hpp"

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/logging/LoggerStringBuilderPool.hpp"

namespace Quillarc::Providers::HeroicLabs {

void HeroicLabsLogAdapter::DebugFormat(std::string_view format, std::span<const Framework::FormatArg> args) {
  Write(Framework::LogLevel::Debug, format, args);
}
void HeroicLabsLogAdapter::ErrorFormat(std::string_view format, std::span<const Framework::FormatArg> args) {
  Write(Framework::LogLevel::Error, format, args);
}
void HeroicLabsLogAdapter::InfoFormat(std::string_view format, std::span<const Framework::FormatArg> args) {
  Write(Framework::LogLevel::Info, format, args);
}
void HeroicLabsLogAdapter::WarnFormat(std::string_view format, std::span<const Framework::FormatArg> args) {
  Write(Framework::LogLevel::Warning, format, args);
}

void HeroicLabsLogAdapter::Debug(const std::string& message) { Framework::Log::Debug(CONTEXT_NAME, message); }
void HeroicLabsLogAdapter::Info(const std::string& message) { Framework::Log::Info(CONTEXT_NAME, message); }
void HeroicLabsLogAdapter::Warning(const std::string& message) { Framework::Log::Warn(CONTEXT_NAME, message); }
void HeroicLabsLogAdapter::Error(const std::string& message) { Framework::Log::Error(CONTEXT_NAME, message); }

void HeroicLabsLogAdapter::Write(Framework::LogLevel level, std::string_view format,
                                 std::span<const Framework::FormatArg> args) {
  std::string builder = Framework::LoggerStringBuilderPool::Get();
  Framework::AppendComposite(builder, format, args);
  // The text is copied out first because Return takes the builder over; after that line the
  // builder must not be read.
  std::string text = builder;
  Framework::LoggerStringBuilderPool::Return(std::move(builder));
  switch (level) {
    case Framework::LogLevel::Debug:
      Framework::Log::Debug(CONTEXT_NAME, text);
      break;
    case Framework::LogLevel::Info:
      Framework::Log::Info(CONTEXT_NAME, text);
      break;
    case Framework::LogLevel::Warning:
      Framework::Log::Warn(CONTEXT_NAME, text);
      break;
    case Framework::LogLevel::Error:
      Framework::Log::Error(CONTEXT_NAME, text);
      break;
    // A level other than these four produces no line, although its text has been formatted by
    // then. A new level needs its own case here.
    default:
      break;
  }
}

}  // namespace Quillarc::Providers::HeroicLabs
