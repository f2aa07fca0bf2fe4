#include "quillarc/framework/retry/RetryRunner.hpp"

#include <algorithm>
#include <mutex>
#include <random>

namespace Quillarc::Framework::Retry {

namespace {

struct SharedRandom {
  std::mutex lock;  // s_randomLock: guards the draws and nothing else
  std::mt19937_64 engine{std::random_device{}()};
  std::uniform_real_distribution<double> unit{0.0, 1.0};
};

SharedRandom& Random() {
  static SharedRandom random;
  return random;
}

}  // namespace

double RetryRunner::NextRandom() {
  SharedRandom& random = Random();
  std::lock_guard guard(random.lock);
  return random.unit(random.engine);
}

bool RetryRunner::IsCancellation(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

TimeSpan RetryRunner::ComputeDelay(const RetryPolicy& policy, std::int32_t attemptIndex) {
  if (attemptIndex <= 1) return policy.InitialDelay();
  const double factor = policy.BackoffFactor() > 0 ? policy.BackoffFactor() : 1.0;  // NaN fails the test too
  const double base = TotalMilliseconds(policy.InitialDelay());
  const double cap = policy.MaxDelay() > TimeSpan::zero() ? TotalMilliseconds(policy.MaxDelay()) : 0.0;
  double delay = std::min(base * std::pow(factor, attemptIndex - 1), cap);
  delay = std::max(delay, 0.0);
  const double jitter = policy.JitterRatio();
  if (jitter > 0) {
    const double r = NextRandom();
    const double low = std::max(delay - jitter * delay, 0.0);
    const double high = delay + jitter * delay;
    delay = low + (high - low) * r;
    if (delay < 0) delay = 0;
  }
  // Far beyond any wait, but keeps the conversion defined.
  delay = std::min(delay, 1e15);
  return std::chrono::duration_cast<TimeSpan>(std::chrono::milliseconds(std::llround(delay)));
}

}  // namespace Quillarc::Framework::Retry
