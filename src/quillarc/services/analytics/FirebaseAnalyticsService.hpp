#pragma once
// The identity provider's analytics service: each event is copied on the caller's thread,
// tagged with the game's name and queued for the worker, which runs while the device is not
// offline and the player's account is known, and never while the application is paused.

#include <functional>
#include <memory>
#include <string>

#include "platform/vendors/analytics/IAnalyticsSdk.hpp"
#include "quillarc/framework/INetworkConnectivityMonitor.hpp"
#include "quillarc/services/analytics/FirebaseEventProcessor.hpp"
#include "quillarc/services/analytics/IAnalyticsService.hpp"

namespace Quillarc::Framework::Services::Analytics {

class FirebaseAnalyticsService final : public IAnalyticsService {
 public:
  using StatusReader = std::function<NetworkConnectivityStatus()>;

  FirebaseAnalyticsService(IServiceProvider* provider, StatusReader connectivity,
                           std::shared_ptr<Platform::Analytics::IAnalyticsSdk> sdk, std::function<std::string()> gameName);
  ~FirebaseAnalyticsService() override;

  void SetAccountId(const std::string& accountId) override;
  void SetVendorId(const std::string& vendorId) override;
  bool Emit(const AnalyticsEvent& eventInfo) override;

  std::string Name() const override { return "FirebaseAnalyticsService"; }
  ServiceType Type() const override { return ServiceType::Analytics; }
  ServiceStatus Status() const override { return m_status; }
  IServiceProvider* Provider() const override { return m_provider; }
  bool Initialise() override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override;
  void Pause() override;
  void Resume() override;

  // Null before Initialise.
  EventProcessor* Processor() const noexcept { return m_processor.get(); }

 private:
  IServiceProvider* m_provider;
  StatusReader m_connectivity;
  std::shared_ptr<Platform::Analytics::IAnalyticsSdk> m_sdk;
  std::function<std::string()> m_gameName;
  ServiceStatus m_status = ServiceStatus::Unavailable;
  std::string m_accountId;
  bool m_paused = false;
  std::unique_ptr<FirebaseEventProcessor> m_processor;
};

}  // namespace Quillarc::Framework::Services::Analytics
