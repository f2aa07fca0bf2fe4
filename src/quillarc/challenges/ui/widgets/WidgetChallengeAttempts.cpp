/*
 * Turns attempt counts into child objects, and reads them back from those children as text. Setup
 * starts from a cleared container and adds either the unlimited marker or a run of toggles; Shown
 * tells the two apart by whether a child has a Toggle.
 */
#include "quillarc/challenges/ui/widgets/WidgetChallengeAttempts.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"

namespace Quillarc::UI::Challenges {

void WidgetChallengeAttempts::SetActive(bool active) {
  if (Platform::Transform* parent = attemptsContainer.Get()) parent->gameObject().SetActive(active);
}

void WidgetChallengeAttempts::Clear() { DestroyChildren(attemptsContainer.Get()); }

void WidgetChallengeAttempts::Setup(int completedAttempts, bool unlimitedAttempts, int totalAttempts) {
  Clear();
  Platform::Transform* parent = attemptsContainer.Get();
  if (!parent) return;
  if (unlimitedAttempts) {
    Platform::Object::Instantiate(unlimitedIndicatorTemplate, parent);
    return;
  }
  // Two used of three gives on, on, off. Twelve used of fifteen gives ten ticks, all on, and a
  // total of zero or less gives none. The toggles are set without notifying, so filling the row
  // doesn't look like user input.
  for (int i = 0; i < std::min(totalAttempts, kMostTicks); ++i)
    if (Platform::GameObject* tick = Platform::Object::Instantiate(tickTemplate, parent))
      if (auto* toggle = tick->GetComponent<Platform::UI::Toggle>()) toggle->SetIsOnWithoutNotify(i < completedAttempts);
}

std::string WidgetChallengeAttempts::Shown() const {
  Platform::Transform* parent = attemptsContainer.Get();
  if (!parent) return std::string();
  int ticks = 0, on = 0;
  for (int i = 0; i < parent->childCount(); ++i) {
    Platform::GameObject& child = parent->GetChild(i).gameObject();
    // Setup may have just cleared older ticks that are still attached; counting them would inflate
    // both numbers.
    if (child.IsDestroyPending()) continue;
    auto* toggle = child.GetComponent<Platform::UI::Toggle>();
    // A live child without a toggle is taken for the unlimited marker, so a tick template must
    // have its Toggle on its root object.
    if (!toggle) return "unlimited";
    ++ticks;
    if (toggle->isOn()) ++on;
  }
  return ticks == 0 ? std::string() : std::to_string(on) + "/" + std::to_string(ticks);
}

}  // namespace Quillarc::UI::Challenges
