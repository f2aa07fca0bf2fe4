#pragma once
// SetLayoutGroupValues: stored padding for the layout group on the same object, applied on
// demand (a target for events wired in the editor).

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/ui/layout/LayoutGroup.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::UIKit {

class SetLayoutGroupValues : public Platform::Behaviour {
 public:
  // --- editor settings ---
  bool m_applyPadding = false;
  Platform::UI::RectOffset m_padding;

  void ApplyValuesToLayoutGroup();

 protected:
  void Awake() override;

 private:
  Platform::Ref<Platform::UI::LayoutGroup> m_layoutGroup;
};

}  // namespace Tessarine::UIKit
