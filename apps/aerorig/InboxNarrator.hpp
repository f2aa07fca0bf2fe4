#pragma once
// The rich inbox on the road: once the player is in the hub and the inbox has its posts, the
// services root places the unread badge, the player opens the inbox, reads the first post
// and closes it again; the posts, the post's text and the badge's count are printed.

#include <functional>
#include <string>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Aerorig {

class InboxNarrator {
 public:
  // playerName: the pilot's name, which posts may greet the player with.
  InboxNarrator(std::function<void(const std::string&)> say, std::string playerName)
      : m_say(std::move(say)), m_playerName(std::move(playerName)) {}

  // Once a frame on the device, while the player is in the hub; now in seconds of the road.
  void Frame(double now);
  // The inbox is open or about to be: the player does not press race meanwhile.
  bool Busy() const { return m_step != Step::Waiting && m_step != Step::Done; }

 private:
  enum class Step { Waiting, Opening, Reading, Done };
  void Badge();
  void Finish(const std::string& line);

  std::function<void(const std::string&)> m_say;
  std::string m_playerName;
  std::string m_reading;  // the post the player opened
  Step m_step = Step::Waiting;
  double m_since = 0.0;
  double m_firstSeen = -1.0;
  int m_badgeShown = -1;
  Platform::Ref<Platform::GameObject> m_anchor;
};

}  // namespace Aerorig
