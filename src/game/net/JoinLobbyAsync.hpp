#pragma once
// Joins the custom lobby named by the network manager on the current wrapper's runner, so
// that the runner delivers the lobby's session list.

#include <optional>

#include "game/net/MatchmakingJoinLobbyOperationCancellable.hpp"
#include "platform/realtime/runner/StartGameArgs.hpp"
#include "platform/tasks/Task.hpp"

namespace SKV {

class JoinLobbyAsync final : public MatchmakingJoinLobbyOperationCancellable {
 public:
  explicit JoinLobbyAsync(Platform::Realtime::ConnectionSettings lobbySettings);

  // What the engine's answer to the lobby join means for the operation.
  static ResultPtr ResultFor(const Platform::Realtime::StartGameResult& result, bool cancelRequested);

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::optional<Quillarc::Framework::Task<Platform::Realtime::StartGameResult>> _startGameTask;
  const Platform::Realtime::ConnectionSettings _settings;
};

}  // namespace SKV
