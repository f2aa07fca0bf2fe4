/*
 * Writes anchors, size and flat position in one call, then sets the full 3D position because that
 * first call carries only x and y and would leave z uncopied.
 */
#include "kit/uikit/layout/RectTransformExtensions.hpp"

#include "platform/engine/core/Transform.hpp"

using Platform::UI::RectTransform;

void RectTransformExtensions::CopyLayoutFrom(RectTransform& destination, const RectTransform& source) {
  const Platform::Vector3 anchored = source.anchoredPosition3D();
  destination.SetAnchorsSizeAndPosition(source.anchorMin(), source.anchorMax(), source.sizeDelta(),
                                        {anchored.x, anchored.y});
  destination.SetAnchoredPosition3D(anchored);
  destination.transform().SetLocalScale(source.transform().localScale());
}
