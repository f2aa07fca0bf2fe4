#pragma once
// The services layer's provider for the identity platform, named "Firebase". It registers the
// identity service, then the analytics service (another subsystem's, given as a factory), and
// walks them through the life cycle as every provider does. The identity client itself is
// started by the services root's bootstrap object; nothing here starts it.

#include <functional>
#include <memory>
#include <vector>

#include "quillarc/connection/identity/FirebaseIdentitySettings.hpp"
#include "quillarc/connection/monitor/NetworkConnectivityMonitor.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"

namespace Quillarc::Providers::Firebase {

class FirebaseServiceProvider;

struct FirebaseProviderOptions {
  FirebaseIdentitySettings identity;
  // Services of other subsystems registered after the identity service (the analytics one).
  std::vector<std::function<std::shared_ptr<Framework::Services::IService>(FirebaseServiceProvider&)>> services;
};

class FirebaseServiceProvider final : public Framework::Services::ServiceProviderBase {
 public:
  FirebaseServiceProvider(Framework::NetworkConnectivityMonitor* networkMonitor, FirebaseProviderOptions options);

  std::string Name() const override { return "Firebase"; }
  // The connectivity monitor given to the constructor; read by the provider's services.
  Framework::NetworkConnectivityMonitor* NetworkMonitor() const noexcept { return _networkMonitor; }
  const std::shared_ptr<const FirebaseIdentitySettings>& Settings() const noexcept { return m_settings; }

  bool Initialise() override { return ServiceProviderBase::Initialise(); }
  void Shutdown() override { ServiceProviderBase::Shutdown(); }
  void Update() override { ServiceProviderBase::Update(); }
  void PostUpdate() override { ServiceProviderBase::PostUpdate(); }
  void Pause() override { ServiceProviderBase::Pause(); }
  void Resume() override { ServiceProviderBase::Resume(); }

 private:
  Framework::NetworkConnectivityMonitor* _networkMonitor;
  std::shared_ptr<const FirebaseIdentitySettings> m_settings;
};

}  // namespace Quillarc::Providers::Firebase
