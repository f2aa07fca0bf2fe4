#pragma once
// A participant's attempts: a tick per allowed attempt (at most ten), the used ones on, or one
// marker for unlimited attempts.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Quillarc::UI::Challenges {

class WidgetChallengeAttempts final : public Platform::Behaviour {
 public:
  static constexpr int kMostTicks = 10;

  Platform::Ref<Platform::Transform> attemptsContainer;
  Platform::Template tickTemplate;  // carries a toggle
  Platform::Template unlimitedIndicatorTemplate;

  void SetActive(bool active);
  void Setup(int completedAttempts, bool unlimitedAttempts, int totalAttempts);
  void Clear();
  // "2/3", "unlimited" or "" as the ticks show it, for the program and tests.
  std::string Shown() const;
};

}  // namespace Quillarc::UI::Challenges
