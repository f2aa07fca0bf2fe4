#include "quillarc/connection/shorturl/FirebaseShortUrlService.hpp"

#include "quillarc/connection/shorturl/FirebaseShortUrlOperations.hpp"

namespace Quillarc::Providers::Firebase::Services::ShortUrl {

namespace S = Framework::Services;

S::ServiceStatus FirebaseShortUrlService::Status() const {
  auto* monitor = _provider ? _provider->NetworkMonitor() : nullptr;
  bool offline = monitor && monitor->CurrentStatus() == Framework::NetworkConnectivityStatus::Offline;
  return offline ? S::ServiceStatus::Unavailable : S::ServiceStatus::Available;
}

std::shared_ptr<S::ShortUrl::ShortUrlShrinkOperationCancellable> FirebaseShortUrlService::ShrinkUrl(
    std::string url, std::optional<std::map<std::string, std::string>> meta) {
  if (Status() == S::ServiceStatus::Unavailable) return nullptr;
  return std::make_shared<FirebaseShortUrlShrinkOperationCancellable>(_provider->Settings(), std::move(url),
                                                                      std::move(meta));
}

std::shared_ptr<S::ShortUrl::ShortUrlExpandOperationCancellable> FirebaseShortUrlService::ExpandUrl(
    std::string shortUrl) {
  if (Status() == S::ServiceStatus::Unavailable) return nullptr;
  return std::make_shared<FirebaseShortUrlExpandOperationCancellable>(_provider->Settings(), shortUrl);
}

}  // namespace Quillarc::Providers::Firebase::Services::ShortUrl
