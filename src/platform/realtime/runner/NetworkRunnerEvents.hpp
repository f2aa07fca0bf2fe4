#pragma once
// What a runner reports, on the main thread. Most are raised between frames, as the cloud's
// messages are taken in; Shutdown is raised wherever the runner shuts down (inside its
// Shutdown call, too), and RpcRejected inside the call that was refused.

#include <vector>

#include "platform/engine/core/Event.hpp"
#include "platform/realtime/runner/PlayerRef.hpp"
#include "platform/realtime/objects/RpcTable.hpp"
#include "platform/realtime/runner/SessionInfo.hpp"
#include "platform/realtime/runner/ShutdownReason.hpp"

namespace Platform::Realtime {

class NetworkObject;
class NetworkRunner;

struct NetworkRunnerEvents {
  // In a lobby: the sessions it lists, on joining it and whenever they change.
  Event<NetworkRunner&, const std::vector<SessionInfo>&> SessionListUpdated;
  // The session was joined (after the start's task completed).
  Event<NetworkRunner&> ConnectedToServer;
  // Every player, the local one included: on joining, for each player already there and
  // then the local one (in join order); later for each newcomer.
  Event<NetworkRunner&, PlayerRef> PlayerJoined;
  Event<NetworkRunner&, PlayerRef> PlayerLeft;
  // The master client is another player (raised after PlayerLeft when the master left).
  Event<NetworkRunner&, PlayerRef> MasterClientChanged;
  // On every device, after the object's behaviours heard of it.
  Event<NetworkRunner&, NetworkObject&> StateAuthorityChanged;
  // A remote call made here was refused (also written to the console as an error).
  Event<NetworkRunner&, const RpcRejection&> RpcRejected;
  Event<NetworkRunner&, ShutdownReason> Shutdown;
};

}  // namespace Platform::Realtime
