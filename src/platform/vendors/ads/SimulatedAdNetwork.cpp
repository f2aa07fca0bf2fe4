/*
 * Searches the meta-data newest first, so a key's last value wins; an unknown key gives empty
 * text.
 */
#include "platform/vendors/ads/SimulatedAdNetwork.hpp"

namespace Platform::Ads {

std::string SimulatedAdNetwork::MetaData(const std::string& key) const {
  for (auto it = metaData.rbegin(); it != metaData.rend(); ++it)
    if (it->first == key) return it->second;
  return {};
}

}  // namespace Platform::Ads
