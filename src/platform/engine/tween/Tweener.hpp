#pragma once
// Tweener<T>: the handle of a tween of one value (see Tween::To and TweenShortcuts.hpp).

#include <memory>
#include <utility>

#include "platform/engine/tween/TweenHandle.hpp"
#include "platform/engine/tween/TweenerCore.hpp"

namespace Platform::Tweening {

template <typename T>
class Tweener : public TweenHandle<Tweener<T>, TweenerCore<T>> {
  using Base = TweenHandle<Tweener<T>, TweenerCore<T>>;

 public:
  Tweener() = default;
  explicit Tweener(std::shared_ptr<TweenerCore<T>> core) : Base(std::move(core)) {}

  // The end is taken as an offset from the value the tween starts from.
  Tweener& SetRelative(bool relative = true) {
    return this->Do([&](TweenerCore<T>& c) { c.SetRelative(relative); });
  }
  // Plays from the end value (relative: the current value plus it) to the current value; the
  // value jumps to the start at once.
  Tweener& From(bool relative = false) {
    return this->Do([&](TweenerCore<T>& c) { c.MakeFrom(relative); });
  }
  // Plays from `from` to the end value.
  Tweener& From(T from, bool setImmediately = true, bool relative = false) {
    return this->Do([&](TweenerCore<T>& c) { c.MakeFrom(from, setImmediately, relative); });
  }

  T StartValue() const { return this->m_core ? this->m_core->startValue() : T{}; }
  T EndValue() const { return this->m_core ? this->m_core->endValue() : T{}; }
};

}  // namespace Platform::Tweening
