#pragma once
// What the back-end provider needs of the meta-game client's systems container: the systems
// of one signed-in player (the game back-end's base system, the live-operations system,
// challenges, inventory and economy), built for each new player and shut down when the player
// goes. HiroSystemsContainer is the meta-game client's; tests hand in their own through the
// factory.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/IClient.hpp"
#include "platform/backend/liveops/ILiveOpsClient.hpp"
#include "platform/backend/metagame/ILogger.hpp"
#include "platform/backend/metagame/ISystem.hpp"
#include "platform/backend/metagame/NetworkMonitor.hpp"
#include "platform/tasks/Task.hpp"

namespace Quillarc::Providers::HeroicLabs {

// One system of the container; found by its class.
using IHeroicLabsSystem = Platform::MetaGame::ISystem;

class IHeroicLabsSystemsContainer {
 public:
  virtual ~IHeroicLabsSystemsContainer() = default;
  virtual Framework::Task<void> InitializeAsync() = 0;
  virtual Framework::Task<void> ShutdownAsync() = 0;
  virtual Framework::Task<void> PauseAsync() = 0;
  virtual Framework::Task<void> ResumeAsync() = 0;
  virtual const std::vector<std::shared_ptr<IHeroicLabsSystem>>& Systems() const = 0;
  // The back-end user id of the base system's account; empty when there is none.
  virtual std::string BackendAccountUserId() const = 0;
  // The sessions the base and live-operations systems hold, whose tokens a renewal replaces
  // in place; none when they hold none.
  virtual std::shared_ptr<Platform::Backend::ISession> BackendSession() const = 0;
  virtual std::shared_ptr<Platform::LiveOps::LiveOpsSession> LiveOpsSession() const = 0;
};

// How the container gets its sessions (the authorisers of the two session managers), where
// it logs and how it tells whether the network is usable.
struct HeroicLabsContainerInputs {
  std::shared_ptr<Platform::MetaGame::ILogger> logger;
  std::shared_ptr<Platform::MetaGame::NetworkMonitor> monitor;
  std::shared_ptr<Platform::Backend::IClient> backendClient;
  std::function<Framework::Task<std::shared_ptr<Platform::Backend::ISession>>(Platform::Backend::IClient&)>
      backendAuthoriser;
  std::shared_ptr<Platform::LiveOps::ILiveOpsClient> liveOpsClient;
  std::function<Framework::Task<std::shared_ptr<Platform::LiveOps::LiveOpsSession>>(
      Platform::LiveOps::ILiveOpsClient&)>
      liveOpsAuthoriser;
};

using HeroicLabsContainerFactory =
    std::function<std::shared_ptr<IHeroicLabsSystemsContainer>(const HeroicLabsContainerInputs& inputs)>;

// The meta-game client's container of the five systems, in the order they start: the game
// back-end's base system, the live-operations system (its cache off), challenges, inventory
// and economy (the Google Play store type).
std::shared_ptr<IHeroicLabsSystemsContainer> MakeHiroSystemsContainer(const HeroicLabsContainerInputs& inputs);

}  // namespace Quillarc::Providers::HeroicLabs
