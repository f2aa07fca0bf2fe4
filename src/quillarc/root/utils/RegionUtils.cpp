/*
 * Picks the region out of the device's culture name and tests a region code against a fixed
 * country list.
 */
#include "quillarc/root/utils/RegionUtils.hpp"

#include <algorithm>
#include <cctype>

#include "platform/vendors/DeviceLocale.hpp"

namespace Quillarc {

std::string RegionUtils::GetCurrentRegion() {
  // "en-US", "pt_BR", "zh-Hant-TW": the region is the last two-letter part after the language.
  const std::string& culture = Platform::DeviceLocale::Current().cultureName;
  std::string region;
  std::size_t start = 0;
  bool first = true;
  while (start <= culture.size()) {
    std::size_t end = culture.find_first_of("-_", start);
    if (end == std::string::npos) end = culture.size();
    const std::string part = culture.substr(start, end - start);
    // "zh-Hant-TW" splits into zh, Hant and TW: zh is skipped as the first part, Hant for its
    // length, and TW is kept.
    if (!first && part.size() == 2 && std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isalpha(c); }))
      region = part;
    first = false;
    start = end + 1;
  }
  // IsEEARegion compares exactly with upper-case codes, so "pt_br" has to come out as "BR".
  std::transform(region.begin(), region.end(), region.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return region;
}

bool RegionUtils::IsEEARegion(std::string_view code) {
  if (code.empty()) return true;
  return std::find(EEACountryCodes.begin(), EEACountryCodes.end(), code) != EEACountryCodes.end();
}

}  // namespace Quillarc
