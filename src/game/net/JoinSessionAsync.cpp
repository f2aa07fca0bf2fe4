/*
 * Holds a session start back until the network manager can carry it out, first by a fixed delay
 * and then by waiting for readiness. Success carries no value and only tells the caller to go on.
 * Cancellation and a manager that is disconnecting both end as Cancelled, a missing manager as
 * Error.
 */
#include "game/net/JoinSessionAsync.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace SKV {

using Quillarc::Framework::Task;

namespace {

JoinSessionAsync::ResultPtr Failure(JoinSessionError error, std::string message) {
  return std::make_shared<const JoinSessionAsync::ResultType>(error, std::move(message));
}

}  // namespace

Task<JoinSessionAsync::ResultPtr> JoinSessionAsync::ExecuteAsync() {
  // One token serves both waits, so a single cancel request reaches whichever is running.
  auto token = CancellationToken();
  Task<void> delay = Task<void>::Delay(joinDelayMilliseconds, token);
  co_await delay;

  // Looked up after every wait: the manager may have gone meanwhile.
  auto* manager = GameManager::Get<Managers::NetworkManager>();
  if (!manager) co_return Failure(JoinSessionError::Error, "No network manager");
  // Already ready means no second wait: the operation then takes little more than the 100 ms
  // delay.
  if (!manager->FusionReady()) {
    bool cancelled = false;
    try {
      Task<bool> ready = manager->WaitForFusionReadyAsync(token);
      co_await ready;
    } catch (const Quillarc::Framework::OperationCanceledException&) {
      // Only cancellation is handled here; another exception leaves the coroutine.
      cancelled = true;
    }
    if (cancelled) co_return Failure(JoinSessionError::Cancelled, "Task was cancelled");
    // The pointer from before the wait may be stale, so it is fetched and tested again before
    // Status is read.
    manager = GameManager::Get<Managers::NetworkManager>();
    if (!manager) co_return Failure(JoinSessionError::Error, "No network manager");
  }
  // Leaving can begin without this token being cancelled, so the state is checked too.
  if (manager->Status() == Managers::NETWORK_STATE::DISCONNECTING)
    co_return Failure(JoinSessionError::Cancelled, "Task was cancelled");
  co_return std::make_shared<const ResultType>();
}

JoinSessionAsync::ResultPtr JoinSessionAsync::CreateResultOnException(std::exception_ptr exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const Quillarc::Framework::OperationCanceledException&) {
    return Failure(JoinSessionError::Cancelled, "Operation cancelled by SDK");
  } catch (...) {
    std::string message = Quillarc::Framework::ExceptionMessage(std::current_exception());
    Quillarc::Framework::Log::Error("JoinSessionAsync", message);
    return Failure(JoinSessionError::Error, std::move(message));
  }
}

}  // namespace SKV
