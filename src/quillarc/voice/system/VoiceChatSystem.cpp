/*
 * Turns join and leave requests into service operations and steers them by the wanted id in
 * m_targetVoiceChatId. StartJoin, StartLeave and OnReadyToRejoinChanged each store an operation in
 * a member and launch a coroutine, which runs it, awaits the result, empties the member, settles
 * the observable status and then tells the listeners. JoinAsync and LeaveAsync look at the wanted
 * id again when they finish, so a request made meanwhile is picked up there. The object must be
 * owned by a shared_ptr, because the coroutines and the ready handler rely on it.
 */
#include "quillarc/voice/system/VoiceChatSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/operations/AsyncOperationRunExtensions.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"

namespace Quillarc::Framework::Systems::VoiceChat {

namespace {
using Services::ServiceStatus;
using Authentication::AuthenticationState;
}  // namespace

VoiceChatSystem::VoiceChatSystem(std::shared_ptr<const VoiceChatConfig> config)
    : m_voiceChatStatus(std::make_unique<Observable<VoiceChatStatus>>()), m_voiceChatConfig(std::move(config)) {}

// The service and the authentication system are shared and may outlive this object. Both were
// given a raw pointer to it, so it has to take itself off their listener lists.
VoiceChatSystem::~VoiceChatSystem() {
  if (m_voiceChatService) {
    m_voiceChatService->IsReadyToRejoin().ValueChanged().Remove(m_readyHandle);
    m_voiceChatService->RemoveListener(this);
  }
  if (m_authenticationSystem) m_authenticationSystem->RemoveListener(this);
}

bool VoiceChatSystem::Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) {
  // The first provider that yields a service wins; the assignment inside the condition is
  // intended.
  for (const auto& provider : providerRegistry.GetProvidersFor<IVoiceChatService>(false))
    if ((m_voiceChatService = provider->GetService<IVoiceChatService>())) break;
  if (!m_voiceChatService || !m_voiceChatConfig) return false;
  m_voiceChatService->AddListener(this);
  // The handler holds a weak pointer because a strong one would close a cycle: the service keeps
  // the handler, the handler this system, and this system the service. The destructor, which
  // removes the handler, would then never run.
  std::weak_ptr<VoiceChatSystem> weak = weak_from_this();
  m_readyHandle = m_voiceChatService->IsReadyToRejoin().ValueChanged().Add([weak](const bool&, const bool& ready) {
    if (auto self = weak.lock()) self->OnReadyToRejoinChanged(ready);
  });
  m_voiceChatStatus->SetValue(VoiceChatStatus::Disconnected);
  // The default is written only while the key is missing, so a player who turned auto-join off
  // keeps that choice on later starts.
  if (!Platform::Preferences::HasKey(AUTOJOIN_STORAGE_KEY)) SetAutoJoin(true);
  m_authenticationSystem = systemRegistry.GetSystemWithInterface<Authentication::IAuthenticationSystem>();
  if (!m_authenticationSystem) {
    Log::Error(this, "AuthenticationSystem is not available");
    return false;
  }
  m_authenticationSystem->AddListener(this);
  // Reads the present state once, because OnServiceStatusChanged reports only later changes.
  SetSystemStatus(m_voiceChatService->Status() == ServiceStatus::Available ? SystemStatus::Available : SystemStatus::Unavailable);
  return true;
}

void VoiceChatSystem::Shutdown() {
  // Set directly rather than through SetSystemStatus, so listeners get no status event during
  // shutdown.
  m_status = SystemStatus::Unavailable;
  if (m_authenticationSystem) m_authenticationSystem->RemoveListener(this);
  if (Platform::GameObject* overlay = m_voiceChatUIInstance.Get()) Platform::Object::Destroy(overlay);
  m_voiceChatUIInstance = nullptr;
  // Each member is emptied before its operation is cancelled, so IsBusy no longer counts that
  // operation if the cancel resumes the waiting coroutine at once.
  if (auto join = std::exchange(m_joinOperation, nullptr)) join->Cancel();
  if (auto leave = std::exchange(m_leaveOperation, nullptr)) leave->Cancel();
  if (auto rejoin = std::exchange(m_rejoinOperation, nullptr)) rejoin->Cancel();
}

