/*
 * Reads typed values out of a string map and turns epoch seconds into the challenge model's dates.
 * Unreadable properties fall back to the caller's default, while a time out of range throws.
 */
#include "quillarc/challenges/DataUtils.hpp"

#include <charconv>
#include <stdexcept>

namespace Quillarc::Providers::HeroicLabs::Services::Challenges {

namespace SC = Framework::Systems::Challenges;

std::optional<std::string> DataUtils::GetAdditionalProperty(const Map* map, const std::string& key,
                                                            std::optional<std::string> defaultValue) {
  if (!map) return defaultValue;
  auto found = map->find(key);
  return found == map->end() ? defaultValue : std::optional<std::string>(found->second);
}

std::int32_t DataUtils::GetAdditionalProperty(const Map* map, const std::string& key, std::int32_t defaultValue) {
  const std::string text = GetAdditionalProperty(map, key, std::optional<std::string>("")).value_or("");
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  // The whole text must be a number: "12" gives 12, while "12x", "+5" and " 5" give the default.
  auto [at, error] = std::from_chars(text.data(), end, value);
  return text.empty() || error != std::errc() || at != end ? defaultValue : value;
}

SC::DateTime DataUtils::FromHiroTime(std::int64_t seconds) {
  // Up to the last second of year 9999, as far as the records' dates go.
  constexpr std::int64_t kLast = 253402300799LL;
  // Checked before the conversion, because the count is multiplied by a million to get
  // microseconds and a large value would overflow 64 bits.
  if (seconds < -62135596800LL || seconds > kLast) throw std::out_of_range("challenge time out of range");
  return SC::DateTime(std::chrono::seconds(seconds));
}

}  // namespace Quillarc::Providers::HeroicLabs::Services::Challenges
