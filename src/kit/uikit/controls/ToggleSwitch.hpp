#pragma once
// ToggleSwitch: an on/off switch whose knob runs along a slider on the same object (0 off,
// 1 on). The switch takes the clicks itself; the slider only shows the knob. The two faces
// (and their labels) fade against each other with the knob, and the outline takes the
// state's colour.

#include "platform/engine/math/Color.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Slider.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/ui/UIBehaviour.hpp"

namespace Tessarine::UIKit {

class ToggleSwitch : public Platform::UI::UIBehaviour, public Platform::UI::IPointerClickHandler {
 public:
  // --- editor settings ---
  bool startingValue = false;
  float animationDuration = 0.2f;
  Platform::Tweening::Ease animationEase = Platform::Tweening::Ease::OutElastic;
  Platform::Ref<Platform::UI::Image> onSprite;
  Platform::Ref<Platform::UI::Image> offSprite;
  Platform::Ref<Platform::UI::Image> strokeSprite;
  Platform::Ref<Platform::UI::Text> onText;
  Platform::Ref<Platform::UI::Text> offText;
  Platform::Color onStrokeColor = Platform::Color::white;
  Platform::Color offStrokeColor = Platform::Color::white;
  Platform::Event<> onToggleOn;
  Platform::Event<> onToggleOff;

  bool Value() const noexcept { return _currentValue; }
  void SetValue(bool value) { SetValue(value, true); }
  void SetValueWithoutNotify(bool value) { SetValue(value, false); }
  Platform::Event<bool>& OnValueChanged() noexcept { return onValueChanged; }

  void OnPointerClick(Platform::UI::PointerEventData& eventData) override;
  // What the editor does after a setting changed: shows startingValue without animating.
  void OnValidate();

 protected:
  void Awake() override;
  void OnDestroy() override {
    _sliderTween.Kill();
    _strokeTween.Kill();
  }

 private:
  void SetValue(bool value, bool notify);
  bool Initialize();
  void UpdateVisuals(bool value, bool animate);
  void UpdateStateVisuals();

  Platform::Event<bool> onValueChanged;
  Platform::Ref<Platform::UI::Slider> _slider;
  bool _currentValue = false;
  Platform::Tweening::Tween _sliderTween;
  Platform::Tweening::Tween _strokeTween;  // the outline's colour fade, replaced like the knob's
  bool _isInitialized = false;
};

}  // namespace Tessarine::UIKit
