#pragma once
// The voice chat service's one handle and its participants: the voice chat's id, the SDK's
// lobby and call, and everyone in the call (the local player included while in one).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/vendors/chatvoice/ChatVoiceClient.hpp"
#include "quillarc/voice/service/IVoiceChatService.hpp"

namespace Quillarc::Providers::Discord {

using Framework::Services::VoiceChat::IVoiceChatHandle;
using Framework::Services::VoiceChat::IVoiceChatParticipant;
using Framework::Services::VoiceChat::ParticipantList;

class DiscordVoiceChatParticipant final : public IVoiceChatParticipant {
 public:
  explicit DiscordVoiceChatParticipant(bool isLocal = false) : m_isLocal(isLocal) {}

  const std::optional<std::string>& TessarineUserId() const override { return m_tessarineUserId; }
  bool IsLocal() const override { return m_isLocal; }
  float Volume() const override { return m_volume; }
  bool IsMuted() const override { return m_isMuted; }
  bool IsSpeaking() const override { return m_isSpeaking; }
  bool IsDeafened() const override { return m_isDeafened; }
  bool CompareWith(const IVoiceChatParticipant* other) const override {
    auto* discord = dynamic_cast<const DiscordVoiceChatParticipant*>(other);
    return discord && discord->m_discordUserId == m_discordUserId;
  }

  std::uint64_t DiscordUserId() const noexcept { return m_discordUserId; }
  void SetTessarineUserId(std::optional<std::string> id) { m_tessarineUserId = std::move(id); }
  void SetDiscordUserId(std::uint64_t id) noexcept { m_discordUserId = id; }
  void SetVolume(float volume) noexcept { m_volume = volume; }
  void SetMuted(bool muted) noexcept { m_isMuted = muted; }
  void SetSpeaking(bool speaking) noexcept { m_isSpeaking = speaking; }
  void SetDeafened(bool deafened) noexcept { m_isDeafened = deafened; }

 private:
  std::optional<std::string> m_tessarineUserId;
  bool m_isLocal;
  bool m_isSpeaking = false;
  bool m_isDeafened = false;
  bool m_isMuted = false;
  float m_volume = 0.5f;
  std::uint64_t m_discordUserId = 0;
};

class DiscordVoiceChatHandle final : public IVoiceChatHandle {
 public:
  DiscordVoiceChatHandle() : m_self(std::make_shared<DiscordVoiceChatParticipant>(true)) {}

  const std::optional<std::string>& Id() const override { return m_id; }
  std::shared_ptr<IVoiceChatParticipant> Self() const override { return m_self; }
  const ParticipantList& Participants() const override { return m_participants; }
  bool IsValid() const override { return m_id && !m_id->empty(); }

  const std::shared_ptr<DiscordVoiceChatParticipant>& DiscordSelf() const noexcept { return m_self; }
  void AddParticipant(std::shared_ptr<IVoiceChatParticipant> participant) { m_participants.push_back(std::move(participant)); }
  // Entries are keyed by the chat-and-voice user id the service vouches for: the game account
  // id comes from a member's own metadata, which another member could copy.
  void RemoveParticipant(const DiscordVoiceChatParticipant& participant) {
    std::erase_if(m_participants, [&](const auto& p) {
      auto discord = std::dynamic_pointer_cast<DiscordVoiceChatParticipant>(p);
      return discord && discord->DiscordUserId() == participant.DiscordUserId();
    });
  }
  std::shared_ptr<DiscordVoiceChatParticipant> GetParticipant(std::uint64_t userId) const {
    for (const auto& p : m_participants)
      if (auto discord = std::dynamic_pointer_cast<DiscordVoiceChatParticipant>(p); discord && discord->DiscordUserId() == userId)
        return discord;
    return nullptr;
  }

  std::optional<std::string> m_id;
  std::uint64_t LobbyId = 0;
  std::shared_ptr<Platform::ChatVoice::LobbyHandle> LobbyHandle;
  std::shared_ptr<Platform::ChatVoice::Call> CallHandle;
  ParticipantList m_participants;

 private:
  std::shared_ptr<DiscordVoiceChatParticipant> m_self;
};

}  // namespace Quillarc::Providers::Discord
