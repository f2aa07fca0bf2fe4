#pragma once
// The chat-and-voice work behind the voice chat service: joining a voice chat (microphone
// permission, the lobby whose secret is the voice chat's id, that lobby's call, the handle
// filled), leaving it (every call ended, every lobby left) and rejoining it after a lost
// connection with a bounded number of attempts. Each composed operation starts its steps
// itself and cancels the running one when it is cancelled; every path ends in a result.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValue.hpp"
#include "quillarc/voice/provider/DiscordConfig.hpp"
#include "quillarc/voice/provider/DiscordOperationResult.hpp"
#include "quillarc/voice/service/IVoiceChatService.hpp"

namespace Quillarc::Providers::Discord {

class DiscordVoiceChatService;

using Framework::Services::VoiceChat::VoiceChatError;
using ClientPtr = std::shared_ptr<Platform::ChatVoice::ChatVoiceClient>;
using ServicePtr = std::shared_ptr<DiscordVoiceChatService>;

using JoinLobbyResult = DiscordOperationResultWithValue<VoiceChatError, std::uint64_t>;
class DiscordJoinLobbyOperationCancellable final : public Framework::AsyncOperationCancellable<JoinLobbyResult, VoiceChatError> {
 public:
  DiscordJoinLobbyOperationCancellable(ClientPtr client, DiscordConfig config, std::string secret,
                                       Platform::ChatVoice::Metadata lobbyMetadata, Platform::ChatVoice::Metadata memberMetadata)
      : m_client(std::move(client)),
        m_config(config),
        m_secret(std::move(secret)),
        m_lobbyMetadata(std::move(lobbyMetadata)),
        m_memberMetadata(std::move(memberMetadata)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  Framework::Task<ResultPtr> AttemptWithTimeLimitAsync();
  Framework::Task<ResultPtr> AttemptAsync(Framework::CancellationToken token);

  ClientPtr m_client;
  DiscordConfig m_config;
  std::string m_secret;
  Platform::ChatVoice::Metadata m_lobbyMetadata;
  Platform::ChatVoice::Metadata m_memberMetadata;
};

using JoinCallResult = Framework::OperationResultWithValue<VoiceChatError, std::shared_ptr<Platform::ChatVoice::Call>>;
class DiscordJoinCallOperationCancellable final : public Framework::AsyncOperationCancellable<JoinCallResult, VoiceChatError> {
 public:
  DiscordJoinCallOperationCancellable(ClientPtr client, std::uint64_t lobbyId) : m_client(std::move(client)), m_lobbyId(lobbyId) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  ResultPtr Fail(VoiceChatError error, const std::string& message) const;
  ClientPtr m_client;
  std::uint64_t m_lobbyId;
};

class DiscordLeaveCallsOperationCancellable final : public Framework::AsyncOperationNoValueCancellable<VoiceChatError> {
 public:
  explicit DiscordLeaveCallsOperationCancellable(ClientPtr client) : m_client(std::move(client)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  ClientPtr m_client;
};

class DiscordLeaveLobbiesOperationCancellable final : public Framework::AsyncOperationNoValueCancellable<VoiceChatError> {
 public:
  explicit DiscordLeaveLobbiesOperationCancellable(ClientPtr client) : m_client(std::move(client)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  ClientPtr m_client;
};

class DiscordLeaveVoiceChatOperationCancellable final : public Framework::Services::VoiceChat::LeaveVoiceChatOperationCancellable {
 public:
  DiscordLeaveVoiceChatOperationCancellable(ServicePtr service, ClientPtr client)
      : m_service(std::move(service)), m_client(std::move(client)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  ServicePtr m_service;
  ClientPtr m_client;
};

class DiscordJoinVoiceChatOperationCancellable final : public Framework::Services::VoiceChat::JoinVoiceChatOperationCancellable {
 public:
  DiscordJoinVoiceChatOperationCancellable(ServicePtr service, ClientPtr client, DiscordConfig config, std::string voiceChatId,
                                           std::string ownAccountId)
      : m_service(std::move(service)),
        m_client(std::move(client)),
        m_config(config),
        m_voiceChatId(std::move(voiceChatId)),
        m_ownAccountId(std::move(ownAccountId)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  // Leaves whatever the failed join got into; its own result does not matter.
  Framework::Task<void> LeaveToCleanUpAsync();

  ServicePtr m_service;
  ClientPtr m_client;
  DiscordConfig m_config;
  std::string m_voiceChatId;
  std::string m_ownAccountId;
};

class DiscordRejoinVoiceChatOperationCancellable final : public Framework::Services::VoiceChat::RejoinVoiceChatOperationCancellable {
 public:
  static constexpr int kBaseDelayMs = 1000;
  static constexpr int kMaxAttempts = 4;
  static constexpr double kJitterFactor = 0.5;

  DiscordRejoinVoiceChatOperationCancellable(ServicePtr service, ClientPtr client, DiscordConfig config, std::string voiceChatId,
                                             std::string ownAccountId)
      : m_service(std::move(service)),
        m_client(std::move(client)),
        m_config(config),
        m_voiceChatId(std::move(voiceChatId)),
        m_ownAccountId(std::move(ownAccountId)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  ServicePtr m_service;
  ClientPtr m_client;
  DiscordConfig m_config;
  std::string m_voiceChatId;
  std::string m_ownAccountId;
};

AERORIG_ENUM(RequestMicrophonePermissionError, std::int32_t, (Denied, 0));

// Asks the device for the microphone once; a refusal is remembered on the device, and later
// joins fail without asking until the permission is granted in the device's settings.
class RequestMicrophonePermissionOperation final : public Framework::AsyncOperationNoValue<RequestMicrophonePermissionError> {
 public:
  static constexpr const char* PLAYER_PREF_KEY_PERMISSIONS_DENIED = "Quillarc.Discord.MicrophonePermissionsDenied";
  static constexpr const char* kPermission = "android.permission.RECORD_AUDIO";

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
};

}  // namespace Quillarc::Providers::Discord
