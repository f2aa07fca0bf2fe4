#include "quillarc/challenges/ui/flow/ChallengeOptionFlyout.hpp"

namespace Quillarc::UI::Challenges {

void ChallengeOptionFlyout::Start() {
  for (const auto& toggle : toggles)
    if (Platform::UI::Toggle* control = toggle.Get()) control->onValueChanged().Add([this](bool) { _sendChanged = true; });
}

void ChallengeOptionFlyout::Update() {
  if (!_sendChanged) return;
  _sendChanged = false;
  SelectionChanged.Invoke(GetSelectedIndex());
}

int ChallengeOptionFlyout::GetSelectedIndex() const {
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (const Platform::UI::Toggle* control = toggles[i].Get(); control && control->isOn()) return static_cast<int>(i);
  return -1;
}

void ChallengeOptionFlyout::SelectIndexWithoutNotification(int index) {
  for (std::size_t i = 0; i < toggles.size(); ++i)
    if (Platform::UI::Toggle* control = toggles[i].Get()) control->SetIsOnWithoutNotify(static_cast<int>(i) == index);
}

void ChallengeOptionFlyout::AnimateShow(bool show) {
  gameObject().SetActive(true);
  if (Platform::Animator* animation = animator.Get()) animation->SetTrigger(show ? "Appear" : "Disappear");
  WidgetFlyoutDismissButton* catcher = dismissButton.Get();
  if (!catcher) return;
  if (show)
    catcher->SetInputHandler(&gameObject());
  else if (catcher->InputHandler() == &gameObject())
    catcher->SetInputHandler(nullptr);
}

}  // namespace Quillarc::UI::Challenges
