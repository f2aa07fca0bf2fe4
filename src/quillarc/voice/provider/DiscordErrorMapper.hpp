#pragma once
// Turns the SDK's results into the services layer's errors: voice chat errors for the voice
// operations, authentication errors for the token operations.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/vendors/chatvoice/ChatVoiceTypes.hpp"
#include "quillarc/auth/AuthenticationError.hpp"
#include "quillarc/voice/service/VoiceChatError.hpp"

namespace Quillarc::Providers::Discord {

class DiscordErrorMapper {
 public:
  using VoiceChatError = Framework::Services::VoiceChat::VoiceChatError;
  using AuthenticationError = Framework::Services::Authentication::AuthenticationError;

  static std::pair<VoiceChatError, std::string> Map(const Platform::ChatVoice::ClientResult& result);
  static std::pair<AuthenticationError, std::string> MapAuthError(const Platform::ChatVoice::ClientResult& result);
  // For results of the web-request error type, by their error code.
  static VoiceChatError MapErrorCode(std::int32_t code);
  static AuthenticationError MapErrorCodeAuth(std::int32_t code);
};

}  // namespace Quillarc::Providers::Discord
