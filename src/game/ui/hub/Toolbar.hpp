#pragma once
// The hub's toolbar: the services anchor that the services profile button sits on (and the
// first-time-flow popup takes its place on), and the highlights button.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

class Toolbar : public Platform::Behaviour {
 public:
  void Start() override;

  Platform::UI::RectTransform* QlarcAnchor() const { return _qlarcAnchor.Get(); }
  // Opens the recordings browser.
  void OpenPopupHighlights();

  Platform::Ref<Platform::UI::RectTransform> _qlarcAnchor;
  Platform::Ref<Platform::UI::Button> _highlightsButton;
};

}  // namespace SKV::UI