// Moves the recommended volume towards its target at a fixed speed per second, independent of
// frame rate. With the default speeds and limit, going from 1.0 down to 0.07 takes 0.93 / 4 =
// about 0.23 seconds, and coming back takes 0.93 / 0.25 = about 3.7 seconds.
void VoiceChatSystem::Update() {
  if (!m_voiceChatConfig || !m_voiceChatService) return;
  const VoiceChatStatus status = m_voiceChatStatus->Value();
  // With the flag set only Connected lowers the sound; without it, so do connecting, reconnecting
  // and disconnecting.
  const bool ducked = m_voiceChatConfig->ShouldDuckOnJoin ? status == VoiceChatStatus::Connected : status != VoiceChatStatus::Disconnected;
  const float target = ducked ? m_voiceChatConfig->AudioMaxVolumeInVoiceChat : 1.0f;
  const float speed = ducked ? m_voiceChatConfig->AudioDuckingSpeed : m_voiceChatConfig->AudioUnduckingSpeed;
  const float step = speed * Platform::Time::deltaTime();
  const float distance = target - m_recommendedGameVolumeLevel;
  // Landing on the target once it is within one step prevents swinging around it. With steps of
  // 0.2 the volume goes 1.0, 0.8, 0.6, 0.4, 0.2, and then straight to 0.07.
  m_recommendedGameVolumeLevel = std::abs(distance) <= step ? target : m_recommendedGameVolumeLevel + std::copysign(step, distance);
}

// --- state --------------------------------------------------------------------------------------

bool VoiceChatSystem::ServiceAvailable() const {
  return m_voiceChatService && m_voiceChatService->Status() == ServiceStatus::Available;
}

bool VoiceChatSystem::InVoiceChat() const {
  auto handle = m_voiceChatService ? m_voiceChatService->GetVoiceChatHandle() : nullptr;
  return handle && handle->IsValid();
}

void VoiceChatSystem::SetSystemStatus(SystemStatus status) {
  // Listeners hear only real changes, and m_status is already updated when they are called.
  if (status == m_status) return;
  m_status = status;
  Listeners().Dispatch<&IVoiceChatSystemListener::OnSystemStatusChanged>(status);
}

bool VoiceChatSystem::GetAutoJoin() const { return Platform::Preferences::GetInt(AUTOJOIN_STORAGE_KEY, 0) == 1; }

void VoiceChatSystem::SetAutoJoin(bool autoJoin) {
  Platform::Preferences::SetInt(AUTOJOIN_STORAGE_KEY, autoJoin ? 1 : 0);
  Platform::Preferences::Save();
}

// --- requests -----------------------------------------------------------------------------------

void VoiceChatSystem::JoinVoiceChat(const std::string& voiceChatId) {
  // An empty id is refused before the wanted id is touched, so an earlier request stays in force.
  if (voiceChatId.empty()) {
    Listeners().Dispatch<&IVoiceChatSystemListener::OnJoinVoiceChatFailed>(VoiceChatError::InvalidId);
    return;
  }
  m_targetVoiceChatId = voiceChatId;
  if (!ServiceAvailable()) {
    m_targetVoiceChatId.reset();
    Listeners().Dispatch<&IVoiceChatSystemListener::OnJoinVoiceChatFailed>(VoiceChatError::ServiceUnavailable);
    return;
  }
  // Storing the id is enough while a join or leave runs. If "B" is requested while "A" is being
  // joined, JoinAsync sees that "A" is no longer wanted and leaves it, and LeaveAsync then joins
  // "B".
  if (IsBusy()) return;
  auto handle = m_voiceChatService->GetVoiceChatHandle();
  // Being in another voice chat starts only a leave here; the wanted id stays set, and LeaveAsync
  // joins it afterwards. Already being in the wanted one is reported as a failed join, not as a
  // success.
  if (!handle->IsValid())
    StartJoin();
  else if (handle->Id() != m_targetVoiceChatId)
    StartLeave();
  else
    Listeners().Dispatch<&IVoiceChatSystemListener::OnJoinVoiceChatFailed>(VoiceChatError::AlreadyInTargetVoiceChat);
}

