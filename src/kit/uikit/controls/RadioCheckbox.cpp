/*
 * Fades the two looks in opposite directions whenever the toggle's state really changes.
 */
#include "kit/uikit/controls/RadioCheckbox.hpp"

#include "platform/engine/ui/UITweenShortcuts.hpp"

using namespace Platform;
using namespace Platform::UI;

void RadioCheckbox::Start() {
  Toggle* toggle = _toggle.Get();
  if (!toggle) return;
  _toggleHandle = toggle->onValueChanged().Add([this](bool isOn) { OnToggleValueChanged(isOn); });
  // Applies a toggle that starts on; one that starts off equals _isOn and fades nothing.
  OnToggleValueChanged(toggle->isOn());
}

void RadioCheckbox::OnDestroy() {
  if (Toggle* toggle = _toggle.Get()) toggle->onValueChanged().Remove(_toggleHandle);
}

void RadioCheckbox::OnToggleValueChanged(bool isOn) {
  if (isOn == _isOn) return;
  _isOn = isOn;
  CanvasGroup* off = _offCanvasGroup.Get();
  CanvasGroup* on = _onCanvasGroup.Get();
  // A fade still running from a quick earlier toggle would fight the new one over the alpha.
  if (off) Tweening::Tween::Kill(off);
  if (on) Tweening::Tween::Kill(on);
  if (off) Tweening::DOFade(*off, isOn ? 0.0f : 1.0f, _tweenAlphaDuration);
  if (on) Tweening::DOFade(*on, isOn ? 1.0f : 0.0f, _tweenAlphaDuration);
}
