#pragma once
// A drop-down panel of mutually exclusive option toggles. Changes within one frame are
// reported once, at the next update, with the index of the first toggle that is on.

#include <vector>

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "quillarc/challenges/ui/widgets/WidgetFlyoutDismissButton.hpp"

namespace Quillarc::UI::Challenges {

class ChallengeOptionFlyout final : public Platform::Behaviour {
 public:
  using FlyoutOptionChanged = Platform::Event<int>;

  Platform::Ref<Platform::Animator> animator;
  std::vector<Platform::Ref<Platform::UI::Toggle>> toggles;  // in option order
  Platform::Ref<WidgetFlyoutDismissButton> dismissButton;

  FlyoutOptionChanged SelectionChanged;

  // The first toggle that is on; -1 when none is.
  int GetSelectedIndex() const;
  void SelectIndexWithoutNotification(int index);
  void AnimateShow(bool show);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool _sendChanged = false;
};

}  // namespace Quillarc::UI::Challenges
