#pragma once
// The verdict of one attempt. Made by the three factories; a default outcome reads as
// Completed with the default result.

#include <exception>
#include <utility>

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/retry/RetryDecision.hpp"

namespace Quillarc::Framework::Retry {

template <typename T>
class RetryOutcome final {
 public:
  RetryOutcome() = default;

  static RetryOutcome Completed(T result) {
    return RetryOutcome(RetryDecision::Completed, std::move(result), nullptr);
  }
  static RetryOutcome Retry() { return RetryOutcome(RetryDecision::Retry, T{}, nullptr); }
  // Without an error: a plain error "Retry operation failed.".
  static RetryOutcome FailFast(std::exception_ptr error = nullptr) {
    if (!error) error = std::make_exception_ptr(Exception("Retry operation failed."));
    return RetryOutcome(RetryDecision::FailFast, T{}, std::move(error));
  }

  RetryDecision Decision() const { return m_decision; }
  const T& Result() const { return m_result; }
  const std::exception_ptr& Error() const { return m_error; }

 private:
  RetryOutcome(RetryDecision decision, T result, std::exception_ptr error)
      : m_decision(decision), m_result(std::move(result)), m_error(std::move(error)) {}

  RetryDecision m_decision = RetryDecision::Completed;
  T m_result{};
  std::exception_ptr m_error;
};

}  // namespace Quillarc::Framework::Retry
