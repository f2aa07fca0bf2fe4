/*
 * Each step reads the current vector, changes only the flagged parts and writes it back, so
 * unflagged axes keep their values. Without a target it falls back to the object's own rectangle,
 * or does nothing.
 */
#include "kit/uikit/layout/SetRectTransformValues.hpp"

namespace Tessarine::UIKit {

void SetRectTransformValues::ApplyValuesToRect() {
  Platform::UI::RectTransform* target = targetTransform.Get();
  if (!target) target = Platform::UI::RectTransform::Find(gameObject());
  if (!target) return;
  if (setXPos || setYPos) {
    Platform::Vector2 position = target->anchoredPosition();
    if (setXPos) position.x = xPos;
    if (setYPos) position.y = yPos;
    target->SetAnchoredPosition(position);
  }
  if (setWidth || setHeight) {
    Platform::Vector2 size = target->sizeDelta();
    if (setWidth) size.x = width;
    if (setHeight) size.y = height;
    target->SetSizeDelta(size);
  }
  // The upper-right offset points outward, so insets are negated: top 20 stores -20.
  if (setTop) target->SetOffsetMax({target->offsetMax().x, -top});
  if (setBottom) target->SetOffsetMin({target->offsetMin().x, bottom});
  if (setLeft) target->SetOffsetMin({left, target->offsetMin().y});
  if (setRight) target->SetOffsetMax({-right, target->offsetMax().y});
}

}  // namespace Tessarine::UIKit
