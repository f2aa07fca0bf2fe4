#pragma once
// Routine: a C++20 coroutine that the engine resumes frame by frame, started on a
// behaviour:
//
//   Routine Blink(Light& light) {
//     for (int i = 0; i < 3; ++i) {
//       light.SetEnabled(!light.enabled());
//       co_await WaitForSeconds{0.5f};
//     }
//     co_await WaitUntil{[&] { return light.enabled(); }};
//   }
//   RoutineHandle handle = StartCoroutine(Blink(light));
//
// What a routine can co_await:
//   WaitForNextFrame{}            resumes in the next frame's routine phase
//   WaitForSeconds{s}             scaled time: stands still while the time scale is 0
//   WaitForSecondsRealtime{s}     real time, unaffected by the time scale
//   WaitForEndOfFrame{}           after LateUpdate, in this frame's end-of-frame phase
//   WaitUntil{pred}, WaitWhile{pred}
//   a waitable (IWaitable or any type with keepWaiting()), by reference or shared_ptr
//   another Routine: runs nested, at once, and the caller goes on when it ends
//   a RoutineHandle: waits until that routine has ended
//
// Every wait lasts at least until the next frame, except a predicate or waitable that is
// already satisfied when awaited, and a nested routine that ends without waiting. A
// routine body that throws is logged as an error and ends; an exception of a nested
// routine reaches the awaiting routine first.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/core/IWaitable.hpp"

namespace Platform {

struct WaitForNextFrame {};
struct WaitForSeconds {
  float seconds = 0.0f;
};
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
};
struct WaitForEndOfFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

// Names a started routine; empty when nothing was started.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const noexcept { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
  // True until the routine ends or is stopped (asks the current engine).
  bool IsRunning() const;
};

namespace Detail {

enum class RoutineWaitKind { None, NextFrame, ScaledTime, RealTime, EndOfFrame, Condition };

struct RoutineWait {
  RoutineWaitKind kind = RoutineWaitKind::None;
  double seconds = 0.0;           // for the timed kinds; turned into a due time when the wait begins
  double due = 0.0;
  std::int64_t frame = 0;         // the frame in which the wait began
  std::function<bool()> done;     // for Condition
};

// The scheduler's record of one started routine, as seen by its coroutine frames.
struct RoutineContext {
  std::coroutine_handle<> leaf;   // the innermost frame, the one to resume
  RoutineWait wait;
};

// Records the wait and the frame to resume; defined with the scheduler.
void BeginWait(RoutineContext& context, std::coroutine_handle<> frame, RoutineWait wait);

}  // namespace Detail

class Routine;

namespace Detail {
struct RoutinePromise;
struct NestedAwaiter;
}  // namespace Detail

class Routine {
 public:
  using promise_type = Detail::RoutinePromise;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() noexcept = default;
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (m_handle) m_handle.destroy();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }
  explicit operator bool() const noexcept { return static_cast<bool>(m_handle); }

 private:
  friend class RoutineScheduler;
  friend struct Detail::RoutinePromise;
  friend struct Detail::NestedAwaiter;

  explicit Routine(Handle handle) noexcept : m_handle(handle) {}
  Handle Release() noexcept { return std::exchange(m_handle, {}); }

  Handle m_handle;
};

namespace Detail {

// Waits on one of the wait kinds; the awaiting frame is resumed by the scheduler.
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const { return wait.kind == RoutineWaitKind::Condition && wait.done(); }
  void await_suspend(Routine::Handle frame);
  void await_resume() const noexcept {}
};

// Runs a child routine inside the awaiting one's record, starting it at once.
struct NestedAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.m_handle; }
  std::coroutine_handle<> await_suspend(Routine::Handle parent) noexcept;
  void await_resume() const;
};

struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  std::coroutine_handle<> await_suspend(Routine::Handle frame) noexcept;
  void await_resume() const noexcept {}
};

struct RoutinePromise {
  RoutineContext* context = nullptr;
  Routine::Handle parent;  // the routine awaiting this one, when nested
  std::exception_ptr error;

  Routine get_return_object() noexcept { return Routine(Routine::Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() const noexcept { return {}; }
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void return_void() const noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  WaitAwaiter await_transform(WaitForNextFrame) const { return Timed(RoutineWaitKind::NextFrame, 0.0f); }
  WaitAwaiter await_transform(WaitForSeconds w) const { return Timed(RoutineWaitKind::ScaledTime, w.seconds); }
  WaitAwaiter await_transform(WaitForSecondsRealtime w) const { return Timed(RoutineWaitKind::RealTime, w.seconds); }
  WaitAwaiter await_transform(WaitForEndOfFrame) const { return Timed(RoutineWaitKind::EndOfFrame, 0.0f); }
  WaitAwaiter await_transform(WaitUntil w) const { return Condition(std::move(w.predicate)); }
  WaitAwaiter await_transform(WaitWhile w) const {
    if (!w.predicate) return Condition({});
    return Condition([predicate = std::move(w.predicate)] { return !predicate(); });
  }
  // A waitable by reference: the caller keeps it alive while the routine waits (a local
  // of the routine, or a temporary of the co_await expression, is).
  template <typename W>
    requires Waitable<std::remove_cvref_t<W>>
  WaitAwaiter await_transform(W&& waitable) const {
    const auto* pointer = &waitable;
    return Condition([pointer] { return !pointer->keepWaiting(); });
  }
  template <Waitable W>
  WaitAwaiter await_transform(std::shared_ptr<W> waitable) const {
    return Condition([waitable = std::move(waitable)] { return !waitable || !waitable->keepWaiting(); });
  }
  WaitAwaiter await_transform(RoutineHandle handle) const {
    return Condition([handle] { return !handle.IsRunning(); });
  }
  NestedAwaiter await_transform(Routine&& child) const noexcept { return {std::move(child)}; }

 private:
  static WaitAwaiter Timed(RoutineWaitKind kind, float seconds) {
    WaitAwaiter waiting;
    waiting.wait.kind = kind;
    waiting.wait.seconds = seconds;
    return waiting;
  }
  static WaitAwaiter Condition(std::function<bool()> done) {
    if (!done) done = [] { return true; };
    WaitAwaiter waiting;
    waiting.wait.kind = RoutineWaitKind::Condition;
    waiting.wait.done = std::move(done);
    return waiting;
  }
};

inline void WaitAwaiter::await_suspend(Routine::Handle frame) {
  BeginWait(*frame.promise().context, frame, std::move(wait));
}

inline std::coroutine_handle<> NestedAwaiter::await_suspend(Routine::Handle parent) noexcept {
  auto& promise = child.m_handle.promise();
  promise.context = parent.promise().context;
  promise.parent = parent;
  promise.context->leaf = child.m_handle;
  return child.m_handle;
}

inline void NestedAwaiter::await_resume() const {
  if (child.m_handle && child.m_handle.promise().error) std::rethrow_exception(child.m_handle.promise().error);
}

inline std::coroutine_handle<> FinalAwaiter::await_suspend(Routine::Handle frame) noexcept {
  auto& promise = frame.promise();
  if (promise.parent) {
    promise.context->leaf = promise.parent;
    return promise.parent;
  }
  return std::noop_coroutine();
}

}  // namespace Detail
}  // namespace Platform
