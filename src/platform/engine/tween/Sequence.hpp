#pragma once
// Sequence: the handle of a timeline of tweens, intervals and callbacks, itself a tween.
//
//   Sequence s = Sequence::Create();
//   s.Append(a)            // after everything so far
//    .Join(b)              // at the same time as the last item placed
//    .AppendInterval(0.5f) // a pause
//    .Insert(1.0f, c)      // at 1 s, whatever else is there
//    .AppendCallback(fn);  // a call at the current end
//
// A nested tween belongs to its sequence: it leaves the manager's list, plays on the
// sequence's clock (its own delay and loops count, its update setting does not) and ignores
// controls of its own. Items can be added only before the sequence first plays.

#include <functional>
#include <memory>

#include "platform/engine/tween/SequenceCore.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/tween/TweenHandle.hpp"

namespace Platform::Tweening {

class Sequence : public TweenHandle<Sequence, SequenceCore> {
  using Base = TweenHandle<Sequence, SequenceCore>;

 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceCore> core) : Base(std::move(core)) {}

  // A new, empty sequence playing on the current engine (an empty one completes at once,
  // so build it in the same frame, or make it paused).
  static Sequence Create();

  Sequence& Append(const Tween& tween) {
    return Do([&](SequenceCore& s) { s.Append(tween.core()); });
  }
  Sequence& Join(const Tween& tween) {
    return Do([&](SequenceCore& s) { s.Join(tween.core()); });
  }
  Sequence& Insert(float atPosition, const Tween& tween) {
    return Do([&](SequenceCore& s) { s.Insert(atPosition, tween.core()); });
  }
  // At the start, moving everything else later by the tween's span.
  Sequence& Prepend(const Tween& tween) {
    return Do([&](SequenceCore& s) { s.Prepend(tween.core()); });
  }
  Sequence& AppendInterval(float seconds) {
    return Do([&](SequenceCore& s) { s.AppendInterval(seconds); });
  }
  Sequence& PrependInterval(float seconds) {
    return Do([&](SequenceCore& s) { s.PrependInterval(seconds); });
  }
  Sequence& AppendCallback(std::function<void()> callback) {
    return Do([&](SequenceCore& s) { s.AppendCallback(std::move(callback)); });
  }
  Sequence& InsertCallback(float atPosition, std::function<void()> callback) {
    return Do([&](SequenceCore& s) { s.InsertCallback(atPosition, std::move(callback)); });
  }
  Sequence& PrependCallback(std::function<void()> callback) {
    return Do([&](SequenceCore& s) { s.PrependCallback(std::move(callback)); });
  }
};

}  // namespace Platform::Tweening
