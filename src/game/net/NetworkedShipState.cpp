#include "game/net/NetworkedShipState.hpp"

#include <stdexcept>

namespace SKV {

NetworkedShipState::NetworkedShipState() {
  // The peers agree on the block word by word: a layout that drifted is a build mistake.
  if (layout.WordCount() != kWords || totalSimulations.offset != kWords - 1)
    throw std::logic_error("NetworkedShip: the replicated state is not the 342-word block the peers exchange");
}

const NetworkedShipState* NetworkedShipState::Make() {
  static const NetworkedShipState state;
  s_made = &state;
  return s_made;
}

}  // namespace SKV
