#pragma once
// Hands every event to each analytics service of the providers, keeps them told of the
// signed-in account and the device's vendor id, and emits the session events. A vendor id
// that arrives while a service is unavailable reaches it once it is available.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/services/analytics/IAnalyticsService.hpp"
#include "quillarc/services/analytics/IAnalyticsSystem.hpp"

namespace Quillarc::Framework::Systems::Analytics {

class AnalyticsSystem final : public IAnalyticsSystem {
 public:
  static constexpr const char* kSdkVersion = "2.0.4";

  // The install version goes with the session's start.
  explicit AnalyticsSystem(std::function<std::string()> installVersion);

  std::string Name() const override { return "AnalyticsSystem"; }
  SystemType Type() const override { return SystemType::Analytics; }
  SystemStatus Status() const override { return m_status; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override {}
  void Update() override;
  void PostUpdate() override {}
  void Pause() override;
  void Resume() override;

  bool Emit(const AnalyticsEvent& eventInfo) override;
  using IAnalyticsSystem::Emit;
  void SetVendorId(const std::string& id) override;

 private:
  struct Service {
    std::shared_ptr<Services::Analytics::IAnalyticsService> service;
    std::optional<std::string> vendorIdGiven;
  };
  void RefreshAccountId();
  void DeliverVendorId();

  std::function<std::string()> m_installVersion;
  std::vector<Service> m_services;
  std::shared_ptr<Authentication::IAuthenticationSystem> m_auth;
  std::string m_accountId;
  std::optional<std::string> m_vendorId;
  SystemStatus m_status = SystemStatus::Unavailable;
};

}  // namespace Quillarc::Framework::Systems::Analytics