void VoiceChatSystem::LeaveVoiceChat() {
  // Cleared before the check for a running leave, so a move from one voice chat to another turns
  // into a plain leave.
  m_targetVoiceChatId.reset();
  if (m_leaveOperation) return;
  if (!ServiceAvailable()) {
    Listeners().Dispatch<&IVoiceChatSystemListener::OnLeaveVoiceChatFailed>(VoiceChatError::ServiceUnavailable);
    return;
  }
  // No leave event is sent from here; JoinAsync reports how the join ended. If the join succeeds
  // in spite of the cancel, the emptied wanted id no longer matches and JoinAsync leaves again.
  if (m_joinOperation) {
    m_joinOperation->Cancel();
    return;
  }
  // When the cancelled rejoin ends as a failure, RejoinLoopAsync announces the departure, with
  // FailedToReconnect as the reason.
  if (m_rejoinOperation) {
    m_rejoinOperation->Cancel();
    return;
  }
  if (InVoiceChat())
    StartLeave();
  else
    Listeners().Dispatch<&IVoiceChatSystemListener::OnLeaveVoiceChatFailed>(VoiceChatError::NotInVoiceChat);
}

void VoiceChatSystem::StartJoin() {
  if (m_joinOperation) return;
  m_voiceChatStatus->SetValue(VoiceChatStatus::Connecting);
  // The member must be set before JoinAsync is called, because the coroutine takes its operation
  // from there.
  m_joinOperation = m_voiceChatService->JoinVoiceChatAsync(m_targetVoiceChatId.value_or(""));
  JoinAsync(shared_from_this());
}

// The shared pointer is passed by value so that the coroutine's frame keeps the system alive
// across the await.
Task<void> VoiceChatSystem::JoinAsync(std::shared_ptr<VoiceChatSystem> self) {
  auto operation = self->m_joinOperation;
  AsyncOperationRunExtensions::Run(operation);
  auto result = co_await operation->GetTask();
  // Shutdown may have emptied the member meanwhile, so only this operation's own entry is cleared.
  // Doing it before the events lets a listener start a new request from its handler.
  if (self->m_joinOperation == operation) self->m_joinOperation = nullptr;
  if (result->IsSuccess()) {
    const auto& handle = result->Value();
    // An empty wanted id also counts as different, which covers a LeaveVoiceChat call made during
    // the join.
    if (!handle || handle->Id() != self->m_targetVoiceChatId) {
      self->StartLeave();
      co_return;
    }
    Log::Debug(self.get(), "OnJoinedVoiceChat");
    self->m_voiceChatStatus->SetValue(VoiceChatStatus::Connected);
    self->Listeners().Dispatch<&IVoiceChatSystemListener::OnJoinedVoiceChat>();
    self->Listeners().Dispatch<&IVoiceChatSystemListener::OnParticipantListUpdated>(handle->Participants());
    co_return;
  }
  Log::Error(self.get(), "OnJoinVoiceChatFailed: {0} ({1})", result->ErrorMessage().value_or(""), Platform::EnumName(result->Error()));
  // Dropped before the event goes out; otherwise a listener that retries from its handler would
  // have its new id wiped.
  self->m_targetVoiceChatId.reset();
  self->m_voiceChatStatus->SetValue(VoiceChatStatus::Disconnected);
  self->Listeners().Dispatch<&IVoiceChatSystemListener::OnJoinVoiceChatFailed>(result->Error());
}

void VoiceChatSystem::StartLeave() {
  if (m_leaveOperation) return;
  m_leaveOperation = m_voiceChatService->LeaveVoiceChatAsync();
  LeaveAsync(shared_from_this());
}

Task<void> VoiceChatSystem::LeaveAsync(std::shared_ptr<VoiceChatSystem> self) {
  // Taken before the operation runs, because afterwards the handle can no longer tell whether
  // there was a voice chat to leave. Without one, no left event is sent.
  const bool wasInVoiceChat = self->InVoiceChat();
  self->m_voiceChatStatus->SetValue(VoiceChatStatus::Disconnecting);
  auto operation = self->m_leaveOperation;
  AsyncOperationRunExtensions::Run(operation);
  auto result = co_await operation->GetTask();
  if (self->m_leaveOperation == operation) self->m_leaveOperation = nullptr;
  self->m_voiceChatStatus->SetValue(VoiceChatStatus::Disconnected);
  // A cancelled leave stops here, with no left event and no follow-up join, even if an id is still
  // wanted.
  if (!result->IsSuccess() && result->Error() == VoiceChatError::OperationCancelled) co_return;
  Log::Debug(self.get(), "OnLeftVoiceChat");
  if (wasInVoiceChat) {
    self->Listeners().Dispatch<&IVoiceChatSystemListener::OnLeftVoiceChat>(VoiceChatLeaveReason::Client);
    self->Listeners().Dispatch<&IVoiceChatSystemListener::OnParticipantListUpdated>(self->GetParticipants());
  }
  // A listener may have called JoinVoiceChat during the events above. The status is then already
  // Connecting, and a second join must not be started.
  if (self->m_voiceChatStatus->Value() != VoiceChatStatus::Disconnected || !self->m_targetVoiceChatId) co_return;
  if (self->ServiceAvailable()) {
    self->StartJoin();
  } else {
    self->m_targetVoiceChatId.reset();
    self->Listeners().Dispatch<&IVoiceChatSystemListener::OnJoinVoiceChatFailed>(VoiceChatError::ServiceUnavailable);
  }
}

