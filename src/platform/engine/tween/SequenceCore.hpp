#pragma once
// SequenceCore: a timeline of nested tweens and callbacks, played as one tween (loops, delay,
// ease and callbacks of its own). Items keep the time they were placed at; moving the
// sequence from one time to another moves every item that the span touches, forward in
// placement order or backward in reverse order, so a later item wins where two set the same
// value. Nested tweens read their start values when the sequence first reaches them.
//
// Inner callbacks run when the sequence passes their time going forward (yoyo loops run them
// on their forward half). Incremental loops play as Restart.

#include <memory>
#include <vector>

#include "platform/engine/tween/TweenCore.hpp"

namespace Platform::Tweening {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { m_ease = Ease::Linear; }

  // Each returns false, with an error logged, when the sequence has already started or the
  // tween cannot be nested (empty, killed, already nested, a sequence inside itself).
  bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
  bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(m_duration, tween); }
  bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(m_lastInsert, tween); }
  bool Prepend(const std::shared_ptr<TweenCore>& tween);
  bool AppendInterval(double seconds);
  bool PrependInterval(double seconds);
  bool InsertCallback(double at, std::function<void()> callback);
  bool AppendCallback(std::function<void()> callback) {
    return InsertCallback(m_duration, std::move(callback));
  }

  void ReleaseResources() override;
  bool PrependCallback(std::function<void()> callback);

 protected:
  double LoopDuration() const override { return m_duration; }
  void Startup() override;
  void Apply(double from, double to, int loop, bool callbacks) override;
  bool SupportsIncremental() const override { return false; }
  Ease DefaultEase() const override { return Ease::Linear; }

 private:
  struct Item {
    double start = 0.0;
    double length = 0.0;  // delay and every loop of the tween; 0 for a callback
    std::shared_ptr<TweenCore> tween;
    Callback callback;
    bool fired = false;
  };

  bool CanChange(const char* what) const;
  bool CanNest(const std::shared_ptr<TweenCore>& tween) const;
  // The span the tween takes in the timeline: its delay and all its loops.
  static double NestLength(TweenCore& tween);
  void Shift(double seconds);
  void Forward(double from, double to, bool callbacks);
  void Backward(double from, double to);

  std::vector<Item> m_items;
  double m_duration = 0.0;
  double m_lastInsert = 0.0;
};

}  // namespace Platform::Tweening
