/*
 * Passes a token's amount to its counter and swaps the layout group on its root object. Amounts
 * arrive by writing the field and calling CheckForAmountChange, which compares it with the last
 * amount seen. A layout switch runs as a routine because the old group must be gone before its
 * replacement is added, and the stored handle limits it to one at a time.
 */
#include "kit/uikit/screens/WalletToken.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

namespace Tessarine::UIKit {

using namespace Platform;
using namespace Platform::UI;

void WalletToken::Start() {
  // Recorded first, so that the next CheckForAmountChange does not report the starting amount as a
  // change.
  _previousTokenAmount = _tokenAmount;
  SetTokenAmount(_tokenAmount, false);
}

void WalletToken::CheckForAmountChange() {
  if (_tokenAmount == _previousTokenAmount) return;
  // Updated before the counter is triggered, so one written amount triggers it once however often
  // this is called.
  _previousTokenAmount = _tokenAmount;
  SetTokenAmount(_tokenAmount, false);
}

void WalletToken::SetTokenAmount(std::int64_t newAmount, bool isDebug) {
  _tokenAmount = newAmount;
  AnimateNumberChange* counter = _tokenCountAnimator.Get();
  if (!counter) return;
  if (isDebug) counter->_currentValue = newAmount;
  // The counter's own formatting setting is handed back to it, so the token does not override it.
  counter->TriggerNumberChange(counter->_useMetricPowerFormatting, "", "", -1.0f);
}

void WalletToken::ApplyTokenAmountToLabel(std::int64_t newAmount) {
  if (Text* label = _tokenAmountLabel.Get()) label->SetText(AnimateNumberChange::GetMetricFormattedNumber(newAmount));
}

void WalletToken::SwitchLayoutType(bool setHorizontal) {
  if (!gameObject().activeInHierarchy()) return;
  // Without this, a switch still waiting for its frame could go on to add its group beside the one
  // from the new switch.
  if (layoutSwitchRoutine) StopCoroutine(layoutSwitchRoutine);
  layoutSwitchRoutine = StartCoroutine(SwitchLayout(setHorizontal));
}

Routine WalletToken::SwitchLayout(bool setHorizontal) {
  RectTransform* root = _rootTransform.Get();
  if (!root) co_return;
  GameObject& object = root->gameObject();
  Ref<RectTransform> rootRef(root);
  HorizontalOrVerticalLayoutGroup* group = nullptr;
  if (setHorizontal) {
    // Already in the wanted layout, so there is nothing to replace or rebuild.
    if (object.GetComponent<HorizontalLayoutGroup>()) co_return;
    if (VerticalLayoutGroup* vertical = object.GetComponent<VerticalLayoutGroup>()) {
      Object::Destroy(vertical);
      // The engine removes components at the end of the frame.
      co_await WaitForNextFrame{};
      // The root may have been destroyed during the wait, and the object reference taken from it
      // would then be invalid.
      if (!rootRef) co_return;
    }
    // Reached in the same frame when there was no old group to remove.
    group = &object.AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(_horizontalLayoutSpacing);
    group->SetChildAlignment(TextAnchor::MiddleCenter);
  } else {
    if (object.GetComponent<VerticalLayoutGroup>()) co_return;
    if (HorizontalLayoutGroup* horizontal = object.GetComponent<HorizontalLayoutGroup>()) {
      Object::Destroy(horizontal);
      co_await WaitForNextFrame{};
      if (!rootRef) co_return;
    }
    group = &object.AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(_verticalLayoutSpacing);
    group->SetChildAlignment(TextAnchor::UpperCenter);
  }
  // Both directions share these settings: 2 at the left and right, 4 at the top and bottom.
  group->SetPadding(RectOffset{_layoutSideEdgeMargin, _layoutSideEdgeMargin, _layoutTopEdgeMargin, _layoutTopEdgeMargin});
  // The group sets the children's widths to fill the row or column, while their heights remain
  // their own.
  group->SetChildControlWidth(true);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandWidth(true);
  group->SetChildForceExpandHeight(true);
  // The new group takes effect at once instead of in a later layout pass.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*rootRef);
}

}  // namespace Tessarine::UIKit
