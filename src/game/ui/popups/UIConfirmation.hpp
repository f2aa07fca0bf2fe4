#pragma once
// The older stand-alone yes/no panel: it scales in over a dimmed back panel when enabled, and
// an answer scales it out before its callback runs. A tap on the back panel answers no.

#include <functional>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/tween/Ease.hpp"

namespace Platform::UI {
class Button;
class Image;
class RectTransform;
}  // namespace Platform::UI

namespace SKV {

class ButtonAnimation;

class UIConfirmation : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<ButtonAnimation> yesBtn;
  Platform::Ref<ButtonAnimation> noBtn;
  Platform::Ref<Platform::UI::Image> backPanel;
  float scaleUpTime = 0.25f;
  float scaleDownTime = 0.25f;
  Platform::Tweening::Ease easeCurveToScaleUp = Platform::Tweening::Ease::OutBack;
  Platform::Tweening::Ease easeCurveToScaleDown = Platform::Tweening::Ease::InBack;
  float backgroundMaxAlpha = 0.5f;
  Platform::Ref<Platform::UI::RectTransform> confirmationRect;

  void ClearCallbacks();
  // Yes (true) or no (false, also the back panel's tap) closes the panel, then runs `callback`.
  void SetChoiceCallback(bool choice, std::function<void()> callback);
  void SetChoicesCallbacks(std::function<void()> yesCallback, std::function<void()> noCallback);

 protected:
  void OnEnable() override;

 private:
  void Close(std::function<void()> callback);
  void AddNo(const std::function<void()>& callback);

  Platform::Ref<Platform::UI::Button> m_backPanelButton;
};

}  // namespace SKV
