#pragma once
// One of the player's challenges in the active-challenges list: title, picture, participants,
// an embedded leaderboard, the countdown, and the buttons that fit its state (leaderboard
// while it runs, claim once its reward waits).

#include <string>

#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/challenges/ui/widgets/BaseChallengeSystemUI.hpp"
#include "quillarc/challenges/ui/widgets/WidgetAvatarList.hpp"
#include "quillarc/challenges/ui/widgets/WidgetChallengeLeaderboard.hpp"
#include "quillarc/challenges/ui/widgets/WidgetChallengeTimeRemaining.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

namespace Quillarc::UI::Challenges {

class WidgetActiveChallengeListEntry final : public BaseChallengeSystemUIComponent {
 public:
  Platform::Ref<Platform::UI::Text> challengeTitle;
  Platform::Ref<WebImage> challengeImage;
  Platform::Ref<WidgetAvatarList> participantAvatars;
  Platform::Ref<WidgetChallengeLeaderboard> leaderboard;
  Platform::Ref<WidgetChallengeTimeRemaining> timeRemaining;  // optional
  Platform::Ref<Platform::UI::Button> showLeaderboardButton;
  Platform::Ref<Platform::UI::Button> showLeaderboardAltButton;
  Platform::Ref<Platform::UI::Button> claimRewardButton;
  Platform::Ref<Platform::GameObject> showRewardClaimedRoot;

  void Setup(std::string gameId, std::string challengeInstanceId);
  const std::string& ChallengeInstanceId() const noexcept { return _challengeInstanceId; }
  void ShowLeaderboard();
  void ClaimReward();

 protected:
  // Entries are made and set up by code within one frame: the buttons are bound as soon as they are there.
  void Awake() override { Bind(); }
  void Start() override { Bind(); }

 private:
  void Bind();

  bool m_bound = false;
  std::string _gameId;
  std::string _challengeInstanceId;
};

}  // namespace Quillarc::UI::Challenges
