/*
 * Reduces age, region, consent and platform to a few yes-or-no tests and combines them into an
 * ordered list of name and text pairs. Nothing is kept between calls, so the list has to be built
 * again when an input changes.
 */
#include "quillarc/services/ads/levelplay/LevelPlayPrivacy.hpp"

#include "quillarc/root/utils/RegionUtils.hpp"

namespace Quillarc::Framework::Services::Ads {

namespace {
constexpr int kChildAge = 13;
const char* Flag(bool value) { return value ? "true" : "false"; }
}  // namespace

std::vector<std::pair<std::string, std::string>> PrivacyMetaData(const PrivacyInputs& inputs) {
  // The limit is exclusive: 12 is a child, 13 is not. The default age of 1 in PrivacyInputs means
  // inputs with no age filled in get the child flags.
  const bool child = inputs.userAge < kChildAge;
  const bool us = inputs.regionCode == "US";
  // RegionUtils counts an unknown region as inside; here it is neither.
  const bool consentRegion = !inputs.regionCode.empty() && RegionUtils::IsEEARegion(inputs.regionCode);
  const bool android = !inputs.ios;
  return {
      {"do_not_sell", Flag(!inputs.hasUserGivenConsent)},
      {"is_child_directed", Flag(child)},
      {"is_deviceid_optout", Flag(child)},
      {"Google_Family_Self_Certified_SDKS", Flag(child)},
      {"Mintegral_COPPA", Flag(child)},
      {"AdMob_TFCD", Flag(child && (us || android))},
      {"AdMob_TFUA", Flag(child && consentRegion)},
      {"AdMob_MaxContentRating", "MAX_AD_CONTENT_RATING_G"},
      {"AppLovin_AgeRestrictedUser", Flag(child || inputs.ios)},
      {"UnityAds_coppa", Flag(child && us)},
      {"Meta_Mixed_Audience", Flag(child)},
      {"HyprMX_ageRestricted", Flag(child)},
      {"BidMachine_COPPA", Flag(child && us)},
  };
}

}  // namespace Quillarc::Framework::Services::Ads
