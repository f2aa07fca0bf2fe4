/*
 * Builds tweens that animate one property of an interface component through a getter and setter
 * pair. The shortcuts differ in the property they read and write; ComponentTween binds the pair to
 * the component through a Ref and registers the component as the tween's target.
 */
#include "platform/engine/ui/UITweenShortcuts.hpp"

#include "platform/engine/core/Ref.hpp"

namespace Platform::Tweening {

namespace {

// Get takes a C& and returns a T, Set takes a C& and a T; both are copied into the tween, so they
// must not capture references to locals.
template <typename C, typename Get, typename Set, typename T>
Tweener<T> ComponentTween(C& component, Get get, Set set, T endValue, float duration) {
  // The lambdas hold a Ref rather than the reference itself, because the tween can outlive the
  // component. Once it is gone the getter yields T{} and the setter does nothing.
  Ref<C> ref(component);
  return Tween::To([ref, get] { return ref ? get(*ref) : T{}; },
                   [ref, set](T value) {
                     if (ref) set(*ref, value);
                   },
                   endValue, duration)
      .SetTarget(&component);
}

}  // namespace

Tweener<float> DOFade(UI::CanvasGroup& group, float endValue, float duration) {
  return ComponentTween(
      group, [](UI::CanvasGroup& g) { return g.alpha(); }, [](UI::CanvasGroup& g, float a) { g.SetAlpha(a); },
      endValue, duration);
}

Tweener<float> DOFade(UI::Graphic& graphic, float endValue, float duration) {
  return ComponentTween(
      graphic, [](UI::Graphic& g) { return g.color().a; },
      [](UI::Graphic& g, float a) {
        // Reading the colour again at each step keeps the red, green and blue that other code has
        // set since the fade began.
        Color colour = g.color();
        colour.a = a;
        g.SetColor(colour);
      },
      endValue, duration);
}

// Writes all four channels, alpha included, so a DOFade running on the same graphic competes with
// it and the later write wins.
Tweener<Color> DOColor(UI::Graphic& graphic, Color endValue, float duration) {
  return ComponentTween(
      graphic, [](UI::Graphic& g) { return g.color(); }, [](UI::Graphic& g, Color c) { g.SetColor(c); }, endValue,
      duration);
}

Tweener<Vector2> DOAnchorPos(UI::RectTransform& rect, Vector2 endValue, float duration) {
  return ComponentTween(
      rect, [](UI::RectTransform& r) { return r.anchoredPosition(); },
      [](UI::RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, endValue, duration);
}

// With the position at (40, 0) and y reaching 10 the setter writes (40, 10); if x has moved to 55
// meanwhile, it writes (55, 10).
Tweener<float> DOAnchorPosY(UI::RectTransform& rect, float endValue, float duration) {
  return ComponentTween(
      rect, [](UI::RectTransform& r) { return r.anchoredPosition().y; },
      [](UI::RectTransform& r, float y) { r.SetAnchoredPosition({r.anchoredPosition().x, y}); }, endValue, duration);
}

Tweener<Vector2> DOAnchorMin(UI::RectTransform& rect, Vector2 endValue, float duration) {
  return ComponentTween(
      rect, [](UI::RectTransform& r) { return r.anchorMin(); },
      [](UI::RectTransform& r, Vector2 v) { r.SetAnchorMin(v); }, endValue, duration);
}

Tweener<Vector2> DOAnchorMax(UI::RectTransform& rect, Vector2 endValue, float duration) {
  return ComponentTween(
      rect, [](UI::RectTransform& r) { return r.anchorMax(); },
      [](UI::RectTransform& r, Vector2 v) { r.SetAnchorMax(v); }, endValue, duration);
}

Tweener<Vector2> DOSizeDelta(UI::RectTransform& rect, Vector2 endValue, float duration) {
  return ComponentTween(
      rect, [](UI::RectTransform& r) { return r.sizeDelta(); },
      [](UI::RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }, endValue, duration);
}

}  // namespace Platform::Tweening
