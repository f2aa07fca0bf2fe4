/*
 * Builds tweens that move, turn or scale a Transform by giving Tween::To a getter, a setter and an
 * end value. The closures hold a Ref and test it before touching the transform, and SetTarget also
 * makes the transform the tween's guard, so the tween is killed once it is gone. Jump and shake
 * tween a plain fraction from 0 to 1 and work out the position themselves, from state that getter
 * and setter share.
 */
#include "platform/engine/tween/TweenShortcuts.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::Tweening {

namespace {

template <typename Get, typename Set, typename T>
auto TransformTween(Transform& transform, Get get, Set set, T endValue, float duration) {
  Ref<Transform> ref(transform);
  // The getter needs some value to return when the transform is gone; T{} is never written back,
  // since the setter tests the same reference.
  return Tween::To([ref, get] { return ref ? get(*ref) : T{}; },
                   [ref, set](T value) {
                     if (ref) set(*ref, value);
                   },
                   endValue, duration)
      .SetTarget(transform);
}

// Fast moves the end to the nearest equivalent angle on each axis: from 350 to 10 the end becomes
// 370, a turn of 20 degrees instead of 340 backwards. Other modes keep the end as given, so a full
// turn stays a full turn. It has to be a start adjustment because the start angles are not known
// when the tween is made.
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

Tweener<float> DOMoveX(Transform& transform, float endValue, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.position().x; },
      [](Transform& t, float x) {
        // Read afresh at each step, so y and z changes made by other code or another tween are
        // kept.
        const Vector3 p = t.position();
        t.SetPosition({x, p.y, p.z});
      },
      endValue, duration);
}

Tweener<float> DOLocalMoveX(Transform& transform, float endValue, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.localPosition().x; },
      [](Transform& t, float x) {
        const Vector3 p = t.localPosition();
        t.SetLocalPosition({x, p.y, p.z});
      },
      endValue, duration);
}

Tweener<float> DOLocalMoveY(Transform& transform, float endValue, float duration) {
  return TransformTween(
      transform, [](Transform& t) { return t.localPosition().y; },
      [](Transform& t, float y) {
        // Only y is taken from the tween, which lets it run beside DOLocalMoveX on the same
        // transform.
        const Vector3 p = t.localPosition();
        t.SetLocalPosition({p.x, y, p.z});
      },
      endValue, duration);
}

Tweener<float> DOJump(Transform& transform, Vector3 endValue, float jumpPower, int numJumps, float duration) {
  struct Way {
    Vector3 start;
    float fraction = 0.0f;
  };
  // Shared, because the getter stores the start position and the setter reads it later.
  auto way = std::make_shared<Way>();
  // Zero or negative counts become one hop; with 0 the height would stay flat.
  const int jumps = numJumps < 1 ? 1 : numJumps;
  Ref<Transform> ref(transform);
  return Tween::To(
             [ref, way] {
               // The start is taken when the tween reads its start value, not when it is created,
               // so a delayed jump leaves from where the transform is by then.
               if (ref) way->start = ref->position();
               return 0.0f;
             },
             [ref, way, endValue, jumpPower, jumps](float fraction) {
               if (!ref) return;
               // Each hop is a parabola over its share of the way: up and back in one.
               const float hop = fraction >= 1.0f ? 1.0f : fraction * static_cast<float>(jumps) -
                                                                std::floor(fraction * static_cast<float>(jumps));
               // The factor 4 makes the peak equal jumpPower: with 2 jumps, fraction 0.25 gives
               // hop 0.5 and a rise of jumpPower * 4 * 0.25. At fraction 0.5 the hop is 0 again,
               // on the ground. The rise is added on top of the straight line to the end.
               const float rise = jumpPower * 4.0f * hop * (1.0f - hop);
               ref->SetPosition(Vector3::LerpUnclamped(way->start, endValue, fraction) + Vector3{0.0f, rise, 0.0f});
             },
             1.0f, duration)
      .SetEase(Ease::Linear)
      .SetTarget(transform);
}

