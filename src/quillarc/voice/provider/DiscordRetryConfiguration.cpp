/*
 * Spreads retry delays at random and logs each failed attempt.
 */
#include "quillarc/voice/provider/DiscordRetryConfiguration.hpp"

#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Providers::Discord {

int RandomJitter::Apply(int delayMs) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double r = unit(m_random);
  // With factor 0.5, a 1000 ms delay and r = 0.25, the result is 750 ms.
  return static_cast<int>(delayMs * (1.0 - m_factor + 2.0 * m_factor * r));
}

void LogRetryListener::OnRetry(int attempt, const std::string& lastResult) {
  Framework::Log::Info("LogRetryListener", "[Retry] attempt {0} failed. Result={1}", attempt, lastResult);
}

}  // namespace Quillarc::Providers::Discord
