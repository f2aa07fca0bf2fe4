#include "quillarc/connection/shorturl/NakamaShortUrlService.hpp"

#include <algorithm>

#include "platform/net/HttpRequestException.hpp"
#include "platform/net/Url.hpp"
#include "quillarc/connection/monitor/WebRequestExtensions.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/protocol/Api.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::ShortUrl {

using Framework::Log;
using Framework::Services::ServiceStatus;

namespace {

constexpr const char* kCancelled = "Operation cancelled by SDK";

bool IsCancellation(const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const Framework::OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A redirect's target against the address it came from: absolute, or a path on the same origin.
std::string Resolve(const Platform::Net::Url& from, const std::string& location) {
  if (location.find("://") != std::string::npos) return location;
  std::string origin = from.scheme + "://" + from.HostHeader();
  if (!location.empty() && location.front() == '/') return origin + location;
  return origin + "/" + location;
}

}  // namespace

bool ShortLinkHosts::IsAppLink(const std::string& host) const {
  const std::string wanted = Lower(host);
  return std::any_of(appLinkHosts.begin(), appLinkHosts.end(),
                     [&](const std::string& allowed) { return Lower(allowed) == wanted; });
}

bool ShortLinkHosts::Allows(const std::string& host) const {
  const std::string wanted = Lower(host);
  return std::any_of(hosts.begin(), hosts.end(), [&](const std::string& allowed) { return Lower(allowed) == wanted; });
}

// --- shrink --------------------------------------------------------------------------------------

NakamaShortUrlShrinkOperationCancellable::NakamaShortUrlShrinkOperationCancellable(HeroicLabsServiceProvider* provider,
                                                                                   std::string url)
    : _provider(provider), _url(std::move(url)) {}

Framework::Task<NakamaShortUrlShrinkOperationCancellable::ResultPtr>
NakamaShortUrlShrinkOperationCancellable::ExecuteAsync() {
  auto client = _provider ? _provider->NakamaClient() : nullptr;
  auto sessions = _provider ? _provider->NakamaSessionManager() : nullptr;
  auto session = sessions ? sessions->Session().Value() : nullptr;
  if (!client || !session) throw Framework::InvalidOperationException("No active session.");
  ShortenUrlRequest request;
  request.SetUrl(_url);
  auto response = co_await Api::RpcShortenUrlAsync(*client, session, request, CancellationToken());
  if (IsCancelRequested()) throw Framework::OperationCanceledException();
  ShrinkUrlResult result{_url, response && response->ShortUrl() ? *response->ShortUrl() : std::string()};
  if (result.Url.empty()) throw Framework::InvalidOperationException("The server made no short link.");
  co_return std::make_shared<const ResultType>(std::move(result));
}

NakamaShortUrlShrinkOperationCancellable::ResultPtr NakamaShortUrlShrinkOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  if (IsCancellation(exception)) return std::make_shared<const ResultType>(ShortUrlError::Cancelled, kCancelled);
  Log::Error(this, "Shrink Url failed due to exception: {0}", Framework::ExceptionText(exception));
  return std::make_shared<const ResultType>(ShortUrlError::Error, Framework::ExceptionMessage(exception));
}

// --- expand --------------------------------------------------------------------------------------

NakamaShortUrlExpandOperationCancellable::NakamaShortUrlExpandOperationCancellable(ShortLinkHosts hosts, std::string shortUrl)
    : m_hosts(std::move(hosts)), _shortUrl(std::move(shortUrl)) {}

