/*
 * Builds a task that ends when a timer fires or a token is canceled. StartDelay and DelayOn both
 * funnel into StartDelayOn, which settles the trivial cases without a timer, then shares one
 * PendingDelay between the timer callback and the token callback. The first callback to flip
 * `done` completes the task; the other returns at once. The mutex guards the timer id and the
 * registration, which are filled in while a callback may already be running.
 */
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskDelayOn.hpp"
#include "platform/tasks/TimerService.hpp"

namespace Quillarc::Framework::Detail {

namespace {

// One pending delay: whichever of the timer and the token comes first ends it and
// withdraws the other.
struct PendingDelay {
  std::shared_ptr<TaskState<void>> task = std::make_shared<TaskState<void>>(false);
  std::atomic<bool> done{false};
  TimerService* timers = nullptr;
  CancellationToken token;
  std::mutex mutex;
  std::uint64_t timerId = 0;
  CancellationTokenRegistration registration;

  void Fired() {
    if (done.exchange(true, std::memory_order_acq_rel)) return;
    // Moved out under the mutex so that Dispose runs with it free.
    CancellationTokenRegistration withdrawn;
    {
      std::lock_guard lock(mutex);
      withdrawn = std::move(registration);
    }
    withdrawn.Dispose();
    task->TrySetResult();
  }

  void Canceled() {
    if (done.exchange(true, std::memory_order_acq_rel)) return;
    std::uint64_t id;
    {
      std::lock_guard lock(mutex);
      id = timerId;
    }
    // 0 means no timer was scheduled (infinite delay). The result of Cancel can be ignored: a late
    // Fired finds `done` set.
    if (id != 0) timers->Cancel(id);
    task->TrySetCanceled(std::make_exception_ptr(TaskCanceledException(token)));
  }
};

}  // namespace

namespace {

Task<void> StartDelayOn(TimerService& timers, std::int64_t milliseconds, const char* paramName,
                        CancellationToken token) {
  if (milliseconds < -1)
    throw ArgumentOutOfRangeException(
        paramName,
        "The value needs to be either -1 (signifying an infinite timeout), 0, or a positive integer.");
  if (token.IsCancellationRequested()) return Task<void>::FromCanceled(token);
  if (milliseconds == 0) return Task<void>::CompletedTask();

  auto pending = std::make_shared<PendingDelay>();
  pending->timers = &timers;
  pending->token = token;
  if (milliseconds != -1) {
    std::uint64_t id =
        pending->timers->Schedule(std::chrono::milliseconds(milliseconds), [pending] { pending->Fired(); });
    std::lock_guard lock(pending->mutex);
    pending->timerId = id;
  }
  // Registered after the id is stored, so that Canceled finds the timer to withdraw.
  if (token.CanBeCanceled()) {
    CancellationTokenRegistration registration = token.Register([pending] { pending->Canceled(); });
    std::unique_lock lock(pending->mutex);
    // Fired sets `done` before it takes the mutex, so either it finds the registration stored here
    // or this check sees `done`.
    if (!pending->done.load(std::memory_order_acquire)) {
      pending->registration = std::move(registration);
    } else {
      lock.unlock();
      registration.Dispose();  // the timer won meanwhile
    }
  }
  return Task<void>(pending->task);
}

}  // namespace

Task<void> StartDelay(std::int64_t milliseconds, const char* paramName, CancellationToken token) {
  return StartDelayOn(TimerService::Current(), milliseconds, paramName, std::move(token));
}

}  // namespace Quillarc::Framework::Detail

namespace Quillarc::Framework {

Task<void> DelayOn(TimerService& timers, std::chrono::milliseconds delay, CancellationToken token) {
  return Detail::StartDelayOn(timers, delay.count(), "delay", std::move(token));
}

}  // namespace Quillarc::Framework
