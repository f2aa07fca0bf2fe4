#pragma once
// The chat-and-voice provider's configuration asset ("DiscordConfig"), made in the editor and
// handed to the provider by the services root.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc {

struct DiscordConfig {
  // The numbers are the SDK's own severities; there is no 0.
  AERORIG_NESTED_ENUM(LoggingSeverity, std::int32_t, (Verbose, 1), (Info, 2), (Warning, 3), (Error, 4), (None, 5));

  static constexpr const char* kAssetName = "DiscordConfig";

  std::uint64_t ApplicationID = 0;
  std::uint64_t PublisherID = 0;
  float MaxReconnectWaitTime = 5.0f;
  float SignInRetryDelaySeconds = 20.0f;
  float TokenRefreshWindowSeconds = 300.0f;
  float OperationTimeoutSeconds = 15.0f;
  float AuthorizeTimeoutSeconds = 180.0f;
  LoggingSeverity LoggingLevel = LoggingSeverity::None;

  static std::optional<DiscordConfig> Load(std::string* error = nullptr);
};
AERORIG_ASSET(DiscordConfig, ApplicationID, PublisherID, MaxReconnectWaitTime, SignInRetryDelaySeconds,
              TokenRefreshWindowSeconds, OperationTimeoutSeconds, AuthorizeTimeoutSeconds, LoggingLevel);

}  // namespace Quillarc
