/*
 * Turns a callback-style call into a task. The callback holds its own copy of the completion
 * source and settles it with the moved reply data or with the error text wrapped in an exception.
 */
#include "quillarc/root/CallableFunction.hpp"

#include <stdexcept>
#include <utility>

#include "platform/tasks/TaskCompletionSource.hpp"

namespace Quillarc {

Framework::Task<nlohmann::json> CallableFunction::CallAsync(nlohmann::json payload) const {
  Framework::TaskCompletionSource<nlohmann::json> source;
  m_functions->Call(m_name, std::move(payload), [source](Platform::IdentityFunctionResult result) mutable {
    if (result.ok)
      source.TrySetResult(std::move(result.data));
    else
      source.TrySetException(std::make_exception_ptr(std::runtime_error(result.error)));
  });
  return source.Task();
}

}  // namespace Quillarc
