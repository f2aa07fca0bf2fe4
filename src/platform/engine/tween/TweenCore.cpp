/*
 * Turns elapsed time into shown values and callbacks for one tween. Time enters through Update,
 * Complete or Goto and reaches GotoPosition, which splits a position into a loop and a time within
 * it, mirrors that on yoyo loops and passes the span to the virtual Apply; RewindQuiet makes the
 * way back. Startup, Apply and the callbacks can kill the tween, so GotoPosition tests m_active
 * again after each of them before it goes on. Exceptions on these paths end in Guarded, which logs
 * them and kills the tween.
 */
#include "platform/engine/tween/TweenCore.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/core/Console.hpp"

namespace Platform::Tweening {

namespace {
std::string Describe(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown exception";
  }
}
}  // namespace

// An empty function becomes a null pointer, so setting one clears the callback and Fire needs a
// single test.
TweenCore::Callback TweenCore::Make(std::function<void()> fn) {
  if (!fn) return nullptr;
  return std::make_shared<const std::function<void()>>(std::move(fn));
}

void TweenCore::ReportError(const std::string& message) { Console::LogError("[Tween] " + message); }

bool TweenCore::RefuseNested(const char* what) const {
  if (!m_parent) return false;
  Console::LogWarning(std::string("[Tween] ") + what +
                      " was ignored: the tween is nested in a sequence, which controls it");
  return true;
}

// --- settings ---------------------------------------------------------------------------

void TweenCore::SetDelay(float seconds) {
  if (RefuseNested("SetDelay")) return;
  // Negative, NaN and infinite delays all become 0; an infinite one would never run out.
  m_delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
}

void TweenCore::SetLoops(int loops, LoopType type) {
  if (RefuseNested("SetLoops")) return;
  // -5 becomes -1 and 0 becomes 1, so m_loops is never 0 and SplitPosition can use m_loops - 1 as
  // the last loop.
  m_loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  m_loopType = (type == LoopType::Incremental && !SupportsIncremental()) ? LoopType::Restart : type;
}

void TweenCore::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  m_ease = ease == Ease::Unset ? DefaultEase() : ease;
  m_overshoot = overshootOrAmplitude;
  m_period = period;
  // EaseAt prefers a curve to the named ease, so an earlier curve has to go for this ease to show.
  m_curve.reset();
}

void TweenCore::SetEase(const AnimationCurve& curve) {
  m_curve = std::make_shared<const AnimationCurve>(curve);
}

void TweenCore::SetLink(GameObject& object, LinkBehaviour behaviour) {
  m_link = Ref<GameObject>(&object);
  // Kept apart from m_link, so that a reference gone null reads as a lost object and not as a
  // tween without a link.
  m_hasLink = true;
  m_linkBehaviour = behaviour;
}

void TweenCore::AddOnComplete(std::function<void()> fn) {
  if (!fn) return;
  if (!m_onComplete) {
    m_onComplete = Make(std::move(fn));
    return;
  }
  Callback before = m_onComplete;
  // The new function holds the old one by shared pointer and runs it first; if the old one throws,
  // fn does not run.
  m_onComplete = Make([before, fn = std::move(fn)] {
    (*before)();
    fn();
  });
}

// --- time -------------------------------------------------------------------------------

double TweenCore::FullDuration() const {
  if (m_loops < 0) return std::numeric_limits<double>::infinity();
  return LoopDuration() * m_loops;
}

float TweenCore::Duration(bool includeLoops) const {
  return static_cast<float>(includeLoops ? FullDuration() : LoopDuration());
}

float TweenCore::Elapsed(bool includeLoops) const {
  if (includeLoops) return static_cast<float>(m_position);
  int loop;
  double local;
  SplitPosition(m_position, loop, local);
  return static_cast<float>(local);
}

int TweenCore::CompletedLoops() const {
  // At the end SplitPosition still names the last loop, for example 2 of 3, so the full count has
  // to come from here.
  if (m_complete) return m_loops;
  int loop;
  double local;
  SplitPosition(m_position, loop, local);
  return loop;
}

// With 3 loops of 2 seconds, position 4 gives loop 2 at 0, position 5 gives loop 2 at 1, and
// position 6 gives loop 2 at 2. A boundary belongs to the next loop, except the last, which stays
// at its own end.
void TweenCore::SplitPosition(double position, int& loop, double& local) const {
  const double d = LoopDuration();
  if (!(d > 0.0)) {
    loop = m_loops > 0 ? m_loops - 1 : 0;
    local = 0.0;
    return;
  }
  const double k = std::floor(position / d);
  if (m_loops >= 0 && k >= m_loops) {
    loop = m_loops - 1;
    local = d;
    return;
  }
  // Converting a double beyond the int range is undefined, and an endless tween has no upper bound
  // on k, hence the cap.
  loop = k >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(k);
  local = std::clamp(position - k * d, 0.0, d);
}

