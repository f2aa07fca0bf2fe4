#pragma once
// The services layer's links: the link that launched the game and every link the platform
// hands over later wait in a queue until a listener (the game's messages, the friends, the
// inbox) takes them; campaign links into the maker's games and the services hub are built
// here; opening a link expands a short link first, keeps a link of this game inside the game
// and hands any other to the platform; shortening and expanding go to the short-link service.
//
// Safe handling: a web-view link opens only an http or https page; the device's vendor id is
// added only to links on the maker's own campaign hosts; the queue of links that wait keeps
// at most a set number, dropping the oldest. Main thread.

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Event.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/root/EnvironmentSelectors.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"

namespace Quillarc::Framework::Systems::DeepLink {

using Services::ShortUrl::IShortUrlService;
using Services::ShortUrl::ShrinkUrlResult;
using Services::ShortUrl::ShortUrlExpandOperationCancellable;
using Services::ShortUrl::ShortUrlShrinkOperationCancellable;

// The deployment's link domains and short-link addresses.
struct DeepLinkSettings {
  std::string deepLinkDomain = "links.tessarine.test";  // every campaign host ends with "." + it
  std::string legacyWebDomain = "tessarine.test";      // the older campaign hosts'
  std::string devShortLinkBase;                         // compared without regard to case
  std::string stagingShortLinkBase;
  std::string releaseShortLinkBase;
  std::string alternativeShortLinkBase;  // compared exactly
  std::string webPlayBase;               // compared exactly
  std::size_t maxQueuedLinks = 32;
};

class DeepLinkSystem final : public SystemWithListenerBase<IDeepLinkSystemListener>, public IDeepLinkSystem {
 public:
  static constexpr const char* kHubGameName = "qlarc";
  static constexpr const char* kServicesScheme = "quillarc";
  static constexpr const char* kWebScheme = "https";
  static constexpr const char* kWebViewPrefix = "webviewqlarc://";
  static constexpr const char* kGamePromoted = "gamePromoted";
  static constexpr const char* kVendorId = "vendorId";

  explicit DeepLinkSystem(DeepLinkSettings settings = {});
  ~DeepLinkSystem() override;

  std::string Name() const override { return "DeepLinkSystem"; }
  SystemType Type() const override { return SystemType::DeepLink; }
  SystemStatus Status() const override { return m_status; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  std::string LaunchedUrl() const override { return m_launchedUrl; }
  std::string CompileHubDeeplink(const std::string& campaignId, const std::string& content,
                                 const std::optional<LinkParameters>& parameters) override;
  std::string CompileAppCampaignDeeplink(const std::string& gameName, const std::string& campaignId,
                                         const std::string& content,
                                         const std::optional<LinkParameters>& parameters) override;
  void ShrinkUrl(const std::string& url, std::any context,
                 std::optional<std::map<std::string, std::string>> meta) override;
  void ExpandUrl(const std::string& url, std::any context) override;
  void OpenUrl(const std::string& url, bool storeOverlayCheck) override;
  std::string GetUrlParam(const std::string& url, const std::string& paramKey) override;
  void CallbackReferral(const std::string& url) override;
  std::vector<std::string> OwnLinkPrefixes() const override;
  void HideSKOverlay() override {}

  // --- the link rules, public for their tests ---
  // Sets one query parameter (escaped); an empty link or value changes nothing.
  static void SetQueryParameter(std::string& link, const std::string& key, const std::string& value);
  std::string AppCampaignHost(const std::string& gameName, NakamaEnvironmentConfig::Environment environment) const;
  bool IsShortLink(const std::string& link) const;
  bool IsOwnCampaignHost(const std::string& host) const;
  std::string NormaliseAppCampaignLink(const std::string& link) const;
  const std::deque<std::string>& QueuedLinks() const noexcept { return m_queue; }

 private:
  // A link from the platform, the launch or the install referral.
  void Receive(const std::string& url);
  void WorkThroughQueue();
  // True when the link is done with (handled or dropped), false when it must wait.
  bool Process(const std::string& url);
  void CompleteExpansion(const std::string& link, bool successful, const std::any& context);
  void OpenOutside(const std::string& url);
  std::string GameName() const;
  NakamaEnvironmentConfig::Environment CurrentEnvironment() const;

  DeepLinkSettings m_settings;
  SystemStatus m_status = SystemStatus::Unavailable;
  std::string m_launchedUrl;
  std::shared_ptr<IShortUrlService> m_shortUrl;
  std::deque<std::string> m_queue;
  std::vector<std::shared_ptr<ShortUrlShrinkOperationCancellable>> m_shrinks;
  std::vector<std::shared_ptr<ShortUrlExpandOperationCancellable>> m_expands;
  Platform::EventHandle m_listenerAdded;
  Platform::EventHandle m_activation;
  bool m_subscribedToActivation = false;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Framework::Systems::DeepLink
