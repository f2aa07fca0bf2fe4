#pragma once
// TweenHandle<Self, Core>: what every tween handle offers (Tween, Tweener<T>, Sequence), as
// chainable calls in the style of the original library:
//
//   Tween::To(getter, setter, 1.0f, 0.25f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(done);
//
// A handle is a shared reference, like the original's object reference: copies name the same
// tween, and a handle stays safe to use after the tween was killed (its calls then do
// nothing and IsActive() is false). An empty handle ignores every call.

#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/tween/TweenCore.hpp"

namespace Platform::Tweening {

// What a routine awaits for WaitForCompletion: done when the tween completes or is killed.
class TweenWait {
 public:
  explicit TweenWait(std::shared_ptr<const TweenCore> tween) : m_tween(std::move(tween)) {}
  bool keepWaiting() const { return m_tween && m_tween->IsActive() && !m_tween->IsComplete(); }

 private:
  std::shared_ptr<const TweenCore> m_tween;
};

template <typename Self, typename Core>
class TweenHandle {
 public:
  explicit operator bool() const noexcept { return static_cast<bool>(m_core); }
  const std::shared_ptr<Core>& core() const noexcept { return m_core; }
  friend bool operator==(const TweenHandle& a, const TweenHandle& b) noexcept { return a.m_core == b.m_core; }

  // --- settings -------------------------------------------------------------------------
  // Waited once, before the first loop (and again by Restart and Rewind unless told not to).
  Self& SetDelay(float seconds) {
    return Do([&](Core& c) { c.SetDelay(seconds); });
  }
  // loops: -1 forever; 0 and 1 both play once.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Do([&](Core& c) { c.SetLoops(loops, type); });
  }
  Self& SetEase(Ease ease) { return SetEase(ease, kDefaultOvershoot, kDefaultPeriod); }
  // The overshoot of the Back eases, or the amplitude of the Elastic ones.
  Self& SetEase(Ease ease, float overshoot) { return SetEase(ease, overshoot, kDefaultPeriod); }
  Self& SetEase(Ease ease, float amplitude, float period) {
    return Do([&](Core& c) { c.SetEase(ease, amplitude, period); });
  }
  Self& SetEase(const AnimationCurve& curve) {
    return Do([&](Core& c) { c.SetEase(curve); });
  }
  // true: advance with the frames' unscaled time, so the tween runs while the time scale is 0.
  Self& SetUpdate(bool unscaled) {
    return Do([&](Core& c) { c.SetUnscaled(unscaled); });
  }
  // false: a completed tween stays alive (paused at its end) so it can be restarted.
  Self& SetAutoKill(bool autoKill = true) {
    return Do([&](Core& c) { c.SetAutoKill(autoKill); });
  }
  Self& SetId(TweenId id) {
    return Do([&](Core& c) { c.SetId(std::move(id)); });
  }
  // What Tween::Kill(target) and Tween::IsTweening(target) match.
  Self& SetTarget(const void* target) {
    return Do([&](Core& c) { c.SetTarget(target); });
  }
  // The same for an engine object, and the tween dies quietly when the object is torn down.
  Self& SetTarget(const Object& target) {
    return Do([&](Core& c) {
      c.SetTarget(&target);
      c.SetGuard(target);
    });
  }
  // Ties the tween's life to the object: killed when it is destroyed, and with a pausing
  // behaviour held paused while it is inactive.
  Self& SetLink(GameObject& object, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy) {
    return Do([&](Core& c) { c.SetLink(object, behaviour); });
  }

  // Setting a callback replaces the one before; AddOnComplete adds one after it.
  Self& OnStart(std::function<void()> fn) {
    return Do([&](Core& c) { c.SetOnStart(std::move(fn)); });
  }
  Self& OnUpdate(std::function<void()> fn) {
    return Do([&](Core& c) { c.SetOnUpdate(std::move(fn)); });
  }
  Self& OnStepComplete(std::function<void()> fn) {
    return Do([&](Core& c) { c.SetOnStepComplete(std::move(fn)); });
  }
  Self& OnComplete(std::function<void()> fn) {
    return Do([&](Core& c) { c.SetOnComplete(std::move(fn)); });
  }
  Self& AddOnComplete(std::function<void()> fn) {
    return Do([&](Core& c) { c.AddOnComplete(std::move(fn)); });
  }
  Self& OnKill(std::function<void()> fn) {
    return Do([&](Core& c) { c.SetOnKill(std::move(fn)); });
  }

  // --- controls -------------------------------------------------------------------------
  Self& Play() {
    return Do([](Core& c) { c.Play(); });
  }
  Self& Pause() {
    return Do([](Core& c) { c.Pause(); });
  }
  Self& Restart(bool includeDelay = true) {
    return Do([&](Core& c) { c.Restart(includeDelay); });
  }
  Self& Rewind(bool includeDelay = true) {
    return Do([&](Core& c) { c.Rewind(includeDelay); });
  }
  Self& Complete(bool withCallbacks = false) {
    return Do([&](Core& c) { c.Complete(withCallbacks); });
  }
  Self& Goto(float position, bool andPlay = false) {
    return Do([&](Core& c) { c.Goto(position, andPlay); });
  }
  void Kill(bool complete = false) {
    if (m_core) m_core->Kill(complete);
  }

  // --- state ----------------------------------------------------------------------------
  bool IsActive() const { return m_core && m_core->IsActive(); }
  bool IsPlaying() const { return m_core && m_core->IsPlaying(); }
  bool IsComplete() const { return m_core && m_core->IsComplete(); }
  float Delay() const { return m_core ? m_core->delay() : 0.0f; }
  float Duration(bool includeLoops = true) const { return m_core ? m_core->Duration(includeLoops) : 0.0f; }
  float Elapsed(bool includeLoops = true) const { return m_core ? m_core->Elapsed(includeLoops) : 0.0f; }
  float ElapsedPercentage(bool includeLoops = true) const {
    const float duration = Duration(includeLoops);
    return duration > 0.0f ? Elapsed(includeLoops) / duration : (IsComplete() ? 1.0f : 0.0f);
  }
  int Loops() const { return m_core ? m_core->loops() : 0; }
  int CompletedLoops() const { return m_core ? m_core->CompletedLoops() : 0; }

  // co_await tween.WaitForCompletion(); in a routine waits until it completes or is killed.
  TweenWait WaitForCompletion() const { return TweenWait(m_core); }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<Core> core) : m_core(std::move(core)) {}

  template <typename Fn>
  Self& Do(Fn&& fn) {
    if (m_core) fn(*m_core);
    return static_cast<Self&>(*this);
  }

  std::shared_ptr<Core> m_core;
};

}  // namespace Platform::Tweening
