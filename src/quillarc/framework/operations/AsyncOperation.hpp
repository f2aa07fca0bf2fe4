#pragma once
// The base of every services operation. A concrete operation supplies the work
// (ExecuteAsync) and the translation of an exception into a failure record
// (CreateResultOnException); this class runs the work once, records Status and Result,
// completes the task and raises OnCompleted.
//
//   auto op = AsyncOperationRunExtensions::Run(std::make_shared<FetchProfileOperation>(id));
//   auto result = co_await op;    // or op->OnCompleted().Add(...), or `co_await op;` in an
//                                 // engine routine, which waits while op->keepWaiting()
//
// Operations are shared (std::make_shared): a running operation keeps itself alive until
// it has completed. One that is not owned by a shared_ptr may be destroyed while it runs:
// whatever of its run is still to come (taking the work's result, the posted completion
// and its OnCompleted subscribers) is dropped with it, and a task that awaiters still hold
// gets the result when there already was one.
//
// Threads, for a Start on the main thread once the main thread was captured, with the
// default ResumeOnMainThread():
//   - ExecuteAsync runs on the main thread up to its first wait; after that the work
//     decides where it runs;
//   - the result is taken and Status/Result set back on the main thread;
//   - completion (the task, then the OnCompleted subscribers in subscription order) is
//     always posted to the main thread, even from it, so it happens in a later drain;
//   - awaiters on the main thread resume after every subscriber of that completion.
// With ResumeOnMainThread() false, or before the main thread was captured, everything after
// the work runs on the thread that finished it, completion included.
//
// The task never faults: an exception from the work becomes CreateResultOnException's
// record. Where a subclass breaks its contract (ExecuteAsync gives no record, or
// CreateResultOnException throws or gives none) the operation still completes, with a
// failure record carrying the error enumeration's zero value and a message saying what
// went wrong; the zero value is only a placeholder there, IsSuccess is what tells. A
// throwing subscriber is logged and the others still run.

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/core/IWaitable.hpp"
#include "quillarc/framework/operations/AsyncOperationStatus.hpp"
#include "quillarc/framework/listeners/AtomicSharedPtr.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/operations/IAsyncOperation.hpp"
#include "quillarc/framework/listeners/LockFreeEvent.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"
#include "quillarc/framework/operations/OperationResult.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Framework {

