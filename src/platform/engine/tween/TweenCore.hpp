#pragma once
// TweenCore: the state of one tween or sequence of the tween library, shared by the handles
// that callers keep (Tween, Tweener<T>, Sequence) and the TweenManager that advances it.
// Game code uses the handles (Tween.hpp); this is the machinery under them.
//
// Time model. A tween waits its delay once, then plays `loops` loops of one loop's duration
// (-1 loops: forever). Its position is the time played since the delay ended, across loops.
// A loop plays forward, except the odd loops of a Yoyo tween, which play the same loop
// backwards; what the tween shows is a function of the loop and of the "effective" time in
// the loop (the time, mirrored on backward loops). Incremental loops add one loop's change per
// loop. Callbacks run in the order onStart (once, when first played after the delay),
// onUpdate (after each applied step), onStepComplete (per finished loop), onComplete.
//
// Nothing here allocates while a tween plays: callbacks are shared and copied by reference.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::Tweening {

AERORIG_ENUM(LoopType, int, (Restart, 0), (Yoyo, 1), (Incremental, 2));

// What a linked object's state does to a tween: every link kills the tween when the object is
// destroyed; the pausing ones also pause it while the object is inactive in the hierarchy.
AERORIG_ENUM(LinkBehaviour, int, (KillOnDestroy, 0), (PauseOnDisable, 1), (PauseOnDisablePlayOnEnable, 2));

// A tween's id: a number, a text or an object's address, as the caller chooses. Ids of
// different kinds never match; an empty id matches nothing.
class TweenId {
 public:
  TweenId() = default;
  TweenId(int id) : m_value(std::int64_t{id}) {}
  TweenId(std::int64_t id) : m_value(id) {}
  TweenId(std::string id) : m_value(std::move(id)) {}
  TweenId(const char* id) : m_value(std::string(id ? id : "")) {}
  TweenId(const void* object) : m_value(object) {}

  bool empty() const noexcept { return std::holds_alternative<std::monostate>(m_value); }
  friend bool operator==(const TweenId& a, const TweenId& b) { return !a.empty() && a.m_value == b.m_value; }

 private:
  std::variant<std::monostate, std::int64_t, std::string, const void*> m_value;
};

class SequenceCore;
class TweenManager;

class TweenCore {
 public:
  using Callback = std::shared_ptr<const std::function<void()>>;

  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // --- settings -------------------------------------------------------------------------
  void SetDelay(float seconds);
  void SetLoops(int loops, LoopType type);
  void SetEase(Ease ease, float overshootOrAmplitude, float period);
  void SetEase(const AnimationCurve& curve);
  void SetUnscaled(bool unscaled) noexcept { m_unscaled = unscaled; }
  void SetAutoKill(bool autoKill) noexcept { m_autoKill = autoKill; }
  void SetId(TweenId id) { m_id = std::move(id); }
  void SetTarget(const void* target) noexcept { m_target = target; }
  // The tween dies quietly with this object: a tween of a torn-down object's property is
  // killed instead of touching it.
  void SetGuard(const Object& object) {
    m_guard = Ref<const Object>(&object);
    m_hasGuard = true;
  }
  void SetLink(GameObject& object, LinkBehaviour behaviour);

  void SetOnStart(std::function<void()> fn) { m_onStart = Make(std::move(fn)); }
  void SetOnUpdate(std::function<void()> fn) { m_onUpdate = Make(std::move(fn)); }
  void SetOnStepComplete(std::function<void()> fn) { m_onStepComplete = Make(std::move(fn)); }
  void SetOnComplete(std::function<void()> fn) { m_onComplete = Make(std::move(fn)); }
  // Runs fn after the completion callbacks already set.
  void AddOnComplete(std::function<void()> fn);
  void SetOnKill(std::function<void()> fn) { m_onKill = Make(std::move(fn)); }

  // --- controls -------------------------------------------------------------------------
  // A completed tween plays again only through Restart. Nested tweens (inside a sequence)
  // are controlled through their sequence: controls on them are refused with a warning.
  void Play();
  void Pause();
  void Restart(bool includeDelay);
  // Back to the start values, paused.
  void Rewind(bool includeDelay);
  // Jumps to the end (ignored for infinite loops); withCallbacks also runs a sequence's inner
  // callbacks on the way. onComplete runs either way; an auto-killed tween is killed after.
  void Complete(bool withCallbacks);
  void Kill(bool complete);
  // Jumps to `position` seconds after the delay (clamped to the tween's span).
  void Goto(float position, bool andPlay);

