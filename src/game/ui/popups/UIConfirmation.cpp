/*
 * Runs a yes/no panel through tweens and click listeners. OnEnable fades and scales it in, the
 * setters attach answers to the buttons, and each answer goes through Close, which scales the
 * panel out and then calls back.
 */
#include "game/ui/popups/UIConfirmation.hpp"

#include <utility>

#include "game/menus/ButtonAnimation.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV {

using namespace Platform::Tweening;

void UIConfirmation::OnEnable() {
  if (Platform::UI::Image* panel = backPanel.Get()) {
    DOFade(*panel, backgroundMaxAlpha, scaleUpTime);
    // The back panel's button is found only here, so AddNo and ClearCallbacks reach it only after
    // the panel has been enabled.
    m_backPanelButton = panel->GetComponent<Platform::UI::Button>();
  }
  if (confirmationRect) DOScale(confirmationRect->transform(), 1.0f, scaleUpTime).SetEase(easeCurveToScaleUp);
}

void UIConfirmation::ClearCallbacks() {
  if (yesBtn) yesBtn->onClick().Clear();
  if (noBtn) noBtn->onClick().Clear();
  if (m_backPanelButton) m_backPanelButton->onClick().Clear();
}

// Adds to the listeners already there instead of replacing them: calling it twice for yes makes
// one click run both callbacks.
void UIConfirmation::SetChoiceCallback(bool choice, std::function<void()> callback) {
  if (!choice) {
    AddNo(callback);
    return;
  }
  if (!yesBtn) return;
  const Platform::Ref<UIConfirmation> self(this);
  yesBtn->onClick().Add([self, callback] {
    if (self) self->Close(callback);
  });
}

void UIConfirmation::SetChoicesCallbacks(std::function<void()> yesCallback, std::function<void()> noCallback) {
  // Clearing first keeps answers from an earlier question from running along with the new ones.
  ClearCallbacks();
  SetChoiceCallback(true, std::move(yesCallback));
  AddNo(noCallback);
}

void UIConfirmation::AddNo(const std::function<void()>& callback) {
  const Platform::Ref<UIConfirmation> self(this);
  // Both ways of saying no share one listener, which does nothing once the panel is gone.
  const auto answer = [self, callback] {
    if (self) self->Close(callback);
  };
  if (m_backPanelButton) m_backPanelButton->onClick().Add(answer);
  if (noBtn) noBtn->onClick().Add(answer);
}

void UIConfirmation::Close(std::function<void()> callback) {
  if (Platform::UI::Image* panel = backPanel.Get()) DOFade(*panel, 0.0f, scaleDownTime);
  // With nothing to scale there is no tween to wait for, so the callback runs at once.
  if (!confirmationRect) {
    if (callback) callback();
    return;
  }
  DOScale(confirmationRect->transform(), 0.0f, scaleDownTime).SetEase(easeCurveToScaleDown).OnComplete(std::move(callback));
}

}  // namespace SKV
