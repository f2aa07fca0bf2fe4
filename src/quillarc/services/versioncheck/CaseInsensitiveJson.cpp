#include "quillarc/services/versioncheck/CaseInsensitiveJson.hpp"

#include <algorithm>
#include <cctype>

namespace Quillarc::Framework::Systems::GameVersion {

const nlohmann::json* FindMemberIgnoringCase(const nlohmann::json& object, const std::string& name) {
  if (!object.is_object()) return nullptr;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      return &it.value();
  }
  return nullptr;
}

std::optional<std::string> StringMemberIgnoringCase(const nlohmann::json& object, const std::string& name) {
  const nlohmann::json* member = FindMemberIgnoringCase(object, name);
  if (!member || !member->is_string()) return std::nullopt;
  return member->get<std::string>();
}

}  // namespace Quillarc::Framework::Systems::GameVersion
