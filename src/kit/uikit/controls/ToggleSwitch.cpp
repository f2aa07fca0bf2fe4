/*
 * Holds an on/off state and shows it through a slider, two fading faces and an outline. Clicks and
 * outside calls meet in the private SetValue, which stores the state, raises the events and has
 * UpdateVisuals move the knob. As the knob moves, UpdateStateVisuals derives the fades from the
 * slider's value, so the faces follow the knob and not the stored state. Initialize has to find
 * the slider before anything is drawn.
 */
#include "kit/uikit/controls/ToggleSwitch.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/controls/Selectable.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace Tessarine::UIKit {

using namespace Platform;
using namespace Platform::UI;

void ToggleSwitch::Awake() {
  Initialize();
  // Listeners hear nothing of the starting value, but the knob still animates to it.
  SetValue(startingValue, false);
}

void ToggleSwitch::OnValidate() {
  if (!_isInitialized) Initialize();
  // Draws the setting only; _currentValue stays as it was and no event is raised.
  UpdateVisuals(startingValue, false);
}

void ToggleSwitch::OnPointerClick(PointerEventData&) { SetValue(!_currentValue, true); }

// On failure _isInitialized stays false, so UpdateVisuals does nothing and the next SetValue or
// OnValidate tries again.
bool ToggleSwitch::Initialize() {
  Slider* slider = GetComponent<Slider>();
  if (!slider) {
    Console::LogError("[ToggleSwitch] No slider component found on " + gameObject().GetName(), this);
    return false;
  }
  _slider = Ref<Slider>(slider);
  // The switch handles clicks itself; the idle slider must still look enabled.
  slider->SetInteractable(false);
  slider->SetTransition(Selectable::Transition::None);
  ColorBlock colors = slider->colors();
  colors.disabledColor = Color::white;
  slider->SetColors(colors);
  _isInitialized = true;
  return true;
}

void ToggleSwitch::SetValue(bool value, bool notify) {
  if (!_isInitialized) Initialize();
  const bool changed = value != _currentValue;
  // Stored before the events, so a listener that reads Value() gets the new state.
  _currentValue = value;
  if (changed && notify) {
    if (value)
      onToggleOn.Invoke();
    else
      onToggleOff.Invoke();
    onValueChanged.Invoke(value);
  }
  // Uses the field and not the parameter: if a listener called SetValue again, the switch is drawn
  // in the state that call left.
  UpdateVisuals(_currentValue, true);
}

void ToggleSwitch::UpdateVisuals(bool value, bool animate) {
  if (!_isInitialized) return;
  Slider* slider = _slider.Get();
  if (!slider) return;
  // The running tween goes first, or it would keep pulling the slider towards the old target.
  _sliderTween.Kill();
  const float target = value ? 1.0f : 0.0f;
  const Color stroke = value ? onStrokeColor : offStrokeColor;
  if (animate) {
    // Both callbacks hold a reference they test on each call, as the slider may be gone before the
    // tween ends.
    Ref<Slider> knob(slider);
    _sliderTween = Tweening::Tween::To([knob] { return knob ? knob->value() : 0.0f; },
                                       [this, knob](float v) {
                                         if (!knob) return;
                                         knob->SetValue(v);
                                         UpdateStateVisuals();
                                       },
                                       target, animationDuration)
                       .SetEase(animationEase)
                       .SetTarget(*this);
    _strokeTween.Kill();
    if (Image* outline = strokeSprite.Get()) _strokeTween = Tweening::DOColor(*outline, stroke, animationDuration);
  } else {
    _strokeTween.Kill();
    slider->SetValue(target);
    if (Image* outline = strokeSprite.Get()) outline->SetColor(stroke);
    // No tween runs in this branch, so the fades are set here.
    UpdateStateVisuals();
  }
}

void ToggleSwitch::UpdateStateVisuals() {
  Image* off = offSprite.Get();
  Image* on = onSprite.Get();
  Text* offLabel = offText.Get();
  Text* onLabel = onText.Get();
  Slider* slider = _slider.Get();
  if (!off || !on || !offLabel || !onLabel || !slider) return;
  // The knob's place serves directly as opacity: at 0.25 the on face and label get 0.25, the off
  // ones 0.75. If one of the four or the slider is missing, none of them is changed.
  const float s = slider->value();
  const auto withAlpha = [](Graphic& graphic, float alpha) {
    Color colour = graphic.color();
    colour.a = alpha;
    graphic.SetColor(colour);
  };
  withAlpha(*on, s);
  withAlpha(*onLabel, s);
  withAlpha(*off, 1.0f - s);
  withAlpha(*offLabel, 1.0f - s);
}

}  // namespace Tessarine::UIKit