double TweenCore::Effective(int loop, double local) const {
  // In a loop of 2 seconds, 0.5 seconds into loop 1 shows the same as 1.5 seconds into loop 0.
  if (m_loopType == LoopType::Yoyo && (loop & 1)) return LoopDuration() - local;
  return local;
}

float TweenCore::EaseAt(double t) const {
  const double d = LoopDuration();
  // A tween of no length shows its end once it has been played, its start when rewound.
  if (!(d > 0.0)) return m_complete ? 1.0f : 0.0f;
  if (m_curve) return EaseEvaluate(*m_curve, static_cast<float>(t), static_cast<float>(d));
  return EaseEvaluate(m_ease, static_cast<float>(t), static_cast<float>(d), m_overshoot, m_period);
}

bool TweenCore::Fire(const Callback& callback) {
  if (!callback || !m_active) return m_active;
  Callback keep = callback;  // the callback may replace itself
  (*keep)();
  return m_active;
}

void TweenCore::GotoPosition(double target, bool callbacks) {
  // CheckLink tests this too, but Complete and Goto arrive here without passing through the
  // manager.
  if (m_hasGuard && !m_guard) {
    KillNow();
    return;
  }
  const double full = FullDuration();
  target = std::clamp(target, 0.0, full);
  if (!m_startupDone) {
    // Set before the call, so that a control used from within Startup does not start the tween
    // twice.
    m_startupDone = true;
    Startup();
    if (!m_active) return;
  }
  // Separate from m_startupDone: a silent Goto reads the start values but leaves onStart for the
  // first step that plays with callbacks.
  if (callbacks && !m_started) {
    m_started = true;
    if (!Fire(m_onStart)) return;
  }

  const double from = m_position;
  const bool wasComplete = m_complete;
  // Stored before Apply and the callbacks run, so they see the new state; EaseAt also reads
  // m_complete for a tween of no length.
  m_position = target;
  m_complete = m_loops >= 0 && target >= full;
  int k1, k2;
  double l1, l2;
  SplitPosition(from, k1, l1);
  SplitPosition(target, k2, l2);

  int steps = 0;
  if (target >= from) {
    if (k1 == k2) {
      Apply(Effective(k1, l1), Effective(k2, l2), k2, callbacks);
    } else {
      const double d = LoopDuration();
      // From 0.8 to 1.3 with loops of 1 second, this finishes 0.8 to 1. A restarted loop then goes
      // 1 to 0 silently and 0 to 0.3, while a yoyo stays at 1 and goes on to 0.7.
      Apply(Effective(k1, l1), Effective(k1, d), k1, callbacks);
      if (!m_active) return;
      steps = k2 - k1;
      // Into the new loop: a restarted loop jumps back to its start, a yoyo turns round.
      Apply(Effective(k1, d), Effective(k2, 0.0), k2, false);
      if (!m_active) return;
      Apply(Effective(k2, 0.0), Effective(k2, l2), k2, callbacks);
    }
  } else {
    Apply(Effective(k1, l1), Effective(k2, l2), k2, false);
  }
  if (!m_active) return;

  const bool completes = m_complete && !wasComplete;
  if (completes) {
    m_playing = false;
    // The end position still lies in the last loop, so k2 - k1 misses it: a jump from 0 to 3 over
    // three loops of 1 second gives 2, and this makes it 3.
    ++steps;
  }
  if (callbacks) {
    if (!Fire(m_onUpdate)) return;
    for (int i = 0; i < steps; ++i)
      if (!Fire(m_onStepComplete)) return;
  }
  // Not tied to the callbacks flag, so a silent jump to the end still runs onComplete.
  if (completes) Fire(m_onComplete);
}

// Back to the start without callbacks; nothing to undo before the tween first played.
void TweenCore::RewindQuiet() {
  if (!m_startupDone) {
    m_position = 0.0;
    m_complete = false;
    return;
  }
  int loop;
  double local;
  SplitPosition(m_position, loop, local);
  const double from = Effective(loop, local);
  // Cleared before Apply, since EaseAt would otherwise show a tween of no length at its end.
  // m_started stays set, so onStart does not run again.
  m_complete = false;
  m_position = 0.0;
  Apply(from, 0.0, 0, false);
}

// --- frame update -----------------------------------------------------------------------

template <typename Fn>
void TweenCore::Guarded(Fn&& fn) {
  try {
    fn();
  } catch (...) {
    HandleFailure(std::current_exception());
  }
}

void TweenCore::HandleFailure(const std::exception_ptr& error) {
  // A nested tween that throws fails its whole sequence: the error reaches the sequence's guard.
  ReportError("a tween's property or callback threw (" + Describe(error) + "); the tween is killed");
  KillNow();
}

