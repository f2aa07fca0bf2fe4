#pragma once
// The networking engine's project setting the game reads: whether one process may run one
// peer (runner) at a time or several. An engine service, so that every simulated device has
// its own; an engine without one runs a single peer, as a new project does.

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Platform::Realtime {

AERORIG_ENUM(PeerModes, int, (Single, 0), (Multiple, 1));

class NetworkProjectConfig final : public EngineService {
 public:
  explicit NetworkProjectConfig(PeerModes mode = PeerModes::Single) noexcept : PeerMode(mode) {}

  PeerModes PeerMode;

  // The current engine's setting.
  static PeerModes CurrentPeerMode() {
    const Engine* engine = Engine::Current();
    const auto* config = engine ? engine->GetService<NetworkProjectConfig>() : nullptr;
    return config ? config->PeerMode : PeerModes::Single;
  }
};

}  // namespace Platform::Realtime
