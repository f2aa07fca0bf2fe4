#pragma once
// Member lookup by name without regard to letter case, as the remote configuration's
// records are written by hand.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Quillarc::Framework::Systems::GameVersion {

// The member of an object whose name matches ignoring case; none for a non-object or no match.
const nlohmann::json* FindMemberIgnoringCase(const nlohmann::json& object, const std::string& name);
// The matching member's text; none when absent or not a string.
std::optional<std::string> StringMemberIgnoringCase(const nlohmann::json& object, const std::string& name);

}  // namespace Quillarc::Framework::Systems::GameVersion
