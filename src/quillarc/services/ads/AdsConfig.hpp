#pragma once
// The ads' on/off switch as remote configuration holds it under "Ad_Config":
// {"isAdsEnabled": true}. The system's own configuration starts enabled; one read from
// remote configuration has no defaults, so an object without the member reads as disabled.

#include <memory>
#include <string>

namespace Quillarc::Framework::Systems::Ads {

struct AdsConfig {
  bool isAdsEnabled = true;

  // The JSON literal null gives none; a text that is no such object throws.
  static std::shared_ptr<const AdsConfig> FromJson(const std::string& text);
};

}  // namespace Quillarc::Framework::Systems::Ads
