#pragma once
// Lookups in a challenge's free properties, and the back-end's times.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "quillarc/challenges/ChallengeTime.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Challenges {

class DataUtils {
 public:
  using Map = std::map<std::string, std::string>;
  // The stored value (also an empty one); the default when the map is none or lacks the key.
  static std::optional<std::string> GetAdditionalProperty(const Map* map, const std::string& key,
                                                          std::optional<std::string> defaultValue);
  // The default for a missing, empty or non-32-bit value.
  static std::int32_t GetAdditionalProperty(const Map* map, const std::string& key, std::int32_t defaultValue);
  // Seconds after the Unix epoch; throws std::out_of_range outside the records' dates.
  static Framework::Systems::Challenges::DateTime FromHiroTime(std::int64_t seconds);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Challenges
