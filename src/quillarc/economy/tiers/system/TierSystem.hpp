#pragma once
// The player's loyalty tier: fetches tier info for a user, records completed engagement tasks
// and claims their rewards, caches the signed-in player's tier info (kept in step with its
// own add and claim results) and relays the back-end's tier and task changes. Any number of
// requests may run at once; each answer carries its caller's context.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/economy/tiers/ITierService.hpp"
#include "quillarc/economy/tiers/ITierSystem.hpp"
#include "quillarc/framework/operations/IAsyncOperationCancellable.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"

namespace Quillarc::Systems::Tiers {

namespace FS = Framework::Systems;
namespace FT = Framework::Services::Tiers;

class TierSystem final : public FS::SystemWithListenerBase<FS::Tiers::ITierSystemListener>,
                         public FS::Tiers::ITierSystem,
                         public FT::ITierServiceListener,
                         public FS::Authentication::IAuthenticationSystemListener {
 public:
  TierSystem() = default;
  ~TierSystem() override;

  std::string Name() const override { return "TierSystem"; }
  FS::SystemType Type() const override { return FS::SystemType::Tier; }
  FS::SystemStatus Status() const override;
  bool Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                  FS::SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override;
  void Pause() override {}
  void Resume() override {}

  std::shared_ptr<const FT::TierInfo> GetLocalUserCachedTierInfo() const override { return _tierInfo; }
  bool AddEnrichment(FS::Tiers::TierEnrichmentType enrichment, std::any context) override;
  bool GetTierInfo(std::optional<std::string> userId, std::any context) override;
  bool ClaimEnrichmentReward(FS::Tiers::TierEnrichmentType enrichment, std::any context) override;

  void OnTierChanged(const std::optional<std::string>& oldTierId, FT::TierType oldTierType,
                     const std::optional<std::string>& newTierId, FT::TierType newTierType) override;
  void OnEnrichmentChanged(FS::Tiers::TierEnrichmentType enrichment,
                           FS::Tiers::TierEnrichmentChangeType changeType) override;

  void OnStateChanged(FS::Authentication::AuthenticationState state,
                      std::shared_ptr<const FS::Authentication::AccountView> account) override;

 private:
  // The server name of a task that may be sent; none (after an error log) otherwise.
  std::optional<std::string> ServerName(FS::Tiers::TierEnrichmentType enrichment, const char* request) const;
  std::string LocalUserId() const;
  void Forget(const Framework::IAsyncOperationCancellable* operation);

  Framework::Task<void> AwaitAddAsync(std::shared_ptr<FT::AddEnrichmentOperationCancellable> operation, std::any context,
                                      std::weak_ptr<int> alive);
  Framework::Task<void> AwaitClaimAsync(std::shared_ptr<FT::ClaimEnrichmentRewardOperationCancellable> operation,
                                        FS::Tiers::TierEnrichmentType enrichment, std::any context,
                                        std::weak_ptr<int> alive);
  Framework::Task<void> AwaitTierInfoAsync(std::shared_ptr<FT::GetTierInfoOperationCancellable> operation,
                                           std::optional<std::string> userId, std::any context,
                                           std::weak_ptr<int> alive);

  std::shared_ptr<FT::ITierService> _tierService;
  std::shared_ptr<FS::Authentication::IAuthenticationSystem> _authenticationSystem;
  std::vector<std::shared_ptr<Framework::IAsyncOperationCancellable>> _pendingOperations;
  FS::SystemStatus _currentStatus = FS::SystemStatus::Unavailable;
  std::shared_ptr<FT::TierInfo> _tierInfo;  // updated in place by add and claim results
  std::string _tierInfoUserId;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Systems::Tiers
