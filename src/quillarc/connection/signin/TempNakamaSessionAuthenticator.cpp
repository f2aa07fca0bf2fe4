/*
 * Moves the request to the main thread and starts the sign-in there, doing nothing when no
 * function was handed in.
 */
#include "quillarc/connection/signin/TempNakamaSessionAuthenticator.hpp"

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/threading/MainThreadRunner.hpp"

namespace Quillarc::Providers::HeroicLabs {

void TempNakamaSessionAuthenticator::AuthenticateOnSessionExpiry() {
  Framework::MainThreadRunner::Run([this] {
    if (!m_startOrResume) return;
    std::optional<bool> started = m_startOrResume(this);
    // An empty answer, unlike false, is not logged.
    if (started && !*started) Framework::Log::Warn(this, "Failed to reestablish session.");
  });
}

}  // namespace Quillarc::Providers::HeroicLabs
