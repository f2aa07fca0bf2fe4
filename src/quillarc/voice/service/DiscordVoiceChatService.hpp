#pragma once
// The chat-and-voice provider's voice chat service: it holds the one voice chat the player can
// be in (its handle), keeps the participants in step with the SDK's call and lobby callbacks,
// applies the volumes and the mute and deafen switches, publishes its status and a
// ready-to-rejoin flag, and hands out the join, leave and rejoin operations. Its only caller is
// the voice chat system. The SDK's callbacks reach it on the main thread; it takes no lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/framework/listeners/Observable.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"
#include "quillarc/voice/service/DiscordVoiceChatHandle.hpp"
#include "quillarc/voice/service/IVoiceChatService.hpp"

namespace Quillarc::Providers::Discord {

class DiscordServiceProvider;

using namespace Framework::Services::VoiceChat;

class DiscordVoiceChatService final : public Framework::Services::ServiceWithListenerBase<IVoiceChatServiceListener>,
                                      public IVoiceChatService,
                                      public std::enable_shared_from_this<DiscordVoiceChatService> {
 public:
  static constexpr const char* USER_METADATA_KEY_TESSARINE_ID = "tessarineUserId";
  // The signed-in game account's id, or none.
  using AccountReader = std::function<std::optional<std::string>()>;

  DiscordVoiceChatService(DiscordServiceProvider* provider, AccountReader account = {});

  std::string Name() const override { return "DiscordVoiceChat"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::VoiceChat; }
  Framework::Services::ServiceStatus Status() const override { return m_status; }
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  std::shared_ptr<IVoiceChatHandle> GetVoiceChatHandle() const override { return m_handle; }
  Framework::IReadOnlyObservable<bool>& IsReadyToRejoin() override { return m_readyToRejoin; }
  std::shared_ptr<JoinVoiceChatOperationCancellable> JoinVoiceChatAsync(const std::string& voiceChatId) override;
  std::shared_ptr<LeaveVoiceChatOperationCancellable> LeaveVoiceChatAsync() override;
  std::shared_ptr<RejoinVoiceChatOperationCancellable> RejoinVoiceChatAsync() override;
  void SetVolumeInput(float volume) override;
  float GetVolumeInput() const override;
  void SetVolumeOutput(float volume) override;
  float GetVolumeOutput() const override;
  void SetMuted(bool isMuted) override;
  void SetDeafened(bool isDeafened) override;
  void SetVolumeParticipant(const std::shared_ptr<IVoiceChatParticipant>& participant, float volume) override;

  // Used by the operations.
  const std::shared_ptr<DiscordVoiceChatHandle>& Handle() const noexcept { return m_handle; }
  void UpdateVoiceChatHandle(const std::string& voiceChatId, const std::shared_ptr<Platform::ChatVoice::Call>& call);
  void ClearVoiceChatHandle();

  // The SDK's callbacks, public for the tests that play the SDK.
  void OnClientStatusChanged(Platform::ChatVoice::ClientStatus status, Platform::ChatVoice::ClientError error, std::int32_t detail);
  void OnCallStatusChanged(Platform::ChatVoice::CallStatus status, Platform::ChatVoice::CallError error, std::int32_t detail);
  void OnParticipantChanged(std::uint64_t userId, bool added);
  void OnSpeakingStatusChanged(std::uint64_t userId, bool isPlayingSound);
  void OnVoiceStateChanged(std::uint64_t userId);
  void OnLobbyMemberUpdated(std::uint64_t lobbyId, std::uint64_t memberId);

 private:
  void SetStatus(Framework::Services::ServiceStatus status);
  std::shared_ptr<DiscordVoiceChatParticipant> MakeParticipant(std::uint64_t userId, std::optional<std::string> accountId) const;
  std::optional<std::string> MemberAccountId(std::uint64_t userId) const;
  template <typename F>
  void Guarded(const char* where, F&& work);

  DiscordServiceProvider* m_provider;
  AccountReader m_account;
  std::shared_ptr<DiscordVoiceChatHandle> m_handle = std::make_shared<DiscordVoiceChatHandle>();
  Framework::Observable<bool> m_readyToRejoin;
  Framework::Services::ServiceStatus m_status = Framework::Services::ServiceStatus::Unavailable;
  Platform::ChatVoice::CallStatus m_lastCallStatus = Platform::ChatVoice::CallStatus::Disconnected;
  Platform::EventHandle m_clientStatusHandle;
};

}  // namespace Quillarc::Providers::Discord
