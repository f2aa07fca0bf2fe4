#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"

#include "quillarc/connection/identity/FirebaseIdentityService.hpp"

namespace Quillarc::Providers::Firebase {

FirebaseServiceProvider::FirebaseServiceProvider(Framework::NetworkConnectivityMonitor* networkMonitor,
                                                 FirebaseProviderOptions options)
    : _networkMonitor(networkMonitor),
      m_settings(std::make_shared<const FirebaseIdentitySettings>(std::move(options.identity))) {
  RegisterService(std::make_shared<Services::Authentication::FirebaseIdentityService>(this, m_settings));
  for (const auto& make : options.services)
    if (make) RegisterService(make(*this));
}

}  // namespace Quillarc::Providers::Firebase
