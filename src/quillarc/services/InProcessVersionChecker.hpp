#pragma once
// The version checker of the default run and of the tests: each check is answered on the
// main thread's next drain, as the remote configuration's answer would come. The answers
// can be scripted; without a script this build is up to date.

#include <deque>
#include <memory>
#include <string>

#include "platform/engine/core/Engine.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/services/versioncheck/IGameVersionCheckerSystem.hpp"

namespace Quillarc::Framework::Systems::GameVersion {

class InProcessVersionChecker final : public SystemWithListenerBase<IGameVersionCheckerListener>,
                                      public IGameVersionCheckerSystem {
 public:
  std::string Name() const override { return "GameVersionCheckerSystem"; }
  SystemType Type() const override { return SystemType::GameVersionChecker; }
  SystemStatus Status() const override { return SystemStatus::Available; }
  bool Initialise(Services::ServiceProviderRegistry&, SystemRegistry&) override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  GameVersionState VersionState() const override { return state; }
  std::string StoreUrl() const override { return storeUrl; }
  // Answers with the next scripted state, UpToDate once none is left; Unchecked answers a
  // failed check and leaves the state as it was.
  bool CheckVersion(const void* context) override {
    ++checks;
    if (silent) return true;
    const GameVersionState answer = answers.empty() ? GameVersionState::UpToDate : answers.front();
    if (!answers.empty()) answers.pop_front();
    Platform::Engine::Require().mainThreadQueue().Post([this, alive = std::weak_ptr<int>(m_alive), answer, context] {
      if (alive.expired()) return;
      const bool failed = answer == GameVersionState::Unchecked;
      if (!failed) state = answer;
      Listeners().Dispatch<&IGameVersionCheckerListener::OnGameVersionCheckCompleted>(
          failed ? GameVersionCheckError::Failed : GameVersionCheckError::None,
          std::string(failed ? "remote configuration unreachable" : ""), answer, context);
    });
    return true;
  }

  GameVersionState state = GameVersionState::Unchecked;
  std::deque<GameVersionState> answers;
  std::string storeUrl;
  // A check that never answers, as when the remote configuration does not reply.
  bool silent = false;
  int checks = 0;

 private:
  // Answers still queued when the checker goes are dropped.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Framework::Systems::GameVersion
