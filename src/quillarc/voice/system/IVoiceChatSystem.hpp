#pragma once
// The one entry to voice chat for the game and the voice chat overlay: the caller names the
// voice chat it wants to be in (the game passes its party id) or asks to leave; progress is an
// observable status and listener events. Refused requests are events, never exceptions.

#include <memory>
#include <string>

#include "quillarc/framework/listeners/IReadOnlyObservable.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/SystemStatus.hpp"
#include "quillarc/voice/service/IVoiceChatService.hpp"

namespace Platform::UI {
class RectTransform;
}

namespace Quillarc::Framework::Systems::VoiceChat {

using Services::VoiceChat::IVoiceChatParticipant;
using Services::VoiceChat::ParticipantList;
using Services::VoiceChat::VoiceChatError;

AERORIG_ENUM(VoiceChatStatus, std::int32_t, (Disconnected, 0), (Connecting, 1), (Connected, 2), (Disconnecting, 3),
             (Reconnecting, 4), (Error, 5));
AERORIG_ENUM(VoiceChatLeaveReason, std::int32_t, (Client, 0), (FailedToReconnect, 1));

class IVoiceChatSystemListener {
 public:
  virtual ~IVoiceChatSystemListener() = default;
  virtual void OnJoinedVoiceChat() {}
  virtual void OnJoinVoiceChatFailed(VoiceChatError error) {}
  virtual void OnLeftVoiceChat(VoiceChatLeaveReason reason) {}
  virtual void OnLeaveVoiceChatFailed(VoiceChatError error) {}
  virtual void OnParticipantListUpdated(const ParticipantList& participants) {}
  virtual void OnParticipantJoined(const std::shared_ptr<IVoiceChatParticipant>& participant) {}
  virtual void OnParticipantLeft(const std::shared_ptr<IVoiceChatParticipant>& participant) {}
  virtual void OnParticipantUpdated(const std::shared_ptr<IVoiceChatParticipant>& participant) {}
  virtual void OnVoiceChatUIVisibilityChanged(bool isVisible) {}
  virtual void OnVoiceChatUIAnchorChanged(Platform::UI::RectTransform* anchor, bool leftAligned) {}
  virtual void OnVoiceChatUITargetIdChanged(const std::string& targetVoiceChatId) {}
  virtual void OnSystemStatusChanged(SystemStatus status) {}
};

class IVoiceChatSystem : public virtual ISystemWithListeners<IVoiceChatSystemListener> {
 public:
  virtual IReadOnlyObservable<VoiceChatStatus>& GetVoiceChatStatus() = 0;
  // The multiplier of the game's own sound: low while voice chat is on.
  virtual float GetRecommendedGameVolumeLevel() const = 0;
  virtual bool GetAutoJoin() const = 0;
  virtual void SetAutoJoin(bool autoJoin) = 0;
  virtual void JoinVoiceChat(const std::string& voiceChatId) = 0;
  virtual void LeaveVoiceChat() = 0;
  virtual ParticipantList GetParticipants() const = 0;
  virtual std::shared_ptr<IVoiceChatParticipant> GetSelf() const = 0;
  virtual void SetMuted(bool isMuted) = 0;
  virtual void SetDeafened(bool isDeafened) = 0;
  virtual void SetVolumeInput(float volume) = 0;
  virtual float GetVolumeInput() const = 0;
  virtual void SetVolumeOutput(float volume) = 0;
  virtual float GetVolumeOutput() const = 0;
  virtual void SetVolumeParticipant(const std::shared_ptr<IVoiceChatParticipant>& participant, float volume) = 0;
  // Where the overlay hangs and which way it opens; the first anchor makes the overlay.
  virtual void SetVoiceChatUIAnchor(Platform::UI::RectTransform* anchor, bool leftAligned) = 0;
  virtual void SetVoiceChatUIVisible(bool isVisible) = 0;
  virtual void SetVoiceChatUITargetId(const std::string& targetVoiceChatId) = 0;
};

}  // namespace Quillarc::Framework::Systems::VoiceChat
