#pragma once
// The platform systems of one device's services root: remote configuration with the version
// check and the installed games over it, analytics, whose service joins the identity
// provider and sends its batches to the deployment's analytics collector, deep links over the
// back-end's short links, push notifications, and the ads over the device's ad mediation.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/IHttpTransport.hpp"
#include "quillarc/framework/registries/IService.hpp"
#include "quillarc/root/ServiceCatalogue.hpp"

namespace Quillarc::Providers::Firebase {
class FirebaseServiceProvider;
}
namespace Server {
struct ServerOptions;
}

namespace Aerorig {

struct PlatformServicesOptions {
  std::string collectUrl;  // the collector's /mp/collect address
  std::string measurementId;
  std::string apiSecret;
  // The installation this device's analytics are counted under.
  std::string clientId;
  std::shared_ptr<Platform::Net::IHttpTransport> http;
  // Where the back-end's short links begin ("http://host:port/l/").
  std::string shortLinkBase;
};

// The domain every campaign link of the maker's games lives under.
inline constexpr const char* kDeepLinkDomain = "links.tessarine.test";

class PlatformServices {
 public:
  explicit PlatformServices(PlatformServicesOptions options);

  // The systems' factories, under their places in the root's start-up order.
  void AddTo(Quillarc::ServiceCatalogue& catalogue);
  // What the program's own back-end needs for these systems: the push service the devices of
  // the process share, the campaign hosts whose links it shortens, and, unless a folder was
  // named, the game's shipped pictures (the cards' and packs') as its static files.
  static void ConfigureBackend(Server::ServerOptions& options);
  // Unless a folder was named, the game's shipped pictures become the back-end's static files.
  static void ServeShippedPictures(Server::ServerOptions& options);
  // The campaign hosts of this game and the services hub in every environment.
  static std::vector<std::string> CampaignHosts();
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