  // --- state ----------------------------------------------------------------------------
  bool IsActive() const noexcept { return m_active; }
  bool IsPlaying() const noexcept { return m_active && m_playing; }
  bool IsComplete() const noexcept { return m_complete; }
  bool IsNested() const noexcept { return m_parent != nullptr; }
  bool unscaled() const noexcept { return m_unscaled; }
  bool autoKill() const noexcept { return m_autoKill; }
  float delay() const noexcept { return m_delay; }
  int loops() const noexcept { return m_loops; }
  LoopType loopType() const noexcept { return m_loopType; }
  const TweenId& id() const noexcept { return m_id; }
  const void* target() const noexcept { return m_target; }
  // One loop, or every loop (infinity for infinite loops); the delay is not included.
  float Duration(bool includeLoops) const;
  float Elapsed(bool includeLoops) const;
  int CompletedLoops() const;

  // One frame of the manager: the delay, then the position moves on by the frame's time.
  void Update(float deltaTime);
  // Kills it without completing, when its link or guard says its object is gone, or after a
  // callback threw. Runs onKill.
  void KillNow();
  // The link's verdict for this frame: false when the tween was killed or is held paused.
  bool CheckLink();
  // Drops what the tween holds (callbacks, getter and setter, nested tweens), which may hold
  // handles of the tween itself. Only for a tween that is dead or whose engine is going,
  // and never while it runs: the manager calls it when it lets the tween go.
  virtual void ReleaseResources();

 protected:
  TweenCore() = default;

  virtual double LoopDuration() const = 0;
  // Reads start values, once, when the tween first plays.
  virtual void Startup() {}
  // Shows the tween at effective time `to` of loop `loop`, coming from effective time `from`
  // (a sequence moves its children over that span; a tweener just sets its value).
  virtual void Apply(double from, double to, int loop, bool callbacks) = 0;
  // Whether this kind allows Incremental loops (sequences play them as Restart).
  virtual bool SupportsIncremental() const { return true; }
  // What Ease::Unset stands for.
  virtual Ease DefaultEase() const { return Ease::OutQuad; }

  // The eased fraction of one loop at effective time t.
  float EaseAt(double t) const;
  Ease ease() const noexcept { return m_ease; }
  bool IsLinear() const noexcept { return m_ease == Ease::Linear && !m_curve; }

  // Moves to `position` (since the delay, across loops), firing callbacks when asked.
  void GotoPosition(double position, bool callbacks);
  // Back to the start values, firing nothing.
  void RewindQuiet();
  // Runs a callback; false when the tween died meanwhile.
  bool Fire(const Callback& callback);
  bool startupDone() const noexcept { return m_startupDone; }
  void MarkStartupDone() noexcept { m_startupDone = true; }
  double position() const noexcept { return m_position; }
  double FullDuration() const;
  // Logs a refusal of a control on a nested tween; true when the tween is nested.
  bool RefuseNested(const char* what) const;
  static void ReportError(const std::string& message);

  Ease m_ease = Ease::OutQuad;

 private:
  friend class SequenceCore;
  friend class TweenManager;

  static Callback Make(std::function<void()> fn);
  void SplitPosition(double position, int& loop, double& local) const;
  double Effective(int loop, double local) const;
  void HandleFailure(const std::exception_ptr& error);
  template <typename Fn>
  void Guarded(Fn&& fn);
  void FinishIfAutoKill();

  // identity and settings
  TweenId m_id;
  const void* m_target = nullptr;
  float m_delay = 0.0f;
  int m_loops = 1;
  LoopType m_loopType = LoopType::Restart;
  bool m_unscaled = false;
  bool m_autoKill = true;
  float m_overshoot = kDefaultOvershoot;
  float m_period = kDefaultPeriod;
  std::shared_ptr<const AnimationCurve> m_curve;
  Ref<const Object> m_guard;
  bool m_hasGuard = false;
  Ref<GameObject> m_link;
  bool m_hasLink = false;
  LinkBehaviour m_linkBehaviour = LinkBehaviour::KillOnDestroy;
  bool m_pausedByLink = false;

  Callback m_onStart, m_onUpdate, m_onStepComplete, m_onComplete, m_onKill;

  // state
  bool m_active = true;
  bool m_playing = true;
  bool m_complete = false;
  bool m_startupDone = false;
  bool m_started = false;  // onStart has run
  float m_elapsedDelay = 0.0f;
  double m_position = 0.0;
  SequenceCore* m_parent = nullptr;  // the sequence that owns it, when nested
  bool m_inManager = false;
};

}  // namespace Platform::Tweening
