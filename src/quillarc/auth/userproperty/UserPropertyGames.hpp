#pragma once
// The record that the "InstalledList" property carries: the maker's installed games by id.

#include <map>
#include <string>

#include "quillarc/auth/UserProfileRecords.hpp"

namespace Quillarc::Framework::Systems::UserProperty {

struct UserPropertyGames {
  std::map<std::string, Services::UserProfile::ProfileGame> Games;

  // {"Games": {id: {"GameId", "Sessions", "TimePlayed", "LastPlayed"}}}
  std::string ToJson() const;
};

}  // namespace Quillarc::Framework::Systems::UserProperty
