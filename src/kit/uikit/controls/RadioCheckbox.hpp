#pragma once
// RadioCheckbox: cross-fades a toggle between its off look and its on look (two canvas
// groups). Until the toggle first changes, both looks keep the alphas they were given.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"

class RadioCheckbox : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Toggle> _toggle;
  Platform::Ref<Platform::UI::CanvasGroup> _offCanvasGroup;
  Platform::Ref<Platform::UI::CanvasGroup> _onCanvasGroup;
  float _tweenAlphaDuration = 0.25f;

  bool isOn() const noexcept { return _isOn; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnToggleValueChanged(bool isOn);

  bool _isOn = false;
  Platform::EventHandle _toggleHandle;
};