// Losing readiness only shows Reconnecting; regaining it starts the rejoin. Without a valid handle
// there is nothing to return to, so the change is ignored.
void VoiceChatSystem::OnReadyToRejoinChanged(bool ready) {
  if (!InVoiceChat()) return;
  if (!ready) {
    m_voiceChatStatus->SetValue(VoiceChatStatus::Reconnecting);
    return;
  }
  if (!ServiceAvailable() || m_rejoinOperation || m_joinOperation) return;
  m_voiceChatStatus->SetValue(VoiceChatStatus::Reconnecting);
  m_rejoinOperation = m_voiceChatService->RejoinVoiceChatAsync();
  RejoinLoopAsync(shared_from_this());
}

// Makes one attempt in spite of its name; another needs a new change of the ready flag.
Task<void> VoiceChatSystem::RejoinLoopAsync(std::shared_ptr<VoiceChatSystem> self) {
  auto operation = self->m_rejoinOperation;
  AsyncOperationRunExtensions::Run(operation);
  auto result = co_await operation->GetTask();
  if (self->m_rejoinOperation == operation) self->m_rejoinOperation = nullptr;
  if (result->IsSuccess()) {
    Log::Debug(self.get(), "RejoinLoopAsync: Success");
    self->m_voiceChatStatus->SetValue(VoiceChatStatus::Connected);
    self->Listeners().Dispatch<&IVoiceChatSystemListener::OnParticipantListUpdated>(self->GetParticipants());
    co_return;
  }
  Log::Error(self.get(), "RejoinLoopAsync: Failed => {0} ({1})", result->ErrorMessage().value_or(""), Platform::EnumName(result->Error()));
  // A failed rejoin ends as a departure: the status becomes Disconnected, not Error, and listeners
  // get a left event instead of a failure event.
  self->m_voiceChatStatus->SetValue(VoiceChatStatus::Disconnected);
  self->Listeners().Dispatch<&IVoiceChatSystemListener::OnLeftVoiceChat>(VoiceChatLeaveReason::FailedToReconnect);
}

// --- participants and audio ---------------------------------------------------------------------

ParticipantList VoiceChatSystem::GetParticipants() const {
  // An unavailable service gives an empty list.
  if (!ServiceAvailable()) return {};
  return m_voiceChatService->GetVoiceChatHandle()->Participants();
}

std::shared_ptr<IVoiceChatParticipant> VoiceChatSystem::GetSelf() const {
  return m_voiceChatService ? m_voiceChatService->GetVoiceChatHandle()->Self() : nullptr;
}

void VoiceChatSystem::SetMuted(bool isMuted) {
  // Compares with the local participant's present state so that repeated requests do not reach the
  // service. With no local participant the request is dropped, not remembered.
  auto self = GetSelf();
  if (ServiceAvailable() && self && self->IsMuted() != isMuted) m_voiceChatService->SetMuted(isMuted);
}

void VoiceChatSystem::SetDeafened(bool isDeafened) {
  auto self = GetSelf();
  if (ServiceAvailable() && self && self->IsDeafened() != isDeafened) m_voiceChatService->SetDeafened(isDeafened);
}

void VoiceChatSystem::SetVolumeInput(float volume) {
  // Out-of-range values are pulled to the nearest end, so 1.5 becomes 1.0 and -0.2 becomes 0.0.
  if (ServiceAvailable()) m_voiceChatService->SetVolumeInput(std::clamp(volume, 0.0f, 1.0f));
}

