/*
 * Turns the voice chat system's callbacks into spoken lines and plays one scripted part, chosen by
 * the role. The callbacks keep m_joined and m_heardSomeone, which Frame reads to decide when to
 * talk or mute. Attach has to come first: without a system Frame does nothing.
 */
#include "narrators/VoiceNarrator.hpp"

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/voice/provider/DiscordServiceProvider.hpp"

namespace Aerorig {

namespace {

using Quillarc::Framework::Services::VoiceChat::IVoiceChatParticipant;
using Quillarc::Framework::Systems::VoiceChat::IVoiceChatSystem;
using Quillarc::Framework::Systems::VoiceChat::VoiceChatStatus;

// A second of speech.
constexpr int kTalkFrames = 60;

}  // namespace

VoiceNarrator::VoiceNarrator(Say say, NameOf nameOf, Role role, int partySize)
    : m_say(std::move(say)), m_nameOf(std::move(nameOf)), m_role(role), m_partySize(partySize) {}

// The system was handed a bare `this`, so it must be taken off the list before the object goes;
// the shared pointer keeps the system alive until then.
VoiceNarrator::~VoiceNarrator() {
  if (m_system) m_system->RemoveListener(this);
}

void VoiceNarrator::Attach() {
  m_system = Quillarc::QuillarcSdk::FindSystem<IVoiceChatSystem>();
  if (m_system) m_system->AddListener(this);
}

void VoiceNarrator::OnJoinedVoiceChat() {
  // A repeated join is told once, and OnLeftVoiceChat likewise stays silent unless a join was
  // told.
  if (m_joined) return;
  m_joined = true;
  m_say("voice: joined the party's voice chat");
}

void VoiceNarrator::OnJoinVoiceChatFailed(Quillarc::Framework::Services::VoiceChat::VoiceChatError error) {
  m_say("voice: could not join the voice chat (" + Platform::EnumName(error) + ")");
}

void VoiceNarrator::OnLeftVoiceChat(Quillarc::Framework::Systems::VoiceChat::VoiceChatLeaveReason) {
  if (!m_joined) return;
  m_joined = false;
  m_say("voice: left the voice chat");
}

void VoiceNarrator::OnParticipantUpdated(const std::shared_ptr<IVoiceChatParticipant>& participant) {
  if (!participant || participant->IsLocal() || !participant->TessarineUserId()) return;
  // A new participant starts as neither speaking nor muted. Lines come on the change to true only:
  // speaking reported as true, true, false, true is told twice, and unmuting is not told.
  Heard& heard = m_heard[*participant->TessarineUserId()];
  const std::string name = m_nameOf(*participant->TessarineUserId());
  if (participant->IsSpeaking() && !heard.speaking) {
    m_say("voice: hears " + name + " speaking");
    m_heardSomeone = true;
  }
  if (participant->IsMuted() && !heard.muted) m_say("voice: sees " + name + " muted");
  heard.speaking = participant->IsSpeaking();
  heard.muted = participant->IsMuted();
}

void VoiceNarrator::Talk(bool talking) {
  auto* root = Quillarc::QuillarcSdk::Instance();
  auto provider = root ? root->ProviderRegistry().GetProviderWithType<Quillarc::Providers::Discord::DiscordServiceProvider>() : nullptr;
  if (provider && provider->Client()) provider->Client()->Speak(talking);
}

void VoiceNarrator::Frame() {
  if (!m_system || !m_joined || m_system->GetVoiceChatStatus().Value() != VoiceChatStatus::Connected) return;
  const bool everyoneIn = static_cast<int>(m_system->GetParticipants().size()) >= m_partySize;
  if (m_role == Role::Talks && everyoneIn) {
    // From -1 the count is set to 60 and speech starts; the 60th counted frame after that reaches
    // 0, stops it and leaves -2, which matches neither branch again. Frames with someone absent or
    // the chat not connected are not counted.
    if (m_talkFrames == -1) {
      m_talkFrames = kTalkFrames;
      Talk(true);
    } else if (m_talkFrames > 0 && --m_talkFrames == 0) {
      m_talkFrames = -2;
      Talk(false);
    }
  }
  if (m_role == Role::MutesAfterHearing && m_heardSomeone && !m_muted) {
    m_muted = true;
    m_system->SetMuted(true);
    m_say("voice: mutes the microphone");
  }
}

}  // namespace Aerorig
