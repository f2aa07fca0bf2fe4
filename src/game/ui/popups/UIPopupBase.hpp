#pragma once
// The base of every popup of the popup stack: an animated element that scales in from
// nothing and back out, 0.15 s each way.

#include "game/ui/framework/UIElementAnimated.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"

namespace SKV::UI {

class UIPopupBase : public UIElementAnimated {
 public:
  static constexpr float kScaleDuration = 0.15f;

  // Logs that its sequences go, then releases like any animated element.
  void Free() override;

 protected:
  void Awake() override;
  void SetupSequences() override;

  Platform::Ref<Platform::UI::RectTransform> mainRect;
};

}  // namespace SKV::UI
