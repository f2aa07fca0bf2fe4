#pragma once
// The privacy and child-protection meta-data the mediation and its ad networks receive, in
// the order they are sent. A child is a user below 13; a region the device cannot name
// counts as neither the US nor a consent region.

#include <string>
#include <utility>
#include <vector>

namespace Quillarc::Framework::Services::Ads {

struct PrivacyInputs {
  std::string regionCode;  // empty when unknown
  int userAge = 1;
  bool hasUserGivenConsent = false;
  bool ios = false;
};

std::vector<std::pair<std::string, std::string>> PrivacyMetaData(const PrivacyInputs& inputs);

}  // namespace Quillarc::Framework::Services::Ads
