#pragma once

#include "game/core/managers/NetworkManagerEnums.hpp"

namespace SKV::Managers {

// Told of every status change of the network manager, also when the status stays the same.
class INetworkManagerListener {
 public:
  virtual ~INetworkManagerListener() = default;
  virtual void OnNetworkStatusChanged(NETWORK_STATE oldState, NETWORK_STATE newState) {}
};

}  // namespace SKV::Managers
