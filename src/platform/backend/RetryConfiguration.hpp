#pragma once
// How the game back-end client retries a request that failed for a passing reason (no
// answer, 500, 502, 503, 504): up to maxRetries more tries, the n-th after a random wait
// between 0 and baseDelay * 2^(n-1) ("full jitter").

#include <chrono>
#include <exception>
#include <functional>

namespace Platform::Backend {

struct RetryConfiguration {
  std::chrono::milliseconds baseDelay{500};
  int maxRetries = 4;
  // Called before each retry with its number (1 for the first) and the failure it follows.
  std::function<void(int retry, std::exception_ptr failure)> listener;
};

}  // namespace Platform::Backend
