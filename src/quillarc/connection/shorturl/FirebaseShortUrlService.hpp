#pragma once
// The identity platform's short-link service, "FirebaseShortUrlService": makes the shrink and
// expand operations while the provider's connectivity monitor is not Offline, none otherwise.
// The identity provider does not register it; a provider that wants short links through the
// identity platform's functions does.

#include "quillarc/connection/identity/FirebaseServiceProvider.hpp"
#include "quillarc/framework/shorturl/ShortUrlContracts.hpp"

namespace Quillarc::Providers::Firebase::Services::ShortUrl {

class FirebaseShortUrlService final : public Framework::Services::ShortUrl::IShortUrlService {
 public:
  explicit FirebaseShortUrlService(FirebaseServiceProvider* provider) : _provider(provider) {}

  std::shared_ptr<Framework::Services::ShortUrl::ShortUrlShrinkOperationCancellable> ShrinkUrl(
      std::string url, std::optional<std::map<std::string, std::string>> meta) override;
  std::shared_ptr<Framework::Services::ShortUrl::ShortUrlExpandOperationCancellable> ExpandUrl(
      std::string shortUrl) override;

  std::string Name() const override { return "FirebaseShortUrlService"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::ShortUrl; }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override { return _provider; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  FirebaseServiceProvider* _provider;
};

}  // namespace Quillarc::Providers::Firebase::Services::ShortUrl
