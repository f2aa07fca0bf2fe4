/*
 * Drives a shared cancellation state by direct call, by timer or through other tokens. The timer
 * and link callbacks both end in the state's Cancel, which runs the registered callbacks once.
 * Disposing withdraws the timer and the links and then closes the state, after which Cancel,
 * CancelAfter and Token throw, while tokens handed out earlier can still be queried.
 */
#include "platform/tasks/CancellationTokenSource.hpp"

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/tasks/CancellationState.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "platform/tasks/TimerService.hpp"

namespace Quillarc::Framework {

namespace {
constexpr const char* kName = "CancellationTokenSource";
}

// Only handles own this; timers and links reach the state weakly, so dropping the last
// handle disposes the source.
struct CancellationTokenSource::Impl {
  std::shared_ptr<Detail::CancellationState> state = std::make_shared<Detail::CancellationState>();
  std::atomic<bool> disposed{false};
  std::mutex mutex;
  TimerService* timers = nullptr;
  std::uint64_t timerId = 0;
  std::vector<CancellationTokenRegistration> links;

  ~Impl() { Dispose(); }

  // The first call does the work and later ones return at once. Timer and links are taken out
  // under the mutex but released after it, so waiting for a running link callback does not block
  // CancelAfter. A timer callback that still fires after Close finds a closed state and does
  // nothing.
  void Dispose() {
    if (disposed.exchange(true, std::memory_order_acq_rel)) return;
    std::vector<CancellationTokenRegistration> unlinked;
    TimerService* timerService;
    std::uint64_t timer;
    {
      std::lock_guard lock(mutex);
      unlinked.swap(links);
      timerService = std::exchange(timers, nullptr);
      timer = std::exchange(timerId, 0);
    }
    if (timerService) timerService->Cancel(timer);
    unlinked.clear();  // waits for a link callback running on another thread
    state->Close();
  }
};

CancellationTokenSource::CancellationTokenSource() : m_impl(std::make_shared<Impl>()) {}

void CancellationTokenSource::Cancel() {
  if (m_impl->disposed.load(std::memory_order_acquire)) throw ObjectDisposedException(kName);
  m_impl->state->Cancel();
}

// Replaces the pending timer: CancelAfter(500) followed by CancelAfter(200) leaves just the second
// one. A delay of -1 schedules nothing, so it simply withdraws the timer in place.
void CancellationTokenSource::CancelAfter(std::chrono::milliseconds delay) {
  if (m_impl->disposed.load(std::memory_order_acquire)) throw ObjectDisposedException(kName);
  if (delay < std::chrono::milliseconds(-1))
    throw ArgumentOutOfRangeException(
        "delay",
        "The value needs to be either -1 (signifying an infinite timeout), 0, or a positive integer.");
  if (m_impl->state->IsCancellationRequested()) return;

  std::uint64_t next = 0;
  TimerService* service = nullptr;
  if (delay != std::chrono::milliseconds(-1)) {
    service = &TimerService::Current();
    std::weak_ptr<Detail::CancellationState> weak = m_impl->state;
    next = service->Schedule(delay, [weak] {
      if (auto state = weak.lock()) state->Cancel();
    });
  }
  TimerService* previousService;
  std::uint64_t previous;
  {
    // Dispose sets its flag before it takes this mutex. Either the flag is seen here and the new
    // timer is withdrawn, or Dispose locks later and finds the timer stored, so none is left
    // behind.
    std::lock_guard lock(m_impl->mutex);
    if (m_impl->disposed.load(std::memory_order_relaxed)) {  // disposed meanwhile: withdraw ours
      previousService = service;
      previous = next;
    } else {
      previousService = std::exchange(m_impl->timers, service);
      previous = std::exchange(m_impl->timerId, next);
    }
  }
  if (previousService) previousService->Cancel(previous);
}

void CancellationTokenSource::CancelAfter(std::int64_t millisecondsDelay) {
  // Checked here as well so that the exception names this overload's own parameter.
  if (millisecondsDelay < -1)
    throw ArgumentOutOfRangeException(
        "millisecondsDelay",
        "The value needs to be either -1 (signifying an infinite timeout), 0, or a positive integer.");
  CancelAfter(std::chrono::milliseconds(millisecondsDelay));
}

// Unlike Token and Cancel, this still answers after disposal.
bool CancellationTokenSource::IsCancellationRequested() const noexcept {
  return m_impl->state->IsCancellationRequested();
}

CancellationToken CancellationTokenSource::Token() const {
  if (m_impl->disposed.load(std::memory_order_acquire)) throw ObjectDisposedException(kName);
  return CancellationToken(m_impl->state);
}

void CancellationTokenSource::Dispose() { m_impl->Dispose(); }

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
  CancellationTokenSource linked;
  std::weak_ptr<Detail::CancellationState> weak = linked.m_impl->state;
  for (const auto& token : tokens) {
    if (!token.CanBeCanceled()) continue;
    // On a token that is already cancelled the callback runs inside Register, so the new source is
    // cancelled at once and the loop stops below. Otherwise the link is kept in the source, since
    // dropping it would unregister the callback.
    CancellationTokenRegistration link = token.Register([weak] {
      if (auto state = weak.lock()) state->Cancel();
    });
    {
      std::lock_guard lock(linked.m_impl->mutex);
      linked.m_impl->links.push_back(std::move(link));
    }
    if (linked.IsCancellationRequested()) break;
  }
  return linked;
}

}  // namespace Quillarc::Framework
