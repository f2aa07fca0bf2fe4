#pragma once
// The boot splash's version check, run like the sign-in: each attempt asks the version
// checker to check the installed version and waits at most 20 s for its answer; a state the
// checker already knows answers at once. The splash hears the resulting state, or that the
// run failed, once, on the main thread.

#include <chrono>
#include <functional>
#include <string>

#include "quillarc/root/splash/SplashRetryRun.hpp"
#include "quillarc/services/versioncheck/IGameVersionCheckerSystem.hpp"

namespace Quillarc {

// One check's answer.
struct SplashVersionCheckAttemptResult {
  Framework::Systems::GameVersion::GameVersionCheckError Error;
  std::string ErrorMessage;
  Framework::Systems::GameVersion::GameVersionState VersionState;
};

class SplashVersionCheckController final
    : public Framework::Systems::GameVersion::IGameVersionCheckerListener,
      public SplashRetryRun<Framework::Systems::GameVersion::IGameVersionCheckerSystem,
                            Framework::Systems::GameVersion::IGameVersionCheckerListener,
                            Framework::Systems::GameVersion::GameVersionState, SplashVersionCheckAttemptResult> {
 public:
  using GameVersionState = Framework::Systems::GameVersion::GameVersionState;
  using GameVersionCheckError = Framework::Systems::GameVersion::GameVersionCheckError;

  static constexpr int MaxVersionCheckRetries = kMaxAttempts;
  static constexpr std::chrono::seconds VersionCheckRetryDelay = kRetryDelay;
  static constexpr std::chrono::seconds VersionCheckAttemptTimeout{20};

  SplashVersionCheckController(const Platform::Object* logContext, std::function<void(GameVersionState)> onSucceeded,
                               std::function<void()> onFailed);
  ~SplashVersionCheckController() override { Reset(); }

  void OnGameVersionCheckCompleted(GameVersionCheckError error, const std::string& errorMessage,
                                   GameVersionState versionState, const void* context) override;

 private:
  std::shared_ptr<Framework::Systems::GameVersion::IGameVersionCheckerSystem> FindSystem() const override;
  Framework::Task<Outcome> RunAttempt(Framework::Retry::RetryContext context, Framework::CancellationToken token) override;
  void ReportSuccess(const GameVersionState& state) override;
  void ReportFailure(const std::string& message) override;
  const char* UnexpectedText() const override {
    return "Unexpected exception while observing version check completion: {0}";
  }

  std::function<void(GameVersionState)> _onSucceeded;
  std::function<void()> _onFailed;
};

}  // namespace Quillarc
