#pragma once

#include <cstdint>

#include "quillarc/framework/retry/TimeSpan.hpp"

namespace Quillarc::Framework::Retry {

// What an attempt is told about itself; built by the runner before each attempt.
class RetryContext final {
 public:
  RetryContext(std::int32_t attempt, std::int32_t maxAttempts, TimeSpan lastDelay)
      : m_attempt(attempt),
        m_maxAttempts(maxAttempts),
        m_isLastAttempt(attempt >= maxAttempts),
        m_lastDelay(lastDelay) {}

  // Counting from 1.
  std::int32_t Attempt() const { return m_attempt; }
  // The policy's value when this attempt started.
  std::int32_t MaxAttempts() const { return m_maxAttempts; }
  bool IsLastAttempt() const { return m_isLastAttempt; }
  // The delay computed after the previous attempt, waited or not; zero for the first.
  TimeSpan LastDelay() const { return m_lastDelay; }

 private:
  std::int32_t m_attempt;
  std::int32_t m_maxAttempts;
  bool m_isLastAttempt;
  TimeSpan m_lastDelay;
};

}  // namespace Quillarc::Framework::Retry
