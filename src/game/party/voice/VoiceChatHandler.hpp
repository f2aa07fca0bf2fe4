#pragma once
// The party's voice channel: the players of one party talk in the voice chat named by the
// party's id. The handler joins and leaves it as the party changes, shows the overlay at the
// current screen's anchor once the player is past the first tutorial race, lowers the game's
// music and effects while people talk, and offers the device's settings when the microphone
// is not allowed. Made, updated and shut down by the party manager. When the leader renews
// the voice chat's key (the party lost someone), the handler moves to the new one.

#include <memory>
#include <string>

#include "game/core/managers/IPartySystemListener.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/voice/system/IVoiceChatSystem.hpp"

namespace Tessarine::Party {
class PartySystem;
}

namespace SKV::Managers {

class IAudioManager;
class IUIManager;
class OnboardingManager;
class VoiceChatAnchorController;

class VoiceChatHandler final : public Quillarc::Framework::Systems::VoiceChat::IVoiceChatSystemListener,
                               public Tessarine::Party::IPartySystemListener {
 public:
  static constexpr const char* kMicrophoneQuestion =
      "Microphone access is required for voice chat. Go to settings and enable it now?";

  explicit VoiceChatHandler(VoiceChatAnchorController& anchors);
  ~VoiceChatHandler() override;

  void Update();
  void Shutdown();
  void TryShowVoiceChat();

  // IPartySystemListener
  void OnJoinedParty(const Party& party, Tessarine::Party::EJoinPartyReason reason) override;
  void OnUserJoinedParty(const PartyMember& member, const Party& party) override;
  void OnUserLeftParty(const PartyMember& member, const Party& party) override;
  void OnLeftParty(const Party& party, Tessarine::Party::ELeavePartyReason reason) override;
  void OnPartyDataReceived(const PartyData& data) override;
  void OnPartyLeaderChanged(const PartyMember& leader, const Party& party) override;

  // IVoiceChatSystemListener
  void OnJoinVoiceChatFailed(Quillarc::Framework::Services::VoiceChat::VoiceChatError error) override;

 private:
  bool ShouldJoin() const;
  bool InVoiceChat() const;
  bool MayShow() const;
  void OnAnchorChanged();
  void TryJoinVoiceChat();
  // A key the handler has not joined by yet: in the voice chat, or due to be, it goes there.
  void FollowVoiceKey();
  void LeaveVoiceChat();
  void OpenMicrophoneSettings();

  std::shared_ptr<Quillarc::Framework::Systems::VoiceChat::IVoiceChatSystem> _voiceChatSystem;
  Tessarine::Party::PartySystem* _partySystem = nullptr;
  IAudioManager* _audioManager = nullptr;
  OnboardingManager* _onboardingManager = nullptr;
  IUIManager* _uiManager = nullptr;
  VoiceChatAnchorController* _voiceChatAnchorController = nullptr;
  Platform::EventHandle m_anchorHandle;
  std::string _knownVoiceSecret;
};

}  // namespace SKV::Managers
