/*
 * Runs one automatic sign-in attempt and turns the answer into a retry outcome, while the base
 * class repeats attempts and reports how the run ended. RunAttempt listens to the authentication
 * system, opens an attempt slot and hands the slot's address over as the context.
 * OnSignInCompleted matches that address with the current slot and completes its task, which
 * resumes RunAttempt. The base resets the run and removes the listener before ReportSuccess or
 * ReportFailure calls back.
 */
#include "quillarc/root/splash/SplashAutoSignInController.hpp"

#include <utility>

#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

using Framework::Log;
using Framework::Services::Authentication::AuthenticationError;
using Framework::Systems::Authentication::IAuthenticationSystem;

SplashAutoSignInController::SplashAutoSignInController(const Platform::Object* logContext,
                                                       std::function<void()> onSucceeded, std::function<void()> onFailed)
    : SplashRetryRun(*this, logContext, "Auto sign-in failed after {0} attempts."),
      _onSucceeded(std::move(onSucceeded)),
      _onFailed(std::move(onFailed)) {
  // The members are tested because the parameters have already been moved from.
  if (!_onSucceeded) throw Framework::ArgumentNullException("onSucceeded");
  if (!_onFailed) throw Framework::ArgumentNullException("onFailed");
}

std::shared_ptr<IAuthenticationSystem> SplashAutoSignInController::FindSystem() const {
  QuillarcSdk* root = QuillarcSdk::Instance();
  return root ? root->SystemRegistry().GetSystemWithInterface<IAuthenticationSystem>() : nullptr;
}

Framework::Task<SplashAutoSignInController::Outcome> SplashAutoSignInController::RunAttempt(
    Framework::Retry::RetryContext context, Framework::CancellationToken token) {
  if (token.IsCancellationRequested()) throw Framework::TaskCanceledException(token);
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (!root || !root->IsInit()) co_return RetryOrFail(context, "Quillarc is not initialised.");
  std::shared_ptr<IAuthenticationSystem> system = FindSystem();
  // A missing system ends the run at once, whatever attempts are left; the other failures go
  // through RetryOrFail.
  if (!system) co_return FailNow("Authentication system is unavailable.");
  Listen(system);
  const Framework::INetworkConnectivityMonitor* monitor = root->NetworkConnectivityMonitor();
  // No monitor counts as online. An offline attempt still uses up one of the five, so a run that
  // stays offline fails after about four seconds of delays.
  if (monitor && monitor->CurrentStatus() == Framework::NetworkConnectivityStatus::Offline) {
    Log::Warn(LogContextOf(), "Auto sign-in attempt {0}/{1} skipped while offline.", context.Attempt(),
              context.MaxAttempts());
    co_return RetryOrFail(context, "Auto sign-in failed while internet remained offline.");
  }
  // The slot must exist before StartOrResume, or an answer raised inside that call would match
  // nothing.
  std::shared_ptr<Attempt> attempt = BeginAttempt();
  if (!system->StartOrResume(attempt.get())) {
    ForgetAttempt(attempt);
    co_return RetryOrFail(context, "Auto sign-in could not start.");
  }
  AnswerPtr result = co_await WaitForAnswer(attempt, token, AutoSignInAttemptTimeout);
  // Null means the time-out won. The text, here with 20 seconds, surfaces on the last attempt;
  // earlier ones just retry.
  if (!result)
    co_return RetryOrFail(context, Framework::FormatComposite("Auto sign-in did not complete in {0:0} seconds.",
                                                              AutoSignInAttemptTimeout.count()));
  if (result->Error() == AuthenticationError::None) co_return Outcome::Completed(true);
  std::string message = result->ErrorMessage().value_or("");
  if (message.empty()) message = Framework::FormatComposite("Auto sign-in failed with {0}.", result->Error());
  co_return RetryOrFail(context, message);
}

void SplashAutoSignInController::OnSignInCompleted(const AuthenticationResult& result, OperationContext context) {
  std::shared_ptr<Attempt> attempt = AttemptOf(context);
  if (!attempt) return;
  // The system drops an account it no longer knows, or that may not use this device, and
  // tries the next one with the same context: that answer is the one to wait for, within
  // the attempt's time-out.
  if (result.Error() == AuthenticationError::NotFound || result.Error() == AuthenticationError::DeviceLimitReached) return;
  // The result is copied because the waiting coroutine reads it later. An attempt already timed
  // out or cancelled ignores it.
  attempt->tcs.TrySetResult(std::make_shared<const AuthenticationResult>(result));
}

void SplashAutoSignInController::ReportSuccess(const bool&) {
  Log::Info(LogContextOf(), "Auto sign-in successful");
  _onSucceeded();
}

void SplashAutoSignInController::ReportFailure(const std::string& message) {
  Log::Warn(LogContextOf(), "Auto sign-in retry sequence failed: {0}", message);
  _onFailed();
}

}  // namespace Quillarc
