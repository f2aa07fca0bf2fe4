#pragma once
// The first-time flow on the road: when the hub shows its popup (a new player whose season
// pass holds the free first-time-flow pack), the player taps the popup's services button,
// claims the free reward in the season pass, plays the pack the popup then opens (cut with a
// scripted swipe, each card turned with a tap) and closes the end screen. Each step is
// printed: the popup opening, what the player does in it, and its closing.

#include <functional>
#include <string>

#include "platform/engine/core/Ref.hpp"

namespace SKV::Managers {
class UIManager;
}
namespace CardCollection {
class FirstTimeFlowPopup;
class ScriptedPackOpening;
}  // namespace CardCollection

namespace Aerorig {

class FirstTimeFlowNarrator final {
 public:
  explicit FirstTimeFlowNarrator(std::function<void(const std::string&)> say) : m_say(std::move(say)) {}
  ~FirstTimeFlowNarrator();

  // Once a frame on the device while the player is in the hub.
  void Frame(SKV::Managers::UIManager* ui, double now);
  // The popup is up or its pack is being opened: the player stays in the hub.
  bool Busy() const noexcept { return m_step != Step::Waiting && m_step != Step::Done; }

 private:
  enum class Step { Waiting, Shown, Claiming, Playing, EndScreen, Done };

  void Claim();
  void SayHints();
  void Close(SKV::Managers::UIManager* ui);

  std::function<void(const std::string&)> m_say;
  Step m_step = Step::Waiting;
  double m_since = 0.0;
  Platform::Ref<CardCollection::FirstTimeFlowPopup> m_popup;
  Platform::Ref<CardCollection::ScriptedPackOpening> m_fingers;
  int m_cards = 0;
};

}  // namespace Aerorig
