#pragma once
// The three environment selectors of the services options: which deployment of the game
// back-end, the live-operations service and the identity platform the services layer talks to.
// The connection layer keeps the tables of each deployment beside these values.

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc {

struct NakamaEnvironmentConfig {
  AERORIG_NESTED_ENUM(Environment, int, (LocalWin, 0), (LocalMac, 1), (Dev, 2), (Staging, 3), (Prod, 4));
};

struct SatoriEnvironmentConfig {
  AERORIG_NESTED_ENUM(Environment, int, (Dev, 0), (Staging, 1), (Prod, 2));
};

struct FirebaseEnvironmentConfig {
  AERORIG_NESTED_ENUM(Environment, int, (Debug, 0), (Release, 1));
};

}  // namespace Quillarc
