#pragma once
// Plays a pack opening the way a player's fingers would: a swipe across the pack's top, a tap
// on each face-down card and another on it once it is turned, the collect button, and the
// back (or the collection) button at the end. The program's road and the tests drive the sequence with it; each
// step it reaches is told to its listeners (for pictures and lines).

#include <string>

#include "game/cards/unlock/CardsUI_UnlockUI.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace CardCollection {

class ScriptedPackOpening : public Platform::Behaviour {
 public:
  static constexpr int kTouchId = 7;
  static constexpr int kSwipeFrames = 12;

  void SetPanel(CardsUI_UnlockUI* panel) { m_panel = panel; }
  // At the end the player goes to the collection instead of back, when it is offered.
  void LeaveToCollection() { m_toCollection = true; }
  void Update() override;

  // "pack", "cut", "spread", "face up <n>", "deck", "end".
  Platform::Event<const std::string&> OnStep;
  bool Finished() const noexcept { return m_finished; }

 private:
  enum class Phase { WaitForPack, Swiping, WaitForLayout, Tapping, WaitForTurn, Returning, Collect, WaitForDeck, Leave };

  bool ScreenPoint(const Platform::Transform& at, Platform::Vector2& point) const;
  void Step(const std::string& name) { OnStep.Invoke(name); }

  Platform::Ref<CardsUI_UnlockUI> m_panel;
  Phase m_phase = Phase::WaitForPack;
  int m_frame = 0;
  int m_card = 0;
  bool m_touching = false;
  bool m_finished = false;
  bool m_toCollection = false;
  Platform::Vector2 m_from, m_to;
};

}  // namespace CardCollection
