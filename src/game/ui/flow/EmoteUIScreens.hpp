#pragma once
// The race's emote element for the whole of the gameplay main state: loaded into the
// Foreground group and shown when the flow comes into the race, destroyed when it leaves.
// The race and spectating show its joystick and anchor its feed to their screen.

#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class RectTransform;
}

namespace SKV::UI {

class EmoteUI;

class EmoteUIScreens {
 public:
  void Enter();
  void Exit();
  EmoteUI* Element() const noexcept { return m_element.Get(); }

 private:
  Platform::Ref<EmoteUI> m_element;
  unsigned m_entries = 0;
  bool m_inRace = false;
};

// The race's emote element while it is up, else null.
EmoteUI* RaceEmotes();
// Once both are up: the joystick shows and the feed sits on the screen's anchor. True when done.
bool ShowRaceEmotes(const Platform::UI::RectTransform* feedAnchor);
void HideRaceEmotes();
// The results start with an empty feed: what was sent during the race is over.
void ClearRaceEmoteFeed();

}  // namespace SKV::UI
