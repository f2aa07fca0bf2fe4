#pragma once
// The rich inbox on the road: once the player is back in the hub and the inbox has its posts,
// the services root places the unread badge and the profile button, the player opens the
// inbox, reads the posts still unread and closes it again; the posts, each post's text and
// the badge's count are printed.

#include <functional>
#include <set>
#include <string>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Quillarc::UI::Inbox {
class InboxPopupScreen;
}

namespace Aerorig {

class InboxNarrator {
 public:
  // playerName: the pilot's name, which posts may greet the player with.
  InboxNarrator(std::function<void(const std::string&)> say, std::string playerName)
      : m_say(std::move(say)), m_playerName(std::move(playerName)) {}

  // Once a frame on the device, while the player is in the hub after the races; now in
  // seconds of the road.
  void Frame(double now);
  // The inbox is open or about to be: the player does not quit meanwhile.
  bool Busy() const { return m_step != Step::Waiting && m_step != Step::Done; }

 private:
  enum class Step { Waiting, Opening, Reading, Done };
  void ReadNextUnread(Quillarc::UI::Inbox::InboxPopupScreen& screen, double now);
  void Badge();
  void Finish(const std::string& line);

  std::function<void(const std::string&)> m_say;
  std::string m_playerName;
  std::string m_reading;  // the post the player opened
  std::set<std::string> m_readIds;
  Step m_step = Step::Waiting;
  double m_since = 0.0;
  double m_firstSeen = -1.0;
  int m_badgeShown = -1;
  Platform::Ref<Platform::GameObject> m_anchor;
};

}  // namespace Aerorig
