/*
 * Runs the lobby join as one cancellable operation and turns each way it can end into a single
 * result object. ExecuteAsync finds the runner through the manager's networking logic and awaits
 * the join, ResultFor translates the engine's answer, and CreateResultOnException translates a
 * thrown exception.
 */
#include "game/net/JoinLobbyAsync.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/net/CustomFusionBootstrap.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/net/NetworkedGamesLogic.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace SKV {

using Quillarc::Framework::Task;

namespace {

JoinLobbyAsync::ResultPtr Failure(JoinLobbyError error, std::string message) {
  return std::make_shared<const JoinLobbyAsync::ResultType>(error, std::move(message));
}

}  // namespace

JoinLobbyAsync::JoinLobbyAsync(Platform::Realtime::ConnectionSettings lobbySettings)
    : _settings(std::move(lobbySettings)) {}

Task<JoinLobbyAsync::ResultPtr> JoinLobbyAsync::ExecuteAsync() {
  auto* manager = GameManager::Get<Managers::NetworkManager>();
  NetworkedGamesLogic* logic = manager ? manager->NetworkingLogic() : nullptr;
  CustomFusionBootstrap* fusion = logic ? logic->fusion() : nullptr;
  // Each link of this chain may be null, and one test of the runner covers them all. A non-null
  // runner also proves that manager is set, which the join below relies on.
  Platform::Realtime::NetworkRunner* runner = fusion ? fusion->LobbyRunner() : nullptr;
  if (!runner) co_return Failure(JoinLobbyError::Error, "No runner to join the lobby with");

  // The task is kept in a member, so it lives as long as the operation and not just for this call.
  _startGameTask = runner->JoinSessionLobby(manager->Lobby(), _settings, CancellationToken());
  Platform::Realtime::StartGameResult result = co_await *_startGameTask;
  co_return ResultFor(result, IsCancelRequested());
}

JoinLobbyAsync::ResultPtr JoinLobbyAsync::ResultFor(const Platform::Realtime::StartGameResult& result,
                                                    bool cancelRequested) {
  // Cancellation is tested before the answer, so a join that succeeded after a cancel request (ok
  // true, cancelRequested true) still ends as Cancelled.
  if (cancelRequested) return Failure(JoinLobbyError::Cancelled, "Task was cancelled");
  if (!result.ok) {
    // A refusal without a message is still a refusal: the lobby was not joined.
    std::string message = result.errorMessage.empty()
                              ? "Lobby join failed: " + std::string(Platform::EnumName(result.shutdownReason))
                              : result.errorMessage;
    return Failure(JoinLobbyError::Error, std::move(message));
  }
  return std::make_shared<const ResultType>();
}

JoinLobbyAsync::ResultPtr JoinLobbyAsync::CreateResultOnException(std::exception_ptr exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const Quillarc::Framework::OperationCanceledException&) {
    // Cancellation arriving as an exception gets the same error code as a requested one and,
    // unlike other exceptions, is not logged.
    return Failure(JoinLobbyError::Cancelled, "Operation cancelled by SDK");
  } catch (...) {
    std::string message = Quillarc::Framework::ExceptionMessage(std::current_exception());
    Quillarc::Framework::Log::Error("JoinLobbyAsync", message);
    return Failure(JoinLobbyError::Error, std::move(message));
  }
}

}  // namespace SKV
