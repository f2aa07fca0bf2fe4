#pragma once
// The deep-link system: links that lead into a game, and the install referral.

#include <map>
#include <optional>
#include <string>

#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems::DeepLink {

class IDeepLinkSystem : public virtual ISystem {
 public:
  using LinkParameters = std::map<std::string, std::string>;
  // The campaign of the services hub's card collection.
  static constexpr const char* UTM_CARD_COLLECTION = "cardCollection";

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
};

}  // namespace Quillarc::Framework::Systems::DeepLink