Tweener<float> DOShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                               bool snapping, bool fadeOut) {
  struct Shake {
    Vector3 start;
    std::vector<Vector3> points;  // the offsets it swings through, the last one at rest
  };
  auto shake = std::make_shared<Shake>();
  // vibrato counts swings per second: 10 over 0.5 seconds gives 5. At least two are needed, one to
  // leave the start and one to return to it.
  const int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * duration)));
  const float spread = std::clamp(randomness, 0.0f, 180.0f);
  Ref<Transform> ref(transform);
  return Tween::To(
             [ref, shake, swings, strength, spread, fadeOut] {
               if (ref) shake->start = ref->localPosition();
               // Each swing heads back the way the last one came, turned by up to the spread.
               shake->points.clear();
               Vector3 direction = Random::onUnitSphere();
               for (int i = 0; i < swings - 1; ++i) {
                 // With 5 swings and a strength of 1, the fading reaches are 1, 0.8, 0.6 and 0.4,
                 // followed by the point at rest.
                 const float reach = fadeOut ? strength * (1.0f - static_cast<float>(i) / static_cast<float>(swings)) : strength;
                 shake->points.push_back(direction * reach);
                 const Quaternion turn = Quaternion::AngleAxis(Random::Range(-spread, spread), Random::onUnitSphere());
                 // A spread of 0 swings back and forth along one line; a larger one scatters the
                 // directions.
                 direction = turn * -direction;
               }
               shake->points.push_back(Vector3::zero);
               return 0.0f;
             },
             [ref, shake, snapping](float fraction) {
               // The points stay empty until the getter has run.
               if (!ref || shake->points.empty()) return;
               const float along = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(shake->points.size());
               // With 5 points, fraction 0.5 gives 2.5, halfway from point 1 to point 2. Fraction
               // 1 gives 5, one past the last index, so the cap holds it on the last point with
               // the blend at 1.
               const std::size_t swing = std::min(static_cast<std::size_t>(along), shake->points.size() - 1);
               const Vector3 from = swing == 0 ? Vector3::zero : shake->points[swing - 1];
               Vector3 at = shake->start + Vector3::Lerp(from, shake->points[swing], along - static_cast<float>(swing));
               // Rounds the whole local position, start included, and not just the offset.
               if (snapping) at = {std::round(at.x), std::round(at.y), std::round(at.z)};
               ref->SetLocalPosition(at);
             },
             1.0f, duration)
      .SetEase(Ease::Linear)
      .SetTarget(transform);
}

namespace {

// The share of a blendable tween already applied; each step adds only the rest.
template <typename Apply>
Tweener<Vector3> BlendableBy(Transform& transform, Vector3 byValue, float duration, Apply apply) {
  // Remembers the total added so far. Values of 3 and then 5 move the transform by 3 and then 2,
  // so several such tweens add up instead of overwriting one another, and a falling value, as on a
  // rewind, takes its share back.
  auto applied = std::make_shared<Vector3>(Vector3::zero);
  Ref<Transform> ref(transform);
  return Tween::To([applied] { return *applied; },
                   [ref, applied, apply](Vector3 value) {
                     if (ref) apply(*ref, value - *applied);
                     *applied = value;
                   },
                   byValue, duration)
      .SetTarget(transform);
}

}  // namespace

Tweener<Vector3> DOBlendableLocalMoveBy(Transform& transform, Vector3 byValue, float duration) {
  return BlendableBy(transform, byValue, duration,
                     [](Transform& t, Vector3 step) { t.SetLocalPosition(t.localPosition() + step); });
}

Tweener<Vector3> DOBlendableLocalRotateBy(Transform& transform, Vector3 byValue, float duration) {
  // Multiplying on the right turns each step about the transform's own current axes.
  return BlendableBy(transform, byValue, duration,
                     [](Transform& t, Vector3 step) { t.SetLocalRotation(t.localRotation() * Quaternion::Euler(step)); });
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
  // The setter writes Euler angles axis by axis, so without this adjustment the tween could take
  // the long way round.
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

// Blends whole rotations instead of three separate angles, and so takes no RotateMode.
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
