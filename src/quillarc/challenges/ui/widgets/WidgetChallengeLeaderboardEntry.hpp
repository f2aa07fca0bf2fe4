/*
 * Declares a row that copies what it shows out of the challenge and score given to Setup and keeps
 * just the user id. It therefore doesn't follow later score changes by itself; the leaderboard
 * makes new rows for those.
 */
#pragma once
// One row of a challenge's leaderboard: place, name, avatar, score and attempts.

#include <array>
#include <memory>
#include <string>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/Text.hpp"
#include "quillarc/challenges/ui/widgets/BaseChallengeSystemUI.hpp"
#include "quillarc/challenges/ui/widgets/WidgetChallengeAttempts.hpp"

namespace Quillarc::UI::Challenges {

class WidgetChallengeLeaderboardEntry final : public BaseChallengeSystemUIComponent {
 public:
  // Gold, silver, bronze, and the rest.
  static const std::array<Platform::Color, 4> s_rankingColours;

  Platform::Ref<Platform::UI::Text> rankText;
  Platform::Ref<Platform::UI::Image> rankTabBacking;
  Platform::Ref<Platform::UI::Text> nameText;
  Platform::Ref<Platform::UI::Text> scoreText;
  Platform::Ref<Platform::UI::Image> avatarImage;
  Platform::Ref<Platform::GameObject> challengeStarterIndicator;  // optional
  Platform::Ref<WidgetChallengeAttempts> attemptsIndicator;

  const std::string& UserId() const noexcept { return m_userId; }
  // Both references are used only during the call, so the caller needn't keep them alive
  // afterwards.
  void Setup(const SC::Challenge& challenge, const SC::ChallengeScore& record, int displayRank);
  static Platform::Color ColourForRank(int rankInt);
  std::shared_ptr<Platform::Sprite> BackingForRank(int rank) const;

 private:
  // Empty until Setup has run. The leaderboard's ScrollToUser compares it with the wanted id to
  // find a player's row.
  std::string m_userId;
};

}  // namespace Quillarc::UI::Challenges
