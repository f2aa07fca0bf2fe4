#pragma once
// Reports the engagement tasks the game itself fulfils to the loyalty tiers: playing a race
// with a friend (when the race starts) and signing in to the chat-and-voice service (when the
// link completes). A task the tier already holds as completed, or one already being reported,
// is not reported again; leaving the race cancels its play-with-friend report.

#include <memory>
#include <vector>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/services/AddEnrichmentOperationCancellable.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "quillarc/auth/IAccountLinkingSystem.hpp"
#include "quillarc/economy/tiers/ITierSystem.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class StateManager;

class IFeatureManagerListener {
 public:
  virtual ~IFeatureManagerListener() = default;
};

class FeatureManager : public GameSystem<IFeatureManagerListener>,
                       public Quillarc::Framework::Systems::Tiers::ITierSystemListener,
                       public Quillarc::Framework::Systems::AccountLinking::IAccountLinkingSystemListener,
                       public IStateManagerListener {
 public:
  static constexpr EManagers kManagerSlot = EManagers::FeatureManager;
  using TierEnrichmentType = Quillarc::Framework::Systems::Tiers::TierEnrichmentType;

  FeatureManager();
  ~FeatureManager() override;

  void Initialise(const GameManagerConfig& config) override;
  void Shutdown() override;

  bool TryAddPlayWithFriendEnrichment();
  bool TryAddSignInDiscordEnrichment();
  // Reports the task and forgets the report when it ends, however it ends.
  void AddEnrichmentAsync(TierEnrichmentType enrichmentType);

  const std::vector<std::shared_ptr<AddEnrichmentOperationCancellable>>& RunningEnrichmentOperations() const {
    return _runningEnrichmentOperations;
  }

  void OnStatusChange(Quillarc::Framework::Systems::SystemStatus status) override;
  void OnGetTierInfoComplete(Quillarc::Framework::Services::Tiers::GetTierInfoError error,
                             std::optional<std::string> errorMessage,
                             std::shared_ptr<const Quillarc::Framework::Services::Tiers::TierInfo> tierInfo,
                             std::any context) override;
  void OnLinked(Quillarc::Framework::Systems::AccountLinking::AccountLinkType linkType) override;
  void OnStateChanged(EnumValue oldState, EnumValue newState) override;

 private:
  bool CanReport(TierEnrichmentType type) const;
  bool IsRunning(TierEnrichmentType type) const;
  void TakeTierInfo(const Quillarc::Framework::Services::Tiers::TierInfo& info);
  bool IsInPlay() const;
  bool IsDiscordLinked() const;

  std::shared_ptr<Quillarc::Framework::Systems::Tiers::ITierSystem> _tierSystem;
  std::shared_ptr<Quillarc::Framework::Systems::AccountLinking::IAccountLinkingSystem> _accountLinkingSystem;
  ManagerRef<StateManager> _stateManager;
  std::vector<Quillarc::Framework::Services::Tiers::TierEnrichmentData> _enrichmentDatas;
  std::vector<std::shared_ptr<AddEnrichmentOperationCancellable>> _runningEnrichmentOperations;
  // Reports that end after the manager is gone must not touch it.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace SKV::Managers