void TweenCore::Update(float dt) {
  Guarded([&] {
    if (!m_active || !m_playing) return;
    if (m_elapsedDelay < m_delay) {
      m_elapsedDelay += dt;
      if (m_elapsedDelay < m_delay) return;
      // Time left over from the delay goes into the first step: with a delay of 0.5, 0.48 already
      // waited and a frame of 0.05, the tween moves by 0.03.
      dt = m_elapsedDelay - m_delay;
      m_elapsedDelay = m_delay;
    }
    if (m_loops < 0 && !(LoopDuration() > 0.0)) {
      // Endless loops of nothing: one loop a frame rather than a spin.
      if (!m_startupDone) {
        m_startupDone = true;
        Startup();
        if (!m_active) return;
      }
      if (!m_started) {
        m_started = true;
        if (!Fire(m_onStart)) return;
      }
      Apply(0.0, 0.0, 0, true);
      if (Fire(m_onUpdate)) Fire(m_onStepComplete);
      return;
    }
    GotoPosition(m_position + dt, true);
    FinishIfAutoKill();
  });
}

void TweenCore::FinishIfAutoKill() {
  // An onComplete that restarted the tween has cleared m_complete, which keeps the tween alive
  // here.
  if (m_active && m_complete && m_autoKill) KillNow();
}

void TweenCore::KillNow() {
  if (!m_active) return;
  // Cleared before onKill runs, so a kill from inside that callback returns at once and onKill
  // runs a single time. The callbacks are not released here, because one of them may be what is
  // running.
  m_active = false;
  m_playing = false;
  if (!m_onKill) return;
  Callback keep = m_onKill;
  try {
    (*keep)();
  } catch (...) {
    // Not passed on, because CheckLink and Kill call KillNow outside Guarded.
    ReportError("a tween's onKill callback threw (" + Describe(std::current_exception()) + ")");
  }
}

void TweenCore::ReleaseResources() {
  m_active = false;
  m_playing = false;
  m_onStart.reset();
  m_onUpdate.reset();
  m_onStepComplete.reset();
  m_onComplete.reset();
  m_onKill.reset();
}

bool TweenCore::CheckLink() {
  if (m_hasGuard && !m_guard) {
    KillNow();
    return false;
  }
  if (!m_hasLink) return true;
  GameObject* object = m_link.Get();
  if (!object || object->IsDestroyPending()) {
    KillNow();
    return false;
  }
  if (m_linkBehaviour == LinkBehaviour::KillOnDestroy) return true;
  if (!object->activeInHierarchy()) {
    // Only a playing tween is marked, so one the caller had paused is not resumed when the object
    // becomes active.
    if (m_playing) {
      m_playing = false;
      m_pausedByLink = true;
    }
    return false;
  }
  if (m_pausedByLink) {
    m_pausedByLink = false;
    if (m_linkBehaviour == LinkBehaviour::PauseOnDisablePlayOnEnable && !m_complete) m_playing = true;
  }
  return true;
}

// --- controls ---------------------------------------------------------------------------

void TweenCore::Play() {
  if (RefuseNested("Play") || !m_active || m_complete) return;
  m_playing = true;
  m_pausedByLink = false;
}

void TweenCore::Pause() {
  if (RefuseNested("Pause") || !m_active) return;
  m_playing = false;
  // An explicit pause overrides the link's, so activating the object no longer resumes the tween.
  m_pausedByLink = false;
}

void TweenCore::Restart(bool includeDelay) {
  if (RefuseNested("Restart") || !m_active) return;
  Guarded([&] {
    RewindQuiet();
    if (!m_active) return;
    if (includeDelay) m_elapsedDelay = 0.0f;
    m_playing = true;
    m_pausedByLink = false;
  });
}

void TweenCore::Rewind(bool includeDelay) {
  if (RefuseNested("Rewind") || !m_active) return;
  Guarded([&] {
    RewindQuiet();
    if (includeDelay) m_elapsedDelay = 0.0f;
    m_playing = false;
  });
}

void TweenCore::Complete(bool withCallbacks) {
  if (RefuseNested("Complete") || !m_active || m_loops < 0) return;
  Guarded([&] {
    m_elapsedDelay = m_delay;
    if (!m_complete) GotoPosition(FullDuration(), withCallbacks);
    FinishIfAutoKill();
  });
}

void TweenCore::Kill(bool complete) {
  if (RefuseNested("Kill") || !m_active) return;
  // Complete may already have killed an auto-kill tween, and KillNow then does nothing. Endless
  // loops have no end to jump to and are just killed.
  if (complete) Complete(false);
  KillNow();
}

void TweenCore::Goto(float position, bool andPlay) {
  if (RefuseNested("Goto") || !m_active) return;
  Guarded([&] {
    m_elapsedDelay = m_delay;
    GotoPosition(std::isfinite(position) ? position : 0.0, false);
    if (!m_active) return;
    m_playing = andPlay && !m_complete;
    FinishIfAutoKill();
  });
}

}  // namespace Platform::Tweening
