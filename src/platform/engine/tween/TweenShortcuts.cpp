#include "platform/engine/tween/TweenShortcuts.hpp"

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::Tweening {

namespace {

template <typename Get, typename Set, typename T>
auto TransformTween(Transform& transform, Get get, Set set, T endValue, float duration) {
  Ref<Transform> ref(transform);
  return Tween::To([ref, get] { return ref ? get(*ref) : T{}; },
                   [ref, set](T value) {
                     if (ref) set(*ref, value);
                   },
                   endValue, duration)
      .SetTarget(transform);
}

void ApplyRotateMode(Tweener<Vector3>& tween, RotateMode mode) {
  if (mode != RotateMode::Fast || !tween.core()) return;
  tween.core()->SetStartAdjust([](Vector3& start, Vector3& end) {
    for (int axis = 0; axis < 3; ++axis) end[axis] = start[axis] + Mathf::DeltaAngle(start[axis], end[axis]);
  });
}

}  // namespace

Tweener<Vector3> DOMove(Transform& transform, Vector3 endValue, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.position(); }, [](Transform& t, Vector3 v) { t.SetPosition(v); },
      endValue, duration);
}

Tweener<Vector3> DOLocalMove(Transform& transform, Vector3 endValue, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, endValue, duration);
}

Tweener<Vector3> DOScale(Transform& transform, Vector3 endValue, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.localScale(); },
      [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, endValue, duration);
}

Tweener<Vector3> DOScale(Transform& transform, float endValue, float duration) {
  return DOScale(transform, Vector3(endValue, endValue, endValue), duration);
}

Tweener<Vector3> DORotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode) {
  auto tween = TransformTween(
      transform, [](Transform& t) { return t.eulerAngles(); },
      [](Transform& t, Vector3 v) { t.SetEulerAngles(v); }, endValue, duration);
  ApplyRotateMode(tween, mode);
  return tween;
}

Tweener<Vector3> DOLocalRotate(Transform& transform, Vector3 endValue, float duration, RotateMode mode) {
  auto tween = TransformTween(
      transform, [](Transform& t) { return t.localEulerAngles(); },
      [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }, endValue, duration);
  ApplyRotateMode(tween, mode);
  return tween;
}

Tweener<Quaternion> DORotateQuaternion(Transform& transform, Quaternion endValue, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.rotation(); },
      [](Transform& t, Quaternion q) { t.SetRotation(q); }, endValue, duration);
}

Tweener<Quaternion> DOLocalRotateQuaternion(Transform& transform, Quaternion endValue, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.localRotation(); },
      [](Transform& t, Quaternion q) { t.SetLocalRotation(q); }, endValue, duration);
}

}  // namespace Platform::Tweening
