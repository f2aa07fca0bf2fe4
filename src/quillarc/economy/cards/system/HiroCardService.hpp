/*
 * Declares a service driven by events rather than by polling: a connectivity handler writes the
 * status and the request methods read it, which is why the per-frame hooks are empty. The
 * subscription lasts from construction until Shutdown or destruction, whichever comes first. The
 * private fields exist to keep that handler's lifetime within the service's own.
 */
#pragma once
// The back-end provider's card service. It serves while the back-end socket is connected and
// hands out every card action already started.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "quillarc/economy/cards/ICardService.hpp"
#include "quillarc/framework/registries/ServiceStatus.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
class ConnectionManager;
}

namespace Quillarc::Providers::HeroicLabs::Services::Cards {

class HiroCardService final : public Framework::Services::Cards::ICardService {
 public:
  explicit HiroCardService(HeroicLabsServiceProvider& provider);
  ~HiroCardService() override;

  std::shared_ptr<Framework::Services::Cards::GetCardSystemConfigOperationCancellable> GetCardSystemConfig() override;
  std::shared_ptr<Framework::Services::Cards::CardSystemOperationCancellable> OpenCardPackAsync(
      const std::string& packInstanceId) override;
  std::shared_ptr<Framework::Services::Cards::CardSystemOperationCancellable> CrushCardAsync(
      const std::string& cardInstanceId) override;
  std::shared_ptr<Framework::Services::Cards::CardSystemOperationCancellable> ForgeCardAsync(
      const std::string& cardInstanceId) override;
  std::shared_ptr<Framework::Services::Cards::CardSystemOperationCancellable> UpgradeCardAsync(
      const std::string& cardInstanceId, const std::string& toRarity,
      const std::vector<std::string>& additionalCopiesInstanceIds) override;
  std::shared_ptr<Framework::Services::Cards::ClaimDailyRewardOperationCancellable> ClaimDailyRewardAsync() override;

  std::string Name() const override { return "HiroCards"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::Cards; }
  Framework::Services::ServiceStatus Status() const override { return _status; }
  Framework::Services::IServiceProvider* Provider() const override;
  // Nothing is left to do here, since the constructor has already subscribed and read the first
  // status.
  bool Initialise() override { return true; }
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  void Unsubscribe();

  // Not owned. Each operation receives this same raw pointer, so the provider has to outlive the
  // service and the operations it started.
  HeroicLabsServiceProvider* _provider;
  // Starts as Unavailable so that requests are refused until a connection has reported Connected.
  Framework::Services::ServiceStatus _status = Framework::Services::ServiceStatus::Unavailable;
  // Weak, so the service does not prolong the connection manager's life; it must be locked before
  // each use.
  std::weak_ptr<ConnectionManager> m_connection;
  // Means something only to the event it came from, and is used only while m_connection can still
  // be locked.
  Platform::EventHandle m_connectivityHandle{};
  // Only its lifetime matters; the number inside is never read. The service must stay the sole
  // lasting owner, because the connectivity handler takes an expired token to mean that the
  // service is gone.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Cards
