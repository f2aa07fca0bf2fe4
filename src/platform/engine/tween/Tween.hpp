#pragma once
// The tween library (namespace Platform::Tweening): tweens of values through a getter and a
// setter, sequences of them, eases, loops, delays and callbacks, shaped after the calls the
// game's interface code makes.
//
//   using namespace Platform::Tweening;
//   Tween fade = Tween::To([&] { return group.alpha; }, [&](float a) { group.alpha = a; }, 0.0f, 0.25f)
//                    .SetUpdate(true).SetId(this).OnComplete([&] { group.SetActive(false); });
//   Sequence show = Sequence::Create().Append(DOLocalMove(panel, {0, 0, 0}, 0.75f)).Join(...);
//   co_await show.WaitForCompletion();
//
// A new tween plays at once: the engine's TweenManager advances every playing tween once per
// frame, right after the behaviours' Update (see TweenManager.hpp), by the frame's scaled
// time, or its unscaled time with SetUpdate(true). A tween made before that point of a frame
// (in an Update, or between frames) takes its first step in that same frame.
//
// Tween is the untyped handle: any Tweener<T> or Sequence converts to it, and Sequence takes
// it. The typed shortcuts for transforms are in TweenShortcuts.hpp.

#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/tween/TweenHandle.hpp"
#include "platform/engine/tween/Tweener.hpp"

namespace Platform::Tweening {

class Tween : public TweenHandle<Tween, TweenCore> {
  using Base = TweenHandle<Tween, TweenCore>;

 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : Base(std::move(core)) {}
  template <typename S, typename C>
  Tween(const TweenHandle<S, C>& other) : Base(std::static_pointer_cast<TweenCore>(other.core())) {}

  // A tween of the getter's value to endValue over duration seconds, playing at once on the
  // current engine. Getter and setter must stay callable while it plays: capture Refs, and
  // give it SetTarget(object) or SetLink(gameObject) to end it with its object.
  template <typename Get, typename Set>
  static Tweener<std::decay_t<std::invoke_result_t<Get&>>> To(
      Get getter, Set setter, std::decay_t<std::invoke_result_t<Get&>> endValue, float duration) {
    using T = std::decay_t<std::invoke_result_t<Get&>>;
    auto core = std::make_shared<TweenerCore<T>>(typename TweenerCore<T>::Getter(std::move(getter)),
                                                 typename TweenerCore<T>::Setter(std::move(setter)),
                                                 std::move(endValue), duration);
    Register(core);
    return Tweener<T>(std::move(core));
  }

  // Tweens only the alpha of a colour property.
  template <typename Get, typename Set>
  static Tweener<float> ToAlpha(Get getter, Set setter, float endAlpha, float duration) {
    return To([getter]() mutable { return static_cast<Color>(getter()).a; },
              [getter, setter](float alpha) mutable {
                Color colour = getter();
                colour.a = alpha;
                setter(colour);
              },
              endAlpha, duration);
  }

  // Kills the top-level tweens whose target (SetTarget) or id (SetId) matches, completing them
  // first when asked. Tweens nested in a sequence belong to it and are not matched. Returns
  // how many were killed.
  using Base::Kill;
  static int Kill(const void* target, bool complete = false);
  static int KillById(const TweenId& id, bool complete = false);
  static int KillAll(bool complete = false);
  // Whether a live top-level tween has this target (and, if asked, is playing).
  static bool IsTweening(const void* target, bool alsoCheckIfPlaying = false);
  static bool IsTweeningId(const TweenId& id, bool alsoCheckIfPlaying = false);

 private:
  static void Register(std::shared_ptr<TweenCore> core);
};

}  // namespace Platform::Tweening
