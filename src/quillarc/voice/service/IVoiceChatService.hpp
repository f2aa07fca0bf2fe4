#pragma once
// The services layer's voice chat contracts: a participant, the handle of the one voice chat
// the player can be in, the service's listener, the service itself and the bases of its
// join, leave and rejoin operations. A voice chat is named by an id the caller chooses (the
// game passes its party id).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/framework/listeners/IReadOnlyObservable.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IServiceWithListeners.hpp"
#include "quillarc/voice/service/VoiceChatError.hpp"

namespace Quillarc::Framework::Services::VoiceChat {

class IVoiceChatParticipant {
 public:
  virtual ~IVoiceChatParticipant() = default;
  // The participant's game account id; may be missing.
  virtual const std::optional<std::string>& TessarineUserId() const = 0;
  virtual bool IsLocal() const = 0;
  // 0..1: how loud this device plays them, or for the local player the microphone's level.
  virtual float Volume() const = 0;
  virtual bool IsMuted() const = 0;
  virtual bool IsSpeaking() const = 0;
  virtual bool IsDeafened() const = 0;
  virtual bool CompareWith(const IVoiceChatParticipant* other) const = 0;
};

using ParticipantList = std::vector<std::shared_ptr<IVoiceChatParticipant>>;

class IVoiceChatHandle {
 public:
  virtual ~IVoiceChatHandle() = default;
  // Empty while the player is in no voice chat.
  virtual const std::optional<std::string>& Id() const = 0;
  virtual std::shared_ptr<IVoiceChatParticipant> Self() const = 0;
  // The live list: later changes show in it.
  virtual const ParticipantList& Participants() const = 0;
  virtual bool IsValid() const = 0;
};

class IVoiceChatServiceListener {
 public:
  virtual ~IVoiceChatServiceListener() = default;
  virtual void OnParticipantListUpdated(const ParticipantList& participants) {}
  virtual void OnParticipantJoined(const std::shared_ptr<IVoiceChatParticipant>& participant) {}
  virtual void OnParticipantLeft(const std::shared_ptr<IVoiceChatParticipant>& participant) {}
  virtual void OnParticipantUpdated(const std::shared_ptr<IVoiceChatParticipant>& participant) {}
  virtual void OnServiceStatusChanged(ServiceStatus status) {}
};

class JoinVoiceChatOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<IVoiceChatHandle>, VoiceChatError> {};
class LeaveVoiceChatOperationCancellable : public AsyncOperationNoValueCancellable<VoiceChatError> {};
class RejoinVoiceChatOperationCancellable : public AsyncOperationNoValueCancellable<VoiceChatError> {};

class IVoiceChatService : public virtual IServiceWithListeners<IVoiceChatServiceListener> {
 public:
  virtual std::shared_ptr<IVoiceChatHandle> GetVoiceChatHandle() const = 0;
  virtual IReadOnlyObservable<bool>& IsReadyToRejoin() = 0;
  // Not yet started: the caller starts them.
  virtual std::shared_ptr<JoinVoiceChatOperationCancellable> JoinVoiceChatAsync(const std::string& voiceChatId) = 0;
  virtual std::shared_ptr<LeaveVoiceChatOperationCancellable> LeaveVoiceChatAsync() = 0;
  virtual std::shared_ptr<RejoinVoiceChatOperationCancellable> RejoinVoiceChatAsync() = 0;
  virtual void SetVolumeInput(float volume) = 0;
  virtual float GetVolumeInput() const = 0;
  virtual void SetVolumeOutput(float volume) = 0;
  virtual float GetVolumeOutput() const = 0;
  virtual void SetMuted(bool isMuted) = 0;
  virtual void SetDeafened(bool isDeafened) = 0;
  virtual void SetVolumeParticipant(const std::shared_ptr<IVoiceChatParticipant>& participant, float volume) = 0;
};

}  // namespace Quillarc::Framework::Services::VoiceChat
