#pragma once
// Tween shortcuts for the interface: a canvas group's alpha, a graphic's colour or alpha, a
// rect transform's anchored position (or its y alone), anchors and size. Each tween targets its component
// (Tween::Kill(&component) ends it) and dies quietly when the component is torn down.

#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/Graphic.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::Tweening {

Tweener<float> DOFade(UI::CanvasGroup& group, float endValue, float duration);
// The graphic colour's alpha alone.
Tweener<float> DOFade(UI::Graphic& graphic, float endValue, float duration);
Tweener<Color> DOColor(UI::Graphic& graphic, Color endValue, float duration);
Tweener<Vector2> DOAnchorPos(UI::RectTransform& rect, Vector2 endValue, float duration);
// The anchored position's y alone: x stays free for others to move.
Tweener<float> DOAnchorPosY(UI::RectTransform& rect, float endValue, float duration);
Tweener<Vector2> DOAnchorMin(UI::RectTransform& rect, Vector2 endValue, float duration);
Tweener<Vector2> DOAnchorMax(UI::RectTransform& rect, Vector2 endValue, float duration);
Tweener<Vector2> DOSizeDelta(UI::RectTransform& rect, Vector2 endValue, float duration);

}  // namespace Platform::Tweening
