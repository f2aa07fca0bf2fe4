#pragma once
// The boot splash's automatic sign-in: each attempt asks the authentication system to start
// or resume the automatic sign-in and waits for its completion; failed attempts are repeated
// up to five times, one second apart; the splash hears once, on the main thread, whether the
// run succeeded. Offline, not initialised and refused attempts are retried; an attempt whose
// answer never comes gives up after a time-out, so the boot never waits forever.

#include <chrono>
#include <functional>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/root/splash/SplashRetryRun.hpp"

namespace Quillarc {

class SplashAutoSignInController final
    : public Framework::Systems::Authentication::IAuthenticationSystemListener,
      public SplashRetryRun<Framework::Systems::Authentication::IAuthenticationSystem,
                            Framework::Systems::Authentication::IAuthenticationSystemListener, bool,
                            Framework::Systems::Authentication::AuthenticationResult> {
 public:
  using AuthenticationResult = Framework::Systems::Authentication::AuthenticationResult;
  using OperationContext = Framework::Systems::Authentication::OperationContext;

  static constexpr int MaxAutoSignInRetries = kMaxAttempts;
  static constexpr std::chrono::seconds AutoSignInRetryDelay = kRetryDelay;
  static constexpr std::chrono::seconds AutoSignInAttemptTimeout{20};

  // Throws ArgumentNullException naming the missing argument.
  SplashAutoSignInController(const Platform::Object* logContext, std::function<void()> onSucceeded,
                             std::function<void()> onFailed);
  ~SplashAutoSignInController() override { Reset(); }

  void RemoveAuthenticationListener() { RemoveListener(); }

  void OnSignInCompleted(const AuthenticationResult& result, OperationContext context) override;

 private:
  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> FindSystem() const override;
  Framework::Task<Outcome> RunAttempt(Framework::Retry::RetryContext context, Framework::CancellationToken token) override;
  void ReportSuccess(const bool&) override;
  void ReportFailure(const std::string& message) override;
  const char* UnexpectedText() const override {
    return "Unexpected exception while observing auto sign-in completion: {0}";
  }

  std::function<void()> _onSucceeded;
  std::function<void()> _onFailed;
};

}  // namespace Quillarc