Framework::Task<NakamaShortUrlExpandOperationCancellable::ResultPtr>
NakamaShortUrlExpandOperationCancellable::ExecuteAsync() {
  std::string address = _shortUrl;
  for (int hop = 0;; ++hop) {
    auto url = Platform::Net::Url::Parse(address);
    // A link on another scheme (the game's own) is where the redirects lead; nothing to fetch.
    if (!url && hop > 0 && address.find("://") != std::string::npos && address.rfind("http", 0) != 0) break;
    if (!url) throw Platform::Net::HttpRequestException("Request failed: not a web address");
    if (hop > 0 && m_hosts.IsAppLink(url->host)) break;
    if (!m_hosts.Allows(url->host)) throw Platform::Net::HttpRequestException("Request failed: " + url->host + " is not a link host of the game");
    if (hop > m_hosts.maxRedirects) throw Platform::Net::HttpRequestException("Request failed: too many redirects");
    Platform::WebRequestData request;
    request.url = address;
    request.timeout = m_hosts.fetchTimeout;
    // Each hop is one of the engine's web requests; a cancel aborts the one in flight.
    std::shared_ptr<Platform::WebRequestOperation> inFlight = Platform::WebRequest::Send(std::move(request));
    auto registration = CancellationToken().Register([weak = std::weak_ptr(inFlight)] {
      if (auto sent = weak.lock()) sent->Abort();
    });
    auto sent = co_await Framework::WebRequestExtensions::SendWebRequestAsync(inFlight);
    registration.Dispose();
    if (IsCancelRequested()) throw Framework::OperationCanceledException();
    const Platform::WebResponse& response = sent->response();
    if (!response.completed) throw Platform::Net::HttpRequestException("Request failed: " + response.error);
    if (response.status >= 300 && response.status < 400) {
      auto location = response.Header("Location");
      if (!location || location->empty()) throw Platform::Net::HttpRequestException("Request failed: redirect without a location");
      address = Resolve(*url, *location);
      continue;
    }
    if (response.status / 100 != 2)
      throw Platform::Net::HttpRequestException("Request failed: HTTP/1.1 " + std::to_string(response.status));
    break;
  }
  co_return std::make_shared<const ResultType>(ExpandUrlResult{_shortUrl, address, {}});
}

NakamaShortUrlExpandOperationCancellable::ResultPtr NakamaShortUrlExpandOperationCancellable::CreateResultOnException(
    std::exception_ptr exception) {
  if (IsCancellation(exception)) return std::make_shared<const ResultType>(ShortUrlError::Cancelled, kCancelled);
  Log::Error(this, "Expand Url failed due to exception: {0}", Framework::ExceptionText(exception));
  return std::make_shared<const ResultType>(ShortUrlError::Error, Framework::ExceptionMessage(exception));
}

// --- the service ---------------------------------------------------------------------------------

NakamaShortUrlService::NakamaShortUrlService(HeroicLabsServiceProvider* provider, ShortLinkHosts hosts)
    : _provider(provider), m_hosts(std::move(hosts)) {
  const auto& connection = _provider ? _provider->ConnectionManager() : nullptr;
  if (!connection) return;
  m_connection = connection;
  auto follow = [this](ConnectionManager::ConnectionStatus status) {
    _status = status == ConnectionManager::ConnectionStatus::Connected ? ServiceStatus::Available
                                                                       : ServiceStatus::Unavailable;
  };
  // A connection made before this service still counts.
  follow(connection->Status());
  std::weak_ptr<int> alive = m_alive;
  m_connectivityHandle = connection->ConnectivityChanged().Add([follow, alive](ConnectionManager::ConnectionStatus status) {
    if (alive.lock()) follow(status);
  });
}

NakamaShortUrlService::~NakamaShortUrlService() { Shutdown(); }

Framework::Services::IServiceProvider* NakamaShortUrlService::Provider() const { return _provider; }

void NakamaShortUrlService::Shutdown() {
  if (auto connection = m_connection.lock()) connection->ConnectivityChanged().Remove(m_connectivityHandle);
  m_connectivityHandle = {};
}

std::shared_ptr<ShortUrlShrinkOperationCancellable> NakamaShortUrlService::ShrinkUrl(
    std::string url, std::optional<std::map<std::string, std::string>>) {
  if (_status != ServiceStatus::Available) return nullptr;
  return std::make_shared<NakamaShortUrlShrinkOperationCancellable>(_provider, std::move(url));
}

std::shared_ptr<ShortUrlExpandOperationCancellable> NakamaShortUrlService::ExpandUrl(std::string shortUrl) {
  if (_status != ServiceStatus::Available || !Platform::WebRequest::HasTransport()) return nullptr;
  return std::make_shared<NakamaShortUrlExpandOperationCancellable>(m_hosts, std::move(shortUrl));
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::ShortUrl
