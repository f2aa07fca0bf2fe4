#pragma once
// How the challenge screens show one game: its name and icon. A game registers it with the
// challenge system when asked.

#include <string>

namespace Quillarc::Framework::Systems::Challenges {

struct ChallengesGameConfig {
  std::string GameId;
  std::string DisplayName;
  // Downloaded when there is no Icon.
  std::string IconPath;
  // An image asset's name; preferred to IconPath.
  std::string Icon;
};

}  // namespace Quillarc::Framework::Systems::Challenges
