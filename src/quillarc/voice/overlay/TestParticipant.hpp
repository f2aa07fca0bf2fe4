#pragma once
// A stand-in participant for developers trying the overlay without a voice chat.

#include <cstdint>
#include <optional>
#include <string>

#include "quillarc/voice/service/IVoiceChatService.hpp"

namespace Quillarc::UI::VoiceChat {

class TestParticipant final : public Framework::Services::VoiceChat::IVoiceChatParticipant {
 public:
  explicit TestParticipant(bool isLocal = false) : m_isLocal(isLocal) {}

  const std::optional<std::string>& TessarineUserId() const override { return m_tessarineUserId; }
  bool IsLocal() const override { return m_isLocal; }
  float Volume() const override { return m_volume; }
  bool IsMuted() const override { return m_isMuted; }
  bool IsSpeaking() const override { return m_isSpeaking; }
  bool IsDeafened() const override { return m_isDeafened; }
  bool CompareWith(const IVoiceChatParticipant* other) const override {
    auto* test = dynamic_cast<const TestParticipant*>(other);
    return test && test->TestId == TestId;
  }

  std::optional<std::string> m_tessarineUserId;
  bool m_isSpeaking = false;
  bool m_isDeafened = false;
  bool m_isMuted = false;
  float m_volume = 0.5f;
  std::uint64_t TestId = 0;

 private:
  bool m_isLocal;
};

}  // namespace Quillarc::UI::VoiceChat
