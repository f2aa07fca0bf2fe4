/*
 * Builds one player's meta-game systems around the two clients and runs them through a single
 * systems container. The base system and the live-operations system are made first, because
 * challenges, inventory and economy are constructed over the base system. Lifecycle calls go to
 * the container as a whole, while the account and the sessions are read directly from the two
 * typed systems.
 */
#include "quillarc/connection/provider/HeroicLabsSystemsContainer.hpp"

#include <utility>

#include "platform/backend/metagame/BackendSystem.hpp"
#include "platform/backend/metagame/ChallengesSystem.hpp"
#include "platform/backend/metagame/EconomySystem.hpp"
#include "platform/backend/metagame/InventorySystem.hpp"
#include "platform/backend/metagame/LiveOpsSystem.hpp"
#include "platform/backend/metagame/SystemsContainer.hpp"

namespace Quillarc::Providers::HeroicLabs {

namespace {

namespace Meta = Platform::MetaGame;

class HiroSystemsContainer final : public IHeroicLabsSystemsContainer {
 public:
  // Only wires the systems together: nothing here calls InitialiseAsync, so the owner still has to
  // run InitializeAsync.
  explicit HiroSystemsContainer(const HeroicLabsContainerInputs& inputs)
      : m_container(std::make_shared<Meta::SystemsContainer>("QuillarcSystems", inputs.monitor, inputs.logger)) {
    // The session managers' authorisers take the client by reference; the systems hand theirs over.
    auto backendAuthoriser = inputs.backendAuthoriser;
    // The lambda keeps its own copy of the authoriser, since inputs is a reference that may have
    // ended when a session is asked for.
    m_backend = std::make_shared<Meta::BackendSystem>(
        inputs.logger, inputs.backendClient,
        [backendAuthoriser](std::shared_ptr<Platform::Backend::IClient> client) {
          return backendAuthoriser(*client);
        });
    auto liveOpsAuthoriser = inputs.liveOpsAuthoriser;
    m_liveOps = std::make_shared<Meta::LiveOpsSystem>(
        inputs.logger, inputs.liveOpsClient,
        [liveOpsAuthoriser](std::shared_ptr<Platform::LiveOps::ILiveOpsClient> client) {
          return liveOpsAuthoriser(*client);
        },
        false);
    m_systems = {m_backend, m_liveOps, std::make_shared<Meta::ChallengesSystem>(inputs.logger, m_backend),
                 std::make_shared<Meta::InventorySystem>(inputs.logger, m_backend),
                 std::make_shared<Meta::EconomySystem>(inputs.logger, m_backend, Meta::EconomyStoreType::GooglePlay)};
    // Adds in list order, so a system comes after the base system it was built on.
    for (const auto& system : m_systems) m_container->Add(system);
  }

  Framework::Task<void> InitializeAsync() override { return m_container->InitialiseAsync(); }
  Framework::Task<void> ShutdownAsync() override { return m_container->ShutdownAsync(); }
  Framework::Task<void> PauseAsync() override { return m_container->PauseAsync(); }
  Framework::Task<void> ResumeAsync() override { return m_container->ResumeAsync(); }
  const std::vector<std::shared_ptr<IHeroicLabsSystem>>& Systems() const override { return m_systems; }
  std::string BackendAccountUserId() const override {
    // Read once, so the null check and the id use the same account.
    auto account = m_backend->Account();
    return account ? account->user.id : std::string();
  }
  std::shared_ptr<Platform::Backend::ISession> BackendSession() const override { return m_backend->Session(); }
  std::shared_ptr<Platform::LiveOps::LiveOpsSession> LiveOpsSession() const override { return m_liveOps->Session(); }

 private:
  std::shared_ptr<Meta::SystemsContainer> m_container;
  // Typed handles to the first two entries of m_systems, which spare the session and account reads
  // a cast.
  std::shared_ptr<Meta::BackendSystem> m_backend;
  std::shared_ptr<Meta::LiveOpsSystem> m_liveOps;
  std::vector<std::shared_ptr<IHeroicLabsSystem>> m_systems;
};

}  // namespace

// Fits HeroicLabsContainerFactory; each call builds a separate container, so players never share
// systems.
std::shared_ptr<IHeroicLabsSystemsContainer> MakeHiroSystemsContainer(const HeroicLabsContainerInputs& inputs) {
  return std::make_shared<HiroSystemsContainer>(inputs);
}

}  // namespace Quillarc::Providers::HeroicLabs
