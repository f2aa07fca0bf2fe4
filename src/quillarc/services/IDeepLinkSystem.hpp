#pragma once
// The deep-link system: links that lead into a game, and the install referral.

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/SystemStatus.hpp"
#include "quillarc/framework/shorturl/ShortUrlContracts.hpp"
#include "quillarc/services/DeepLinkParameters.hpp"

namespace Quillarc::Framework::Systems::DeepLink {

// A listener that handled a link says so here; the link then goes to no other listener.
struct DeepLinkProcessedResult {
  bool IsProcessed = false;
};

// The context the inbox passes with the links of its interstitial pages.
struct DeepLinkInterstitialContext {
  std::string ClickedUrl;
  std::string UniqueId;
};

class IDeepLinkSystemListener {
 public:
  using LinkParameters = DeepLinkParameters;
  virtual ~IDeepLinkSystemListener() = default;
  virtual void OnStatusChanged(SystemStatus status) {}
  // result is none on a failure; context is the one ShrinkUrl was given.
  virtual void OnUrlShrunk(const std::optional<Services::ShortUrl::ShrinkUrlResult>& result, bool successful,
                           const std::any& context) {}
  virtual void OnUrlExpanded(const std::string& fullUrl, bool successful, const std::any& context) {}
  virtual void ProcessWebviewDeepLink(const std::string& actionParam, const std::string& webUrl,
                                      DeepLinkProcessedResult& result) {}
  // action: the link's host in lower case; parameters: its decoded query, every value of a
  // repeated name kept, in the link's order.
  virtual void ProcessDeepLink(const std::string& scheme, const std::string& action, const LinkParameters& parameters,
                               DeepLinkProcessedResult& result) {}
  virtual void OnListenerAddedComplete() {}
};

class IDeepLinkSystem : public virtual ISystemWithListeners<IDeepLinkSystemListener> {
 public:
  using LinkParameters = std::map<std::string, std::string>;
  // The campaign of a friend invitation: its content is the inviting account's id.
  static constexpr const char* UTM_INVITE_FRIEND = "inviteFriend";
  // The campaign of the services hub's card collection.
  static constexpr const char* UTM_CARD_COLLECTION = "cardCollection";

  // The last link received; empty before any.
  virtual std::string LaunchedUrl() const = 0;
  // The referral URL the platform reported after the install referral check.
  virtual void CallbackReferral(const std::string& url) = 0;
  // The app campaign link of the game; empty for an empty game name.
  virtual std::string CompileAppCampaignDeeplink(const std::string& gameName, const std::string& campaignId,
                                                 const std::string& content,
                                                 const std::optional<LinkParameters>& parameters) = 0;
  // The app campaign link of the services hub.
  virtual std::string CompileHubDeeplink(const std::string& campaignId, const std::string& content,
                                         const std::optional<LinkParameters>& parameters) = 0;
  // Opens a link: into this game, or in the system browser (the store overlay first when
  // the check is on and the link leads to a store).
  virtual void OpenUrl(const std::string& url, bool storeOverlayCheck) = 0;
  // The outcome reaches every listener as OnUrlShrunk with the same context.
  virtual void ShrinkUrl(const std::string& url, std::any context,
                         std::optional<std::map<std::string, std::string>> meta) = 0;
  // The outcome reaches every listener as OnUrlExpanded with the same context: the full link,
  // or the asked one on a failure.
  virtual void ExpandUrl(const std::string& url, std::any context) = 0;
  // The decoded value of a query parameter; empty when absent or the link cannot be read.
  virtual std::string GetUrlParam(const std::string& url, const std::string& paramKey) = 0;
  // The beginnings (scheme and host, or a short-link base) of the links this game and its
  // back-end make; a link read from outside, such as a QR code, opens unasked only with one.
  virtual std::vector<std::string> OwnLinkPrefixes() const = 0;
  // The store overlay exists only on another platform.
  virtual void HideSKOverlay() = 0;
};

}  // namespace Quillarc::Framework::Systems::DeepLink
