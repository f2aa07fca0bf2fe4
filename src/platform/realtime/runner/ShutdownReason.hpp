#pragma once
// Why a runner stopped: its own Shutdown call, a refused start, or the cloud ending it.

#include "platform/engine/core/EnumNames.hpp"

namespace Platform::Realtime {

AERORIG_ENUM(ShutdownReason, int,
             (Ok, 0),                         // the runner's own Shutdown
             (Error, 1),                      // a general failure (no network on the device...)
             (IncompatibleConfiguration, 2),  // a game mode the runner does not run
             (InvalidArguments, 3),           // no session name, no capacity...
             (InvalidRegion, 4),              // a fixed region the cloud does not have
             (GameIsFull, 5),                 // the named session holds its capacity already
             (AlreadyRunning, 6),             // a start on a runner that has started before
             (OperationCanceled, 7),          // the caller cancelled the start
             (DisconnectedByPluginLogic, 8),  // the server's own logic removed the player
             (CloudTimeout, 9));              // the connection to the cloud was lost

}  // namespace Platform::Realtime
