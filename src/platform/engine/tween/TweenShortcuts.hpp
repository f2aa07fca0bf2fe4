#pragma once
// Typed shortcuts of the tween library for the engine's own objects: transform position,
// local position, scale and rotation. Each tween targets its transform (Tween::Kill(&t) ends
// it) and dies quietly when the transform is torn down.
//
// Shortcuts for other components follow the same three lines, so the interface's ones (a
// canvas group's alpha, a rect transform's anchored position, a graphic's colour) are added
// beside those classes as thin wrappers:
//
//   Tweener<float> DOFade(CanvasGroup& group, float endValue, float duration) {
//     Ref<CanvasGroup> ref(group);
//     return Tween::To([ref] { return ref ? ref->alpha() : 0.0f; },
//                      [ref](float a) { if (ref) ref->SetAlpha(a); }, endValue, duration)
//         .SetTarget(group);
//   }
//
// (DOColor: a Color tween of graphic.color; DOAnchorPos: a Vector2 tween of anchoredPosition;
// a colour's alpha alone: Tween::ToAlpha.)

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform::Tweening {

// How an Euler-angle rotation tween turns: Fast takes the shortest way on each axis (never
// more than 180 degrees), FastBeyond360 turns by exactly the difference (0 to 360 is a full turn).
AERORIG_ENUM(RotateMode, int, (Fast, 0), (FastBeyond360, 1));

Tweener<Vector3> DOMove(Transform& transform, Vector3 endValue, float duration);
Tweener<Vector3> DOLocalMove(Transform& transform, Vector3 endValue, float duration);
// One axis of the world or local position; the other two stay as they are while it plays.
Tweener<float> DOMoveX(Transform& transform, float endValue, float duration);
Tweener<float> DOLocalMoveX(Transform& transform, float endValue, float duration);
Tweener<float> DOLocalMoveY(Transform& transform, float endValue, float duration);
// A move to endValue in numJumps hops that rise jumpPower above the straight way. The
// tween runs a fraction from 0 to 1; where the way starts is read as it starts, as every
// tween's start is, so one appended to a sequence jumps from wherever the object then is.
Tweener<float> DOJump(Transform& transform, Vector3 endValue, float jumpPower, int numJumps, float duration);
// A shake of the local position about where it stood as the tween starts: `vibrato` swings a
// second, each `strength` long (shrinking to nothing over the tween with fadeOut) and turned
// from the way back by up to `randomness` degrees, ending where it started. snapping rounds
// each position to whole units. The directions are drawn from the engine's random source.
Tweener<float> DOShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
// Blendable: each adds only its own change of this frame, so several of them, and other
// moves, act on one transform together instead of overwriting each other.
Tweener<Vector3> DOBlendableLocalMoveBy(Transform& transform, Vector3 byValue, float duration);
// A turn by byValue Euler degrees in the local space, blended the same way.
Tweener<Vector3> DOBlendableLocalRotateBy(Transform& transform, Vector3 byValue, float duration);
// Local scale.
Tweener<Vector3> DOScale(Transform& transform, Vector3 endValue, float duration);
Tweener<Vector3> DOScale(Transform& transform, float endValue, float duration);
// World rotation in Euler degrees.
Tweener<Vector3> DORotate(Transform& transform, Vector3 endValue, float duration,
                          RotateMode mode = RotateMode::Fast);
Tweener<Vector3> DOLocalRotate(Transform& transform, Vector3 endValue, float duration,
                               RotateMode mode = RotateMode::Fast);
Tweener<Quaternion> DORotateQuaternion(Transform& transform, Quaternion endValue, float duration);
Tweener<Quaternion> DOLocalRotateQuaternion(Transform& transform, Quaternion endValue, float duration);

}  // namespace Platform::Tweening