// Needs only a service, not an available one; 0 means there is none.
float VoiceChatSystem::GetVolumeInput() const { return m_voiceChatService ? m_voiceChatService->GetVolumeInput() : 0.0f; }

void VoiceChatSystem::SetVolumeOutput(float volume) {
  if (ServiceAvailable()) m_voiceChatService->SetVolumeOutput(std::clamp(volume, 0.0f, 1.0f));
}

float VoiceChatSystem::GetVolumeOutput() const { return m_voiceChatService ? m_voiceChatService->GetVolumeOutput() : 0.0f; }

void VoiceChatSystem::SetVolumeParticipant(const std::shared_ptr<IVoiceChatParticipant>& participant, float volume) {
  if (ServiceAvailable()) m_voiceChatService->SetVolumeParticipant(participant, std::clamp(volume, 0.0f, 1.0f));
}

// --- the overlay --------------------------------------------------------------------------------

Platform::GameObject* VoiceChatSystem::VoiceChatUIInstance() const { return m_voiceChatUIInstance.Get(); }

void VoiceChatSystem::SetVoiceChatUIAnchor(Platform::UI::RectTransform* anchor, bool leftAligned) {
  // The overlay is built before the event is sent, so a listener registered while it is being
  // built receives this first anchor too. Later calls reuse the instance, and without a template
  // the event still goes out.
  if (!m_voiceChatUIInstance.Get() && m_voiceChatConfig && m_voiceChatConfig->VoiceChatUIPrefab)
    m_voiceChatUIInstance = m_voiceChatConfig->VoiceChatUIPrefab();
  Listeners().Dispatch<&IVoiceChatSystemListener::OnVoiceChatUIAnchorChanged>(anchor, leftAligned);
}

void VoiceChatSystem::SetVoiceChatUIVisible(bool isVisible) {
  // Nothing is stored here, so a listener added later does not learn the current visibility.
  Listeners().Dispatch<&IVoiceChatSystemListener::OnVoiceChatUIVisibilityChanged>(isVisible);
}

void VoiceChatSystem::SetVoiceChatUITargetId(const std::string& targetVoiceChatId) {
  // Only relayed: it neither changes m_targetVoiceChatId nor starts a join.
  Listeners().Dispatch<&IVoiceChatSystemListener::OnVoiceChatUITargetIdChanged>(targetVoiceChatId);
}

// --- events -------------------------------------------------------------------------------------

void VoiceChatSystem::OnParticipantListUpdated(const ParticipantList& participants) {
  // Service events are passed on unchanged, whatever operation is running.
  Listeners().Dispatch<&IVoiceChatSystemListener::OnParticipantListUpdated>(participants);
}

void VoiceChatSystem::OnParticipantJoined(const std::shared_ptr<IVoiceChatParticipant>& participant) {
  Listeners().Dispatch<&IVoiceChatSystemListener::OnParticipantJoined>(participant);
}

void VoiceChatSystem::OnParticipantLeft(const std::shared_ptr<IVoiceChatParticipant>& participant) {
  Listeners().Dispatch<&IVoiceChatSystemListener::OnParticipantLeft>(participant);
}

void VoiceChatSystem::OnParticipantUpdated(const std::shared_ptr<IVoiceChatParticipant>& participant) {
  Listeners().Dispatch<&IVoiceChatSystemListener::OnParticipantUpdated>(participant);
}

void VoiceChatSystem::OnServiceStatusChanged(ServiceStatus status) {
  // Every service state other than Available becomes Unavailable. The voice chat status is left
  // alone.
  SetSystemStatus(status == ServiceStatus::Available ? SystemStatus::Available : SystemStatus::Unavailable);
}

void VoiceChatSystem::OnStateChanged(AuthenticationState state, std::shared_ptr<const Authentication::AccountView>) {
  if (state != AuthenticationState::SigningOut) return;
  if (!ServiceAvailable() || m_leaveOperation) return;
  // Takes one path at most. A pending join or rejoin is cancelled and its coroutine reports the
  // outcome; only an established voice chat goes through LeaveVoiceChat.
  if (m_joinOperation)
    m_joinOperation->Cancel();
  else if (m_rejoinOperation)
    m_rejoinOperation->Cancel();
  else if (InVoiceChat())
    LeaveVoiceChat();
}

}  // namespace Quillarc::Framework::Systems::VoiceChat
