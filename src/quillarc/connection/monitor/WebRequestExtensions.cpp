#include "quillarc/connection/monitor/WebRequestExtensions.hpp"

#include "platform/tasks/TaskCompletionSource.hpp"

namespace Quillarc::Framework {

Task<std::shared_ptr<Platform::WebRequestOperation>> WebRequestExtensions::SendWebRequestAsync(
    std::shared_ptr<Platform::WebRequestOperation> operation) {
  TaskCompletionSource<std::shared_ptr<Platform::WebRequestOperation>> done(TaskCreationOptions::RunContinuationsAsynchronously);
  // The request holds the completion until it is done, and lets go of it then.
  std::weak_ptr<Platform::WebRequestOperation> weak = operation;
  operation->OnDone([done, weak]() mutable { done.TrySetResult(weak.lock()); });
  return done.Task();
}

}  // namespace Quillarc::Framework
