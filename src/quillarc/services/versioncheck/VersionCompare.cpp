/*
 * Decides whether one dotted version is older than another, going through the components from the
 * left until two differ.
 */
#include "quillarc/services/versioncheck/VersionCompare.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "platform/engine/core/Console.hpp"

namespace Quillarc::Framework::Systems::GameVersion {

namespace {

// Never returns an empty list: "" gives one empty component, and "1..2" gives "1", "" and "2".
std::vector<std::string> Components(const std::string& version) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = version.find('.', start);
    parts.push_back(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

std::int32_t ComponentValue(const std::string& component) {
  const std::string number = component.substr(0, component.find('-'));
  std::int32_t value = 0;
  const char* begin = number.data();
  const char* end = begin + number.size();
  // std::from_chars takes no leading plus sign, so it is stepped over here.
  if (begin != end && *begin == '+') ++begin;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // The whole text has to be used up: "3b" stops early and 2147483648 is out of range, so both
  // count as 0.
  if (number.empty() || error != std::errc() || stop != end) {
    Platform::Console::LogWarning("Error parsing version component (assuming 0): " + component);
    return 0;
  }
  return value;
}

}  // namespace

bool IsOutdated(const std::string& applicationVersion, const std::string& requiredVersion) {
  if (requiredVersion.empty()) return false;
  const std::vector<std::string> have = Components(applicationVersion);
  const std::vector<std::string> need = Components(requiredVersion);
  for (std::size_t i = 0; i < std::max(have.size(), need.size()); ++i) {
    const std::int32_t mine = i < have.size() ? ComponentValue(have[i]) : 0;
    const std::int32_t wanted = i < need.size() ? ComponentValue(need[i]) : 0;
    // The first difference decides. With 2.2.9 installed and 2.3 required, 2 equals 2, then 3 > 2
    // gives true and the 9 is never looked at.
    if (wanted != mine) return wanted > mine;
  }
  return false;
}

}  // namespace Quillarc::Framework::Systems::GameVersion
