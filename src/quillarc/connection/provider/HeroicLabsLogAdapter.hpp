#pragma once
// Where the meta-game client's log calls go: lines of the services layer's log under the
// context "HeroicLabsInternal". The text is formatted before the threshold is applied, as the
// client hands over a finished format call.

#include <span>
#include <string_view>

#include "platform/backend/metagame/ILogger.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/framework/logging/LogLevel.hpp"

namespace Quillarc::Providers::HeroicLabs {

class HeroicLabsLogAdapter final : public Platform::MetaGame::ILogger {
 public:
  static constexpr const char* CONTEXT_NAME = "HeroicLabsInternal";

  // The meta-game container's and systems' finished lines.
  void Debug(const std::string& message) override;
  void Info(const std::string& message) override;
  void Warning(const std::string& message) override;
  void Error(const std::string& message) override;

  void DebugFormat(std::string_view format, std::span<const Framework::FormatArg> args);
  void ErrorFormat(std::string_view format, std::span<const Framework::FormatArg> args);
  void InfoFormat(std::string_view format, std::span<const Framework::FormatArg> args);
  void WarnFormat(std::string_view format, std::span<const Framework::FormatArg> args);

 private:
  static void Write(Framework::LogLevel level, std::string_view format,
                    std::span<const Framework::FormatArg> args);
};

}  // namespace Quillarc::Providers::HeroicLabs
