#pragma once
// Easing functions of the tween library: Penner's equations, evaluated on a tween's elapsed
// time and duration, plus an AnimationCurve used as an ease.
//
// The Elastic eases take an amplitude (below 1 counts as 1) and a period in the duration's
// units (0 picks Penner's default: 0.3 of the duration, 0.45 for InOutElastic); the Back
// eases take the overshoot (1.70158 gives the classic 10% overshoot).
//
// Flash blinks: the value goes from start to end and back, as many times as the overshoot
// rounds to (at least once), and the last blink stays at the end.

#include "platform/engine/core/EnumNames.hpp"

namespace Platform {
class AnimationCurve;
}

namespace Platform::Tweening {

// Unset means "the library's default": OutQuad for tweeners, Linear for sequences.
AERORIG_ENUM(Ease, int, (Unset, 0), (Linear, 1), (InSine, 2), (OutSine, 3), (InOutSine, 4), (InQuad, 5),
             (OutQuad, 6), (InOutQuad, 7), (InCubic, 8), (OutCubic, 9), (InOutCubic, 10), (InQuart, 11),
             (OutQuart, 12), (InOutQuart, 13), (InQuint, 14), (OutQuint, 15), (InOutQuint, 16), (InExpo, 17),
             (OutExpo, 18), (InOutExpo, 19), (InCirc, 20), (OutCirc, 21), (InOutCirc, 22), (InElastic, 23),
             (OutElastic, 24), (InOutElastic, 25), (InBack, 26), (OutBack, 27), (InOutBack, 28),
             (InBounce, 29), (OutBounce, 30), (InOutBounce, 31), (Flash, 32), (InFlash, 33));

inline constexpr float kDefaultOvershoot = 1.70158f;  // also the default Elastic amplitude
inline constexpr float kDefaultPeriod = 0.0f;

// The eased fraction (0 at the start, 1 at the end, outside [0, 1] for overshooting eases) at
// `time` seconds of `duration`. A duration of 0 or less is already at its end.
float EaseEvaluate(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
                   float period = kDefaultPeriod);

// A curve as an ease: the tween's progress is mapped onto the curve's time span (from 0 to its
// last key), so a curve drawn over 0..2 s eases a 1 s tween just as well. An empty curve is 0.
float EaseEvaluate(const AnimationCurve& curve, float time, float duration);

}  // namespace Platform::Tweening
