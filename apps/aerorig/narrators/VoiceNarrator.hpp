#pragma once
// What one device's player notices of the party's voice chat: joining and leaving it, who is
// heard speaking and who muted themselves. On the road the first player says something once
// everyone is in the call, and the second mutes their microphone after hearing it.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "quillarc/voice/system/IVoiceChatSystem.hpp"

namespace Aerorig {

class VoiceNarrator final : public Quillarc::Framework::Systems::VoiceChat::IVoiceChatSystemListener {
 public:
  using Say = std::function<void(const std::string&)>;
  // The road's name of a player, by game account id.
  using NameOf = std::function<std::string(const std::string& accountId)>;
  enum class Role { Talks, MutesAfterHearing, Listens };

  VoiceNarrator(Say say, NameOf nameOf, Role role, int partySize);
  ~VoiceNarrator() override;

  // Inside the device: registers with its voice chat system.
  void Attach();
  // Inside the device, every frame: the player's part of the script.
  void Frame();

  void OnJoinedVoiceChat() override;
  void OnJoinVoiceChatFailed(Quillarc::Framework::Services::VoiceChat::VoiceChatError error) override;
  void OnLeftVoiceChat(Quillarc::Framework::Systems::VoiceChat::VoiceChatLeaveReason reason) override;
  void OnParticipantUpdated(const std::shared_ptr<Quillarc::Framework::Services::VoiceChat::IVoiceChatParticipant>& participant) override;

 private:
  struct Heard {
    bool speaking = false;
    bool muted = false;
  };
  void Talk(bool talking);

  Say m_say;
  NameOf m_nameOf;
  Role m_role;
  int m_partySize;
  std::shared_ptr<Quillarc::Framework::Systems::VoiceChat::IVoiceChatSystem> m_system;
  std::map<std::string, Heard> m_heard;
  bool m_joined = false;
  bool m_heardSomeone = false;
  int m_talkFrames = -1;  // frames left to talk; -1 before, -2 after
  bool m_muted = false;
};

}  // namespace Aerorig
