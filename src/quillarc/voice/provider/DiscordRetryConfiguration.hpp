#pragma once
// How a provider operation spaces its retries: a base delay, a number of attempts, a jitter
// that spreads each wait and a listener told of every failed attempt. The voice chat rejoin
// is its user.

#include <memory>
#include <random>
#include <string>

namespace Quillarc::Providers::Discord {

class IRetryJitter {
 public:
  virtual ~IRetryJitter() = default;
  virtual int Apply(int delayMs) = 0;
};

class NoJitter final : public IRetryJitter {
 public:
  int Apply(int delayMs) override { return delayMs; }
};

// Multiplies a delay by a uniform number in [1 - f, 1 + f), truncated to whole milliseconds.
class RandomJitter final : public IRetryJitter {
 public:
  explicit RandomJitter(double factor) : m_factor(factor), m_random(std::random_device{}()) {}
  RandomJitter(double factor, std::uint32_t seed) : m_factor(factor), m_random(seed) {}
  int Apply(int delayMs) override;

 private:
  double m_factor;
  std::mt19937 m_random;
};

class IRetryListener {
 public:
  virtual ~IRetryListener() = default;
  virtual void OnRetry(int attempt, const std::string& lastResult) = 0;
};

class LogRetryListener final : public IRetryListener {
 public:
  void OnRetry(int attempt, const std::string& lastResult) override;
};

class DiscordRetryConfiguration {
 public:
  DiscordRetryConfiguration(int baseDelayMs, int maxAttempts, std::shared_ptr<IRetryJitter> jitter = nullptr,
                            std::shared_ptr<IRetryListener> listener = nullptr)
      : m_baseDelayMs(baseDelayMs),
        m_maxAttempts(maxAttempts),
        m_jitter(jitter ? std::move(jitter) : std::make_shared<NoJitter>()),
        m_listener(std::move(listener)) {}

  int BaseDelayMs() const noexcept { return m_baseDelayMs; }
  int MaxAttempts() const noexcept { return m_maxAttempts; }
  IRetryJitter& Jitter() const noexcept { return *m_jitter; }
  IRetryListener* RetryListener() const noexcept { return m_listener.get(); }

 private:
  int m_baseDelayMs;
  int m_maxAttempts;
  std::shared_ptr<IRetryJitter> m_jitter;
  std::shared_ptr<IRetryListener> m_listener;
};

}  // namespace Quillarc::Providers::Discord