template <typename TOperationResult, typename TError>
class AsyncOperation : public Platform::IWaitable,
                       public IAsyncOperation,
                       public std::enable_shared_from_this<AsyncOperation<TOperationResult, TError>> {
  static_assert(std::is_base_of_v<OperationResult<TError>, TOperationResult>,
                "the result must be an OperationResult of the feature's error");
  static_assert(std::is_constructible_v<TOperationResult, TError, std::optional<std::string>>,
                "the result must be constructible as a failure (error, message)");

 public:
  using ResultType = TOperationResult;
  using ErrorType = TError;
  using ResultPtr = std::shared_ptr<const TOperationResult>;
  using CompletedEvent = LockFreeEvent<const ResultPtr&>;

  AsyncOperation() : m_completionSource(TaskCreationOptions::RunContinuationsAsynchronously) {}
  AsyncOperation(const AsyncOperation&) = delete;
  AsyncOperation& operator=(const AsyncOperation&) = delete;
  ~AsyncOperation() override {
    if (ResultPtr result = Result()) m_completionSource.TrySetResult(std::move(result));
  }

  // Engine routines wait while this is true: until the task has completed.
  bool keepWaiting() const override { return !m_completionSource.Task().IsCompleted(); }

  // Runs the work once; a second or concurrent Start does nothing. Never throws.
  void Start() final {
    if (m_hasStarted.exchange(1, std::memory_order_acq_rel) == 1) return;
    RunAsync(this->weak_from_this().lock(), std::weak_ptr<const int>(m_alive), this);
  }

  // Completes once, always with a record; never faults, never cancelled.
  Framework::Task<ResultPtr> GetTask() const { return m_completionSource.Task(); }
  auto operator co_await() const { return GetTask().operator co_await(); }

  // Success or Failure from the moment the work's result is taken, which can be before the
  // task completes.
  AsyncOperationStatus Status() const { return m_status.load(std::memory_order_acquire); }
  // Null until the operation finished.
  ResultPtr Result() const { return m_result.Load(); }
  // The result's error; the zero value while there is no result.
  TError Error() const {
    ResultPtr result = Result();
    return result ? result->Error() : TError{};
  }

  // Raised once; a subscriber added after completion is never called (use the task).
  CompletedEvent& OnCompleted() { return m_onCompleted; }

 protected:
  // False opts out of main-thread continuation and completion.
  virtual bool ResumeOnMainThread() const { return true; }
  virtual ResultPtr CreateResultOnException(std::exception_ptr exception) = 0;
  virtual Framework::Task<ResultPtr> ExecuteAsync() = 0;

  void SetStatus(AsyncOperationStatus status) { m_status.store(status, std::memory_order_release); }
  void SetResult(ResultPtr result) { m_result.Store(std::move(result)); }

 private:
  using Self = AsyncOperation<TOperationResult, TError>;

  // Fire and forget; `keepAlive` holds a shared operation until it has completed, `alive`
  // tells whether one that is not shared still exists.
  static Framework::Task<void> RunAsync(std::shared_ptr<Self> keepAlive, std::weak_ptr<const int> alive,
                                        Self* operation) {
    ResultPtr result;
    std::exception_ptr error;
    try {
      Framework::Task<ResultPtr> work = operation->ExecuteAsync();
      if (!work) throw InvalidOperationException("ExecuteAsync returned no task.");
      if (operation->ResumeOnMainThread())
        result = co_await work;
      else
        result = co_await work.ConfigureAwait(false);
    } catch (...) {
      error = std::current_exception();
    }
    if (alive.expired()) co_return;
    if (error) {
      result = operation->ResultForException(error);
    } else if (!result) {
      Log::Error(operation, "ExecuteAsync produced no result");
      result = MakeFailure("operation produced no result");
    }
    operation->Finish(std::move(keepAlive), std::move(result));
  }

  ResultPtr ResultForException(const std::exception_ptr& error) {
    try {
      if (ResultPtr result = CreateResultOnException(error)) return result;
      Log::Error(this, "CreateResultOnException produced no result for {0}", ExceptionText(error));
    } catch (...) {
      Log::Error(this, "CreateResultOnException failed: {0}", ExceptionText(std::current_exception()));
    }
    return MakeFailure(ExceptionMessage(error));
  }

  static ResultPtr MakeFailure(std::string message) {
    return std::make_shared<const TOperationResult>(TError{}, std::optional<std::string>(std::move(message)));
  }

  // The result record alone decides between success and failure.
  void Finish(std::shared_ptr<Self> keepAlive, ResultPtr result) {
    if (result->IsSuccess())
      FinishWithSuccess(std::move(keepAlive), std::move(result));
    else
      FinishWithFailure(std::move(keepAlive), std::move(result));
  }

  void FinishWithSuccess(std::shared_ptr<Self> keepAlive, ResultPtr result) {
    SetResult(std::move(result));
    SetStatus(AsyncOperationStatus::Success);
    PostCompletion(std::move(keepAlive));
  }

  void FinishWithFailure(std::shared_ptr<Self> keepAlive, ResultPtr result) {
    SetResult(std::move(result));
    SetStatus(AsyncOperationStatus::Failure);
    PostCompletion(std::move(keepAlive));
  }

  void PostCompletion(std::shared_ptr<Self> keepAlive) {
    Platform::SynchronizationContext* main = MainThreadSynchronizationContext::Main();
    if (main && ResumeOnMainThread())
      main->Post([keepAlive = std::move(keepAlive), alive = std::weak_ptr<const int>(m_alive), this] {
        if (!alive.expired()) InvokeCompleteCallback();
      });
    else
      InvokeCompleteCallback();
  }

  void InvokeCompleteCallback() {
    ResultPtr result = Result();
    m_completionSource.TrySetResult(result);
    m_onCompleted.InvokeEach(
        [this](std::exception_ptr failure) {
          Log::Error(this, "OnCompleted subscriber failed: {0}", ExceptionText(failure));
        },
        result);
  }

  std::atomic<int> m_hasStarted{0};
  TaskCompletionSource<ResultPtr> m_completionSource;
  std::atomic<AsyncOperationStatus> m_status{AsyncOperationStatus::InProgress};
  AtomicSharedPtr<const TOperationResult> m_result;
  CompletedEvent m_onCompleted;
  // Expires with the operation; what is posted for it checks this before touching it.
  std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

// `co_await operation` on the shared pointer a service hands out.
template <typename TOperation>
requires std::is_base_of_v<IAsyncOperation, TOperation> && requires(const TOperation& op) { op.GetTask(); }
auto operator co_await(const std::shared_ptr<TOperation>& operation) {
  return operation->GetTask().operator co_await();
}

}  // namespace Quillarc::Framework
