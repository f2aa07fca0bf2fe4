/*
 * Runs one game version check and turns the answer into a retry outcome, while the base class
 * repeats attempts and reports how the run ended. RunAttempt first uses a state the checker
 * already knows; otherwise it opens an attempt slot and passes the slot's address as the context.
 * OnGameVersionCheckCompleted finds the slot by that address and completes its task, which resumes
 * RunAttempt. The resolved state then reaches the success callback through ReportSuccess.
 */
#include "quillarc/root/splash/SplashVersionCheckController.hpp"

#include <utility>

#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

using Framework::Log;
using Framework::Systems::GameVersion::IGameVersionCheckerSystem;

SplashVersionCheckController::SplashVersionCheckController(const Platform::Object* logContext,
                                                           std::function<void(GameVersionState)> onSucceeded,
                                                           std::function<void()> onFailed)
    : SplashRetryRun(*this, logContext, "Game version check failed after {0} attempts."),
      _onSucceeded(std::move(onSucceeded)),
      _onFailed(std::move(onFailed)) {
  // The base constructor has already rejected a null logContext, so that argument is named first
  // when several are missing.
  if (!_onSucceeded) throw Framework::ArgumentNullException("onSucceeded");
  if (!_onFailed) throw Framework::ArgumentNullException("onFailed");
}

std::shared_ptr<IGameVersionCheckerSystem> SplashVersionCheckController::FindSystem() const {
  QuillarcSdk* root = QuillarcSdk::Instance();
  return root ? root->SystemRegistry().GetSystemWithInterface<IGameVersionCheckerSystem>() : nullptr;
}

Framework::Task<SplashVersionCheckController::Outcome> SplashVersionCheckController::RunAttempt(
    Framework::Retry::RetryContext context, Framework::CancellationToken token) {
  if (token.IsCancellationRequested()) throw Framework::TaskCanceledException(token);
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (!root || !root->IsInit()) co_return RetryOrFail(context, "Quillarc is not initialised.");
  std::shared_ptr<IGameVersionCheckerSystem> system = FindSystem();
  // Retrying is skipped here: a missing system fails the run on the first attempt that meets it.
  if (!system) co_return FailNow("Game version system is unavailable.");
  Listen(system);
  // A known state completes the run without a request, so no slot is opened and no time-out is
  // scheduled.
  if (system->VersionState() != GameVersionState::Unchecked) co_return Outcome::Completed(system->VersionState());
  std::shared_ptr<Attempt> attempt = BeginAttempt();
  if (!system->CheckVersion(attempt.get())) {
    // Empties the slot, so a late answer to the refused request matches nothing.
    ForgetAttempt(attempt);
    co_return RetryOrFail(context, "Game version check could not start.");
  }
  AnswerPtr result = co_await WaitForAnswer(attempt, token, VersionCheckAttemptTimeout);
  if (!result) {
    // The checker may have learnt the state by itself meanwhile.
    if (system->VersionState() != GameVersionState::Unchecked) co_return Outcome::Completed(system->VersionState());
    // Still Unchecked after the time-out: attempts one to four retry, and the fifth fails with
    // this text.
    co_return RetryOrFail(context, Framework::FormatComposite("Game version check did not complete in {0:0} seconds.",
                                                              VersionCheckAttemptTimeout.count()));
  }
  if (result->Error != GameVersionCheckError::None) {
    std::string message = result->ErrorMessage;
    // An error without text still gets a message that names the error value.
    if (message.empty()) message = Framework::FormatComposite("Game version check failed with {0}.", result->Error);
    co_return RetryOrFail(context, message);
  }
  co_return Outcome::Completed(result->VersionState);
}

void SplashVersionCheckController::OnGameVersionCheckCompleted(GameVersionCheckError error,
                                                               const std::string& errorMessage,
                                                               GameVersionState versionState, const void* context) {
  // An answer whose context is not the running attempt, such as one from an attempt that has timed
  // out, is dropped. The values are copied because RunAttempt reads them after this call has
  // returned.
  if (std::shared_ptr<Attempt> attempt = AttemptOf(context))
    attempt->tcs.TrySetResult(std::make_shared<const SplashVersionCheckAttemptResult>(
        SplashVersionCheckAttemptResult{error, errorMessage, versionState}));
}

void SplashVersionCheckController::ReportSuccess(const GameVersionState& state) {
  Log::Info(LogContextOf(), "Game version resolved: {0}", state);
  // The run is already reset at this point, so the callback may start a new one.
  _onSucceeded(state);
}

void SplashVersionCheckController::ReportFailure(const std::string& message) {
  Log::Warn(LogContextOf(), "Version check retry sequence failed: {0}", message);
  _onFailed();
}

}  // namespace Quillarc
