/*
 * Declares a screen whose whole picture is derived from one challenge id. Nothing read from the
 * challenge is stored, so each redraw or button check starts from the system's current copy.
 */
#pragma once
// One challenge: its picture, description, player count, the player's attempts, the time
// left, the ranked scores, and the buttons to play, to invite more players and to claim the
// reward, brought up to date once a second.

#include <string>

#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/challenges/ui/widgets/BaseChallengeSystemUI.hpp"
#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"
#include "quillarc/challenges/ui/widgets/WidgetChallengeAttempts.hpp"
#include "quillarc/challenges/ui/widgets/WidgetChallengeLeaderboard.hpp"
#include "quillarc/challenges/ui/widgets/WidgetChallengeTimeRemaining.hpp"
#include "quillarc/root/ChallengeShortcuts.hpp"
#include "quillarc/root/widgets/WebImage.hpp"

namespace Quillarc::UI::Challenges {

class LeaderboardChallengeScreen final : public BaseChallengeSystemUIScreen {
 public:
  using LeaderboardChallengeParam = Quillarc::LeaderboardChallengeParam;

  Platform::Ref<Platform::UI::Text> challengeDescriptionText;
  Platform::Ref<Platform::UI::Text> challengePlayerCountText;
  Platform::Ref<WebImage> challengeTitleImage;
  Platform::Ref<WidgetChallengeTimeRemaining> timeRemaining;
  Platform::Ref<WidgetChallengeLeaderboard> leaderboard;
  // Hidden for a challenge with unlimited attempts.
  Platform::Ref<WidgetChallengeAttempts> playerAttemptsIndicator;
  Platform::Ref<Platform::GameObject> loadingSpinner;
  Platform::Ref<Platform::UI::Button> closeButton;
  Platform::Ref<Platform::UI::Button> playButton;
  Platform::Ref<Platform::UI::Button> addPlayersButton;
  // Visible only in the HasReward state, when the play and invite buttons are hidden.
  Platform::Ref<Platform::UI::Button> claimRewardButton;

  // Stores the ids and draws; a parameter of another type changes nothing.
  void Begin(ScreenType prevScreenType, const Param& data) override;
  const std::string& ChallengeInstanceId() const noexcept { return _challengeInstanceId; }
  void OnPlay();
  void OnAddPlayers();
  void OnClaimReward();
  // Safe to repeat at any time: it sets all three buttons on every path, hiding them when there is
  // no challenge.
  void UpdateButtons();

  void OnChallengeRefreshed(bool success, const std::string& challengeId) override;
  void OnChallengeRewardClaimed(bool success, const SC::ChallengePtr& challenge) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Populate();
  // Callers keep the returned pointer for one call only and ask again next time.
  SC::ChallengePtr Cached();
  static std::string SelfId();

  std::string _gameId;
  // Emptied when Populate finds no challenge for it, which marks the screen as having nothing to
  // show.
  std::string _challengeInstanceId;
  // The unscaled time, in seconds, from which Update checks the buttons again.
  float _nextStateUpdateTime = 0.0f;
  // Polled on every frame, outside the one-second limit, so that short presses are seen.
  BackKey m_back;
};

}  // namespace Quillarc::UI::Challenges
