/*
 * Declares the bridge between the season pass service interface and the Heroic Labs provider:
 * requests return cancellable operations, and Status tells whether the connection can serve them.
 */
#pragma once
// The back-end provider's season pass service: each request one remote procedure of the game
// back-end. It serves while the back-end's connection is not offline.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/seasonpass/ISeasonPassServiceV2.hpp"

namespace Quillarc::Providers::HeroicLabs {
// A forward declaration is enough, since the class below holds no more than a pointer to it.
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::SeasonPass {

namespace FSP = Framework::Services::SeasonPass;
namespace SP = Framework::Systems::SeasonPass;

class NakamaSeasonPassServiceV2 final : public FSP::ISeasonPassServiceV2 {
 public:
  // A null provider is accepted here and shows up later, as false from Initialise and Unavailable
  // from Status.
  explicit NakamaSeasonPassServiceV2(HeroicLabsServiceProvider* provider) : _provider(provider) {}

  std::shared_ptr<FSP::GetSeasonPassOperationCancellable> GetSeasonPassAsync(
      const std::optional<std::string>& passId) override;
  std::shared_ptr<FSP::SeasonPassClaimRewardsOperationCancellable> ClaimRewardsAsync(
      const std::string& passId, const std::string& requestId, const std::vector<SP::RewardClaimSpec>& claims) override;
  // The caller supplies the request id; SeasonPassSystemV2 builds it from a prefix, the time and a
  // counter.
  std::shared_ptr<FSP::SeasonPassEarnXpOperationCancellable> EarnXpFromGameEventAsync(
      const std::string& requestId, const std::string& eventType) override;
  std::shared_ptr<FSP::SeasonPassDebugResetOperationCancellable> DebugResetAsync(const std::string& passId,
                                                                                bool resetInventoryItems) override;
  std::shared_ptr<FSP::SeasonPassDebugEarnXpOperationCancellable> DebugEarnXPAsync(std::int32_t amount,
                                                                                  bool skipMultiplier) override;

  std::string Name() const override { return "NakamaSeasonPassServiceV2"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::SeasonPass; }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override;
  // The hooks from here to Resume are empty because the service keeps no state besides the
  // provider pointer. Operations already started are not touched by them.
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  // Not owned: it must outlive this service, which dereferences it in Status and passes it on to
  // its operations.
  HeroicLabsServiceProvider* _provider;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::SeasonPass
