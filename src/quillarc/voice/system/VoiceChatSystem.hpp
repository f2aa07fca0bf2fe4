#pragma once
// The services layer's voice chat system: it remembers the voice chat the caller wants to be
// in, runs at most one join, leave or rejoin at a time, moves from one voice chat to another
// by leaving first, rejoins by itself when the connection comes back, leaves when the player
// signs out, keeps the auto-join preference, lowers the game's sound while voice chat is on
// and relays where and whether the overlay shows. Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/Ref.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/framework/listeners/Observable.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/voice/system/IVoiceChatSystem.hpp"
#include "quillarc/voice/system/VoiceChatConfig.hpp"

namespace Platform {
class GameObject;
}

namespace Quillarc::Framework::Systems::VoiceChat {

using Services::VoiceChat::IVoiceChatService;
using Services::VoiceChat::IVoiceChatServiceListener;

class VoiceChatSystem final : public SystemWithListenerBase<IVoiceChatSystemListener>,
                              public IVoiceChatSystem,
                              public IVoiceChatServiceListener,
                              public Authentication::IAuthenticationSystemListener,
                              public std::enable_shared_from_this<VoiceChatSystem> {
 public:
  static constexpr const char* AUTOJOIN_STORAGE_KEY = "qlpsdk.Discord.AutoJoin";

  explicit VoiceChatSystem(std::shared_ptr<const VoiceChatConfig> config);
  ~VoiceChatSystem() override;

  std::string Name() const override { return "VoiceChatSystem"; }
  SystemType Type() const override { return SystemType::VoiceChat; }
  SystemStatus Status() const override { return m_status; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  IReadOnlyObservable<VoiceChatStatus>& GetVoiceChatStatus() override { return *m_voiceChatStatus; }
  float GetRecommendedGameVolumeLevel() const override { return m_recommendedGameVolumeLevel; }
  bool GetAutoJoin() const override;
  void SetAutoJoin(bool autoJoin) override;
  void JoinVoiceChat(const std::string& voiceChatId) override;
  void LeaveVoiceChat() override;
  ParticipantList GetParticipants() const override;
  std::shared_ptr<IVoiceChatParticipant> GetSelf() const override;
  void SetMuted(bool isMuted) override;
  void SetDeafened(bool isDeafened) override;
  void SetVolumeInput(float volume) override;
  float GetVolumeInput() const override;
  void SetVolumeOutput(float volume) override;
  float GetVolumeOutput() const override;
  void SetVolumeParticipant(const std::shared_ptr<IVoiceChatParticipant>& participant, float volume) override;
  void SetVoiceChatUIAnchor(Platform::UI::RectTransform* anchor, bool leftAligned) override;
  void SetVoiceChatUIVisible(bool isVisible) override;
  void SetVoiceChatUITargetId(const std::string& targetVoiceChatId) override;

  // IVoiceChatServiceListener
  void OnParticipantListUpdated(const ParticipantList& participants) override;
  void OnParticipantJoined(const std::shared_ptr<IVoiceChatParticipant>& participant) override;
  void OnParticipantLeft(const std::shared_ptr<IVoiceChatParticipant>& participant) override;
  void OnParticipantUpdated(const std::shared_ptr<IVoiceChatParticipant>& participant) override;
  void OnServiceStatusChanged(Services::ServiceStatus status) override;

  // IAuthenticationSystemListener
  void OnStateChanged(Authentication::AuthenticationState state,
                      std::shared_ptr<const Authentication::AccountView> account) override;

  // For tests.
  const std::optional<std::string>& TargetVoiceChatId() const noexcept { return m_targetVoiceChatId; }
  Platform::GameObject* VoiceChatUIInstance() const;
  bool IsBusy() const noexcept { return m_joinOperation || m_leaveOperation || m_rejoinOperation; }

 private:
  bool ServiceAvailable() const;
  bool InVoiceChat() const;
  void SetSystemStatus(SystemStatus status);
  void StartJoin();
  void StartLeave();
  void OnReadyToRejoinChanged(bool ready);
  static Task<void> JoinAsync(std::shared_ptr<VoiceChatSystem> self);
  static Task<void> LeaveAsync(std::shared_ptr<VoiceChatSystem> self);
  static Task<void> RejoinLoopAsync(std::shared_ptr<VoiceChatSystem> self);

  SystemStatus m_status = SystemStatus::Unavailable;
  std::unique_ptr<Observable<VoiceChatStatus>> m_voiceChatStatus;
  // The game's sound plays at full volume from the start; only voice chat lowers it.
  float m_recommendedGameVolumeLevel = 1.0f;
  std::shared_ptr<const VoiceChatConfig> m_voiceChatConfig;
  std::shared_ptr<IVoiceChatService> m_voiceChatService;
  std::optional<std::string> m_targetVoiceChatId;
  std::shared_ptr<Services::VoiceChat::JoinVoiceChatOperationCancellable> m_joinOperation;
  std::shared_ptr<Services::VoiceChat::LeaveVoiceChatOperationCancellable> m_leaveOperation;
  std::shared_ptr<Services::VoiceChat::RejoinVoiceChatOperationCancellable> m_rejoinOperation;
  std::shared_ptr<Authentication::IAuthenticationSystem> m_authenticationSystem;
  Platform::Ref<Platform::GameObject> m_voiceChatUIInstance;
  Platform::EventHandle m_readyHandle;
};

}  // namespace Quillarc::Framework::Systems::VoiceChat
