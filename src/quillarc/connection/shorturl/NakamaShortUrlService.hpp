#pragma once
// The back-end provider's short links, "NakamaShortUrlService": a long link is shortened by
// the back-end's procedure, a short link is expanded by fetching it and taking where its
// redirects lead. Expansion only fetches the game's own link hosts (the back-end's host and
// the ones the provider names): a short link elsewhere, or a redirect that leaves them, is a
// failed expansion, never a request to a stranger's server. Each fetch is one of the engine's
// web requests, with a time-out, and a cancel aborts the fetch in flight.
//
// Available while the back-end socket is connected, from the status it has when the service
// is made. Operations are handed out unstarted; main thread.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "quillarc/framework/shorturl/ShortUrlContracts.hpp"

namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
class ConnectionManager;
}

namespace Quillarc::Providers::HeroicLabs::Services::ShortUrl {

using namespace Framework::Services::ShortUrl;

// Where an expansion may go.
struct ShortLinkHosts {
  std::vector<std::string> hosts;  // compared without regard to case
  // The game's app-link hosts: a redirect to one of them ends the expansion unfetched.
  std::vector<std::string> appLinkHosts;
  std::chrono::milliseconds fetchTimeout{std::chrono::seconds(10)};
  int maxRedirects = 5;

  bool Allows(const std::string& host) const;
  bool IsAppLink(const std::string& host) const;
};

class NakamaShortUrlShrinkOperationCancellable final : public ShortUrlShrinkOperationCancellable {
 public:
  NakamaShortUrlShrinkOperationCancellable(HeroicLabsServiceProvider* provider, std::string url);

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  HeroicLabsServiceProvider* _provider;
  std::string _url;
};

class NakamaShortUrlExpandOperationCancellable final : public ShortUrlExpandOperationCancellable {
 public:
  NakamaShortUrlExpandOperationCancellable(ShortLinkHosts hosts, std::string shortUrl);

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  ShortLinkHosts m_hosts;
  std::string _shortUrl;
};

class NakamaShortUrlService final : public IShortUrlService {
 public:
  NakamaShortUrlService(HeroicLabsServiceProvider* provider, ShortLinkHosts hosts);
  ~NakamaShortUrlService() override;

  std::shared_ptr<ShortUrlShrinkOperationCancellable> ShrinkUrl(
      std::string url, std::optional<std::map<std::string, std::string>> meta) override;
  std::shared_ptr<ShortUrlExpandOperationCancellable> ExpandUrl(std::string shortUrl) override;

  std::string Name() const override { return "NakamaShortUrlService"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::ShortUrl; }
  Framework::Services::ServiceStatus Status() const override { return _status; }
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override { return true; }
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

 private:
  Framework::Services::ServiceStatus _status = Framework::Services::ServiceStatus::Unavailable;
  HeroicLabsServiceProvider* _provider;
  ShortLinkHosts m_hosts;
  std::weak_ptr<ConnectionManager> m_connection;
  Platform::EventHandle m_connectivityHandle;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::ShortUrl
