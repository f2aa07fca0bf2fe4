#pragma once
// Buttons elsewhere in the game open the challenge screens through these, for this game.

#include <string>

#include "platform/engine/core/Behaviour.hpp"

namespace Quillarc::UI::Challenges {

class WidgetChallengeEntryPoints final : public Platform::Behaviour {
 public:
  void ShowSelectChallengeScreen();
  void ShowActiveChallengesScreen();
  void ShowChallengeLeaderboard(const std::string& challengeInstanceId);
};

}  // namespace Quillarc::UI::Challenges
