#pragma once
// An operation that owns a cancellation source. Cancel() cancels it; the work watches
// CancellationToken() and ends with the feature's own failure record (cancellation does not
// end the operation by itself). The source is disposed when the operation completes, before
// any subscriber of the operation's users runs; from then on CancellationToken() is the
// never-cancelled token. Cancel and that disposal may run on different threads.
//
// An override of Cancel calls this one first, then stops its own extra machinery.
//
// Inside an operation, the member CancellationToken() hides the type of the same name:
// spell the type Quillarc::Framework::CancellationToken there, or use auto.

#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

#include "quillarc/framework/operations/AsyncOperation.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"
#include "quillarc/framework/operations/IAsyncOperationCancellable.hpp"

namespace Quillarc::Framework {

template <typename TOperationResult, typename TError>
class AsyncOperationCancellable : public AsyncOperation<TOperationResult, TError>,
                                  public IAsyncOperationCancellable {
 public:
  using typename AsyncOperation<TOperationResult, TError>::ResultPtr;

  AsyncOperationCancellable() {
    this->OnCompleted().Add([this](const ResultPtr& result) { OnOperationCompletedDispose(result); });
  }

  void Cancel() override {
    m_isCancelRequested.store(true, std::memory_order_release);
    std::optional<CancellationTokenSource> cts;
    {
      std::lock_guard lock(m_ctsLock);
      cts = m_cts;
    }
    if (!cts) return;
    try {
      cts->Cancel();
    } catch (...) {
      // A failing token callback, or a disposal that got there first: cancelling is best effort.
    }
  }

  bool IsCancelRequested() const { return m_isCancelRequested.load(std::memory_order_acquire); }

 protected:
  Framework::CancellationToken CancellationToken() const {
    std::lock_guard lock(m_ctsLock);
    // The source is cleared here before it is disposed, so one still held is not disposed.
    if (m_cts) return m_cts->Token();
    return Framework::CancellationToken::None();
  }

 private:
  void OnOperationCompletedDispose(const ResultPtr&) { DisposeCts(); }

  void DisposeCts() {
    if (m_isDisposed.exchange(true, std::memory_order_acq_rel)) return;
    std::optional<CancellationTokenSource> old;
    {
      std::lock_guard lock(m_ctsLock);
      old.swap(m_cts);
    }
    if (!old) return;
    try {
      old->Dispose();
    } catch (...) {
    }
  }

  mutable std::mutex m_ctsLock;  // guards the handle only; never held while cancelling
  std::optional<CancellationTokenSource> m_cts{std::in_place};
  std::atomic<bool> m_isDisposed{false};
  std::atomic<bool> m_isCancelRequested{false};
};

}  // namespace Quillarc::Framework
