#pragma once
// The platform systems of one device's services root: remote configuration with the version
// check and the installed games over it, analytics, whose service joins the identity
// provider and sends its batches to the deployment's analytics collector, and the ads over
// the device's ad mediation.

#include <functional>
#include <memory>
#include <string>

#include "platform/net/IHttpTransport.hpp"
#include "quillarc/framework/registries/IService.hpp"
#include "quillarc/root/ServiceCatalogue.hpp"

namespace Quillarc::Providers::Firebase {
class FirebaseServiceProvider;
}

namespace Aerorig {

struct PlatformServicesOptions {
  std::string collectUrl;  // the collector's /mp/collect address
  std::string measurementId;
  std::string apiSecret;
  // The installation this device's analytics are counted under.
  std::string clientId;
  std::shared_ptr<Platform::Net::IHttpTransport> http;
};

class PlatformServices {
 public:
  explicit PlatformServices(PlatformServicesOptions options);

  // The systems' factories, under their places in the root's start-up order.
  void AddTo(Quillarc::ServiceCatalogue& catalogue);
  // The services' pictures of the current engine: one download queue and one texture cache
  // for the run, surviving scene loads.
  static void CreatePictureCache();
  // The analytics service the identity provider registers beside its identity service.
  std::shared_ptr<Quillarc::Framework::Services::IService> MakeAnalyticsService(
      Quillarc::Providers::Firebase::FirebaseServiceProvider& provider);

 private:
  PlatformServicesOptions m_options;
};

}  // namespace Aerorig
