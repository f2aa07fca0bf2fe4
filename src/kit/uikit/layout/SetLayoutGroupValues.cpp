/*
 * Finds the layout group once in Awake and reuses it; applying does nothing without a group or
 * with the flag off.
 */
#include "kit/uikit/layout/SetLayoutGroupValues.hpp"

namespace Tessarine::UIKit {

void SetLayoutGroupValues::Awake() { m_layoutGroup = GetComponent<Platform::UI::LayoutGroup>(); }

void SetLayoutGroupValues::ApplyValuesToLayoutGroup() {
  Platform::UI::LayoutGroup* group = m_layoutGroup.Get();
  if (m_applyPadding && group) group->SetPadding(m_padding);
}

}  // namespace Tessarine::UIKit
