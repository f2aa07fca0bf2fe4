#include "quillarc/voice/service/DiscordVoiceChatService.hpp"

#include <algorithm>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"
#include "quillarc/voice/service/DiscordVoiceChatOperations.hpp"

namespace Quillarc::Providers::Discord {

namespace {

namespace ChatVoice = Platform::ChatVoice;
using Framework::Services::ServiceStatus;

constexpr float kInputScale = 100.0f;
constexpr float kOutputScale = 200.0f;

std::optional<std::string> ActiveAccountId() {
  auto auth = QuillarcSdk::FindSystem<Framework::Systems::Authentication::IAuthenticationSystem>();
  auto account = auth ? auth->CurrentActiveAccount() : nullptr;
  if (!account) return std::nullopt;
  return account->Id();
}

}  // namespace

DiscordVoiceChatService::DiscordVoiceChatService(DiscordServiceProvider* provider, AccountReader account)
    : m_provider(provider), m_account(account ? std::move(account) : AccountReader(ActiveAccountId)) {}

Framework::Services::IServiceProvider* DiscordVoiceChatService::Provider() const { return m_provider; }

bool DiscordVoiceChatService::Initialise() {
  std::weak_ptr<DiscordVoiceChatService> weak = weak_from_this();
  if (auto* connection = m_provider->ConnectionManager())
    m_clientStatusHandle = connection->OnClientStatusChanged.Add(
        [weak](ChatVoice::ClientStatus status, ChatVoice::ClientError error, std::int32_t detail) {
          if (auto self = weak.lock()) self->OnClientStatusChanged(status, error, detail);
        });
  if (const auto& client = m_provider->Client()) {
    client->SetEchoCancellation(true);
    client->SetAutomaticGainControl(true);
    client->SetOutputVolume(100.0f);
    client->SetInputVolume(100.0f);
    client->SetEngineManagedAudioSession(true);
    client->SetLobbyMemberUpdatedCallback([weak](std::uint64_t lobbyId, std::uint64_t memberId) {
      if (auto self = weak.lock()) self->OnLobbyMemberUpdated(lobbyId, memberId);
    });
    SetStatus(client->GetStatus() == ChatVoice::ClientStatus::Ready ? ServiceStatus::Available : ServiceStatus::Unavailable);
  }
  return true;
}

void DiscordVoiceChatService::Shutdown() {
  if (auto* connection = m_provider->ConnectionManager()) connection->OnClientStatusChanged.Remove(m_clientStatusHandle);
}

void DiscordVoiceChatService::SetStatus(ServiceStatus status) {
  if (status == m_status) return;
  m_status = status;
  Listeners().Dispatch<&IVoiceChatServiceListener::OnServiceStatusChanged>(status);
}

// --- operations ---------------------------------------------------------------------------------

std::shared_ptr<JoinVoiceChatOperationCancellable> DiscordVoiceChatService::JoinVoiceChatAsync(const std::string& voiceChatId) {
  std::optional<std::string> account = m_account();
  m_handle->DiscordSelf()->SetTessarineUserId(account);
  return std::make_shared<DiscordJoinVoiceChatOperationCancellable>(shared_from_this(), m_provider->Client(), *m_provider->Config(),
                                                                    voiceChatId, account.value_or(""));
}

std::shared_ptr<LeaveVoiceChatOperationCancellable> DiscordVoiceChatService::LeaveVoiceChatAsync() {
  return std::make_shared<DiscordLeaveVoiceChatOperationCancellable>(shared_from_this(), m_provider->Client());
}

std::shared_ptr<RejoinVoiceChatOperationCancellable> DiscordVoiceChatService::RejoinVoiceChatAsync() {
  return std::make_shared<DiscordRejoinVoiceChatOperationCancellable>(shared_from_this(), m_provider->Client(), *m_provider->Config(),
                                                                      m_handle->Id().value_or(""), m_account().value_or(""));
}

// --- audio --------------------------------------------------------------------------------------

void DiscordVoiceChatService::SetVolumeInput(float volume) {
  const auto& client = m_provider->Client();
  if (!client) return;
  client->SetInputVolume(std::clamp(volume * kInputScale, 0.0f, kInputScale));
  m_handle->DiscordSelf()->SetVolume(client->GetInputVolume() / kInputScale);
  Listeners().Dispatch<&IVoiceChatServiceListener::OnParticipantUpdated>(
      std::shared_ptr<IVoiceChatParticipant>(m_handle->DiscordSelf()));
}

float DiscordVoiceChatService::GetVolumeInput() const {
  const auto& client = m_provider->Client();
  return client ? client->GetInputVolume() / kInputScale : 0.0f;
}

void DiscordVoiceChatService::SetVolumeOutput(float volume) {
  if (const auto& client = m_provider->Client()) client->SetOutputVolume(std::clamp(volume * kOutputScale, 0.0f, kOutputScale));
}

float DiscordVoiceChatService::GetVolumeOutput() const {
  const auto& client = m_provider->Client();
  return client ? client->GetOutputVolume() / kOutputScale : 0.0f;
}

void DiscordVoiceChatService::SetMuted(bool isMuted) {
  const auto& client = m_provider->Client();
  if (!client) return;
  client->SetSelfMuteAll(isMuted);
  m_handle->DiscordSelf()->SetMuted(client->GetSelfMuteAll());
  m_handle->DiscordSelf()->SetDeafened(client->GetSelfDeafAll());
  Listeners().Dispatch<&IVoiceChatServiceListener::OnParticipantUpdated>(
      std::shared_ptr<IVoiceChatParticipant>(m_handle->DiscordSelf()));
}

void DiscordVoiceChatService::SetDeafened(bool isDeafened) {
  const auto& client = m_provider->Client();
  if (!client) return;
  client->SetSelfDeafAll(isDeafened);
  m_handle->DiscordSelf()->SetMuted(client->GetSelfMuteAll());
  m_handle->DiscordSelf()->SetDeafened(client->GetSelfDeafAll());
  Listeners().Dispatch<&IVoiceChatServiceListener::OnParticipantUpdated>(
      std::shared_ptr<IVoiceChatParticipant>(m_handle->DiscordSelf()));
}

void DiscordVoiceChatService::SetVolumeParticipant(const std::shared_ptr<IVoiceChatParticipant>& participant, float volume) {
  if (!m_handle->IsValid() || !participant) return;
  if (participant->IsLocal()) {
    SetVolumeInput(volume);
    return;
  }
  auto discord = std::dynamic_pointer_cast<DiscordVoiceChatParticipant>(participant);
  if (!discord) return;
  const float sdkVolume = std::clamp(volume * kOutputScale, 0.0f, kOutputScale);
  if (m_handle->CallHandle) m_handle->CallHandle->SetParticipantVolume(discord->DiscordUserId(), sdkVolume);
  discord->SetVolume(sdkVolume / kOutputScale);
  Listeners().Dispatch<&IVoiceChatServiceListener::OnParticipantUpdated>(participant);
}

// --- the handle ---------------------------------------------------------------------------------

std::optional<std::string> DiscordVoiceChatService::MemberAccountId(std::uint64_t userId) const {
  if (!m_handle->LobbyHandle) return std::nullopt;
  auto member = m_handle->LobbyHandle->GetLobbyMemberHandle(userId);
  if (!member) return std::nullopt;
  const auto metadata = member->GetMetadata();
  auto found = metadata.find(USER_METADATA_KEY_TESSARINE_ID);
  if (found == metadata.end()) return std::nullopt;
  return found->second;
}

std::shared_ptr<DiscordVoiceChatParticipant> DiscordVoiceChatService::MakeParticipant(std::uint64_t userId,
                                                                                      std::optional<std::string> accountId) const {
  auto participant = std::make_shared<DiscordVoiceChatParticipant>();
  participant->SetTessarineUserId(std::move(accountId));
  participant->SetDiscordUserId(userId);
  if (const auto& call = m_handle->CallHandle) {
    participant->SetVolume(call->GetParticipantVolume(userId) / kOutputScale);
    if (auto voice = call->GetVoiceStateHandle(userId)) {
      participant->SetMuted(voice->selfMute);
      participant->SetDeafened(voice->selfDeaf);
    }
  }
  return participant;
}

void DiscordVoiceChatService::UpdateVoiceChatHandle(const std::string& voiceChatId, const std::shared_ptr<ChatVoice::Call>& call) {
  const auto& client = m_provider->Client();
  m_handle->m_id = voiceChatId;
  m_handle->LobbyId = call->GetChannelId();
  m_handle->LobbyHandle = client ? client->GetLobbyHandle(m_handle->LobbyId) : nullptr;
  m_handle->CallHandle = call;
  m_handle->m_participants.clear();
  const std::uint64_t self = m_handle->DiscordSelf()->DiscordUserId();
  for (std::uint64_t userId : call->GetParticipants()) {
    // The local player is who the service says this client is, whatever a member's metadata claims.
    if (userId == self) {
      m_handle->AddParticipant(m_handle->DiscordSelf());
      continue;
    }
    if (!m_handle->LobbyHandle) throw std::runtime_error("The lobby of the call is gone");
    auto member = m_handle->LobbyHandle->GetLobbyMemberHandle(userId);
    if (!member) throw std::runtime_error("A participant is not a member of the lobby");
    const auto metadata = member->GetMetadata();
    auto found = metadata.find(USER_METADATA_KEY_TESSARINE_ID);
    if (found == metadata.end()) throw std::runtime_error("A member has no game account id");
    m_handle->AddParticipant(MakeParticipant(userId, found->second));
  }
  call->SetAudioMode(ChatVoice::AudioModeType::VAD);
  std::weak_ptr<DiscordVoiceChatService> weak = weak_from_this();
  call->SetParticipantChangedCallback([weak](std::uint64_t userId, bool added) {
    if (auto self = weak.lock()) self->OnParticipantChanged(userId, added);
  });
  call->SetStatusChangedCallback([weak](ChatVoice::CallStatus status, ChatVoice::CallError error, std::int32_t detail) {
    if (auto self = weak.lock()) self->OnCallStatusChanged(status, error, detail);
  });
  call->SetSpeakingStatusChangedCallback([weak](std::uint64_t userId, bool playing) {
    if (auto self = weak.lock()) self->OnSpeakingStatusChanged(userId, playing);
  });
  call->SetOnVoiceStateChangedCallback([weak](std::uint64_t userId) {
    if (auto self = weak.lock()) self->OnVoiceStateChanged(userId);
  });
}

void DiscordVoiceChatService::ClearVoiceChatHandle() {
  m_handle->m_id.reset();
  m_handle->m_participants.clear();
  m_handle->DiscordSelf()->SetSpeaking(false);
  m_handle->LobbyId = 0;
  if (auto call = std::exchange(m_handle->CallHandle, nullptr)) call->Release();
  if (auto lobby = std::exchange(m_handle->LobbyHandle, nullptr)) lobby->Release();
}

// --- the SDK's callbacks ------------------------------------------------------------------------

template <typename F>
void DiscordVoiceChatService::Guarded(const char* where, F&& work) {
  try {
    work();
  } catch (const std::exception& e) {
    Framework::Log::Error(this, std::string("An exception occurred in ") + where + " with message " + e.what());
  } catch (...) {
    Framework::Log::Error(this, std::string("An exception occurred in ") + where + " with message unknown");
  }
}

void DiscordVoiceChatService::OnParticipantChanged(std::uint64_t userId, bool added) {
  Guarded("OnParticipantChanged", [&] {
    if (added) {
      auto participant = MakeParticipant(userId, MemberAccountId(userId));
      m_handle->AddParticipant(participant);
      Listeners().Dispatch<&IVoiceChatServiceListener::OnParticipantJoined>(std::shared_ptr<IVoiceChatParticipant>(participant));
    } else if (auto participant = m_handle->GetParticipant(userId)) {
      Listeners().Dispatch<&IVoiceChatServiceListener::OnParticipantLeft>(std::shared_ptr<IVoiceChatParticipant>(participant));
      m_handle->RemoveParticipant(*participant);
    }
  });
  Listeners().Dispatch<&IVoiceChatServiceListener::OnParticipantListUpdated>(m_handle->Participants());
}

void DiscordVoiceChatService::OnVoiceStateChanged(std::uint64_t userId) {
  Guarded("OnVoiceStateChanged", [&] {
    auto participant = m_handle->GetParticipant(userId);
    auto voice = m_handle->CallHandle ? m_handle->CallHandle->GetVoiceStateHandle(userId) : std::nullopt;
    if (!participant || !voice) return;
    participant->SetMuted(voice->selfMute);
    participant->SetDeafened(voice->selfDeaf);
    Listeners().Dispatch<&IVoiceChatServiceListener::OnParticipantUpdated>(std::shared_ptr<IVoiceChatParticipant>(participant));
  });
}

void DiscordVoiceChatService::OnSpeakingStatusChanged(std::uint64_t userId, bool isPlayingSound) {
  Guarded("OnSpeakingStatusChanged", [&] {
    auto participant = m_handle->GetParticipant(userId);
    if (!participant) return;
    participant->SetSpeaking(isPlayingSound);
    Listeners().Dispatch<&IVoiceChatServiceListener::OnParticipantUpdated>(std::shared_ptr<IVoiceChatParticipant>(participant));
  });
}

void DiscordVoiceChatService::OnLobbyMemberUpdated(std::uint64_t lobbyId, std::uint64_t memberId) {
  Guarded("OnLobbyMemberUpdated", [&] {
    const auto& client = m_provider->Client();
    auto lobby = client ? client->GetLobbyHandle(lobbyId) : nullptr;
    if (!lobby) throw std::runtime_error("The lobby is not known");
    auto participant = m_handle->GetParticipant(memberId);
    if (!participant) return;
    auto member = lobby->GetLobbyMemberHandle(memberId);
    if (!member) throw std::runtime_error("The member is not in the lobby");
    const auto metadata = member->GetMetadata();
    auto found = metadata.find(USER_METADATA_KEY_TESSARINE_ID);
    if (found == metadata.end()) throw std::runtime_error("The member has no game account id");
    participant->SetTessarineUserId(found->second);
    Listeners().Dispatch<&IVoiceChatServiceListener::OnParticipantUpdated>(std::shared_ptr<IVoiceChatParticipant>(participant));
  });
}

void DiscordVoiceChatService::OnCallStatusChanged(ChatVoice::CallStatus status, ChatVoice::CallError error, std::int32_t detail) {
  Framework::Log::Debug(this, "Call status changed: status = {0}, error = {1}, errorDetail = {2}", ChatVoice::ToString(status),
                        ChatVoice::ToString(error), detail);
  if (status != ChatVoice::CallStatus::Connected && m_lastCallStatus == ChatVoice::CallStatus::Connected)
    m_readyToRejoin.SetValue(false);
  m_lastCallStatus = status;
}

void DiscordVoiceChatService::OnClientStatusChanged(ChatVoice::ClientStatus status, ChatVoice::ClientError error, std::int32_t detail) {
  Framework::Log::Debug(this, "Discord status changed: status = {0}, error = {1}, errorDetail = {2}", ChatVoice::ToString(status),
                        ChatVoice::ToString(error), detail);
  if (!m_provider) {
    Framework::Log::Error(this, "Provider no longer available");
    SetStatus(ServiceStatus::Unavailable);
    return;
  }
  const auto& client = m_provider->Client();
  if (!client) {
    Framework::Log::Error(this, "Provider has no valid Client");
    SetStatus(ServiceStatus::Unavailable);
    return;
  }
  if (status == ChatVoice::ClientStatus::Ready) {
    auto user = client->GetCurrentUser();
    if (!user) {
      Framework::Log::Error(this, "Current user was null when Discord client reported ready status");
      SetStatus(ServiceStatus::Unavailable);
      return;
    }
    m_handle->DiscordSelf()->SetDiscordUserId(user->id);
  }
  SetStatus(client->GetStatus() == ChatVoice::ClientStatus::Ready ? ServiceStatus::Available : ServiceStatus::Unavailable);
  m_readyToRejoin.SetValue(status == ChatVoice::ClientStatus::Ready);
}

}  // namespace Quillarc::Providers::Discord
