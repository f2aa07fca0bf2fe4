/*
 * Fills one list entry from the challenge its id names and sends its button clicks on to the
 * screen manager or the challenge system. Bind attaches the click handlers once, and Setup
 * supplies the ids those handlers read when clicked. Since the entry stores the id and not the
 * challenge, Setup and ClaimReward each look it up afresh and must cope with its absence.
 */
#include "quillarc/challenges/ui/widgets/WidgetActiveChallengeListEntry.hpp"

#include "platform/engine/core/Console.hpp"
#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::Challenges {

void WidgetActiveChallengeListEntry::Bind() {
  // Runs from both Awake and Start. If none of the three buttons is assigned yet, m_bound stays
  // false so that the later call can try again; once bound, a second call would add each handler
  // twice without this check.
  if (m_bound || (!showLeaderboardButton && !showLeaderboardAltButton && !claimRewardButton)) return;
  m_bound = true;
  for (Platform::UI::Button* button : {showLeaderboardButton.Get(), showLeaderboardAltButton.Get()})
    if (button) button->onClick().Add([this] { ShowLeaderboard(); });
  if (Platform::UI::Button* claim = claimRewardButton.Get()) claim->onClick().Add([this] { ClaimReward(); });
}

void WidgetActiveChallengeListEntry::ShowLeaderboard() {
  if (ScreenManager* screens = ScreenManager::Instance()) screens->ShowChallengeResults(_gameId, _challengeInstanceId);
}

void WidgetActiveChallengeListEntry::Setup(std::string gameId, std::string challengeInstanceId) {
  _gameId = std::move(gameId);
  _challengeInstanceId = std::move(challengeInstanceId);
  auto system = ChallengeSystem();
  SC::ChallengePtr challenge = system ? system->GetChallenge(_challengeInstanceId) : nullptr;
  // The new ids are already stored at this point, but the visible parts keep their previous
  // content when the lookup fails.
  if (!challenge) {
    Platform::Console::LogError("uiActiveChallengeListEntry failed to get challenge for id " + _challengeInstanceId);
    return;
  }
  if (Platform::UI::Text* title = challengeTitle.Get()) title->SetText(challenge->Name());
  if (WidgetAvatarList* avatars = participantAvatars.Get()) {
    std::vector<std::string> ids;
    for (const auto& score : challenge->Scores())
      if (score) ids.push_back(score->UserAvatarUrl());
    avatars->PopulateFromAvatarIds(ids);
  }
  if (WidgetChallengeLeaderboard* board = leaderboard.Get()) board->SetChallenge(challenge);
  // A challenge without a picture passes an empty URL, so the image is still told about the
  // change.
  if (WebImage* image = challengeImage.Get()) image->SetURL(challenge->TitleImageUrl().value_or(""));
  if (WidgetChallengeTimeRemaining* countdown = timeRemaining.Get()) countdown->SetChallengeInstanceId(challenge->Id());
  const SC::ChallengeState state = challenge->State();
  // Settled covers both end states used here: a reward waiting, and completed.
  const bool settled = state == SC::ChallengeState::HasReward || state == SC::ChallengeState::Completed;
  Show(showLeaderboardButton, !settled);
  Show(claimRewardButton, settled && challenge->CanClaimReward());
  // The claimed mark needs a reward that exists and can no longer be claimed. A Completed
  // challenge with a reward and CanClaimReward false shows this mark and hides the claim button;
  // without a reward it shows neither.
  Show(showRewardClaimedRoot, settled && !challenge->CanClaimReward() && challenge->Reward != nullptr);
}

void WidgetActiveChallengeListEntry::ClaimReward() {
  Platform::Console::Log("Claiming reward");
  auto system = ChallengeSystem();
  // Looked up at the time of the click, as the challenge may have gone from the system since
  // Setup.
  SC::ChallengePtr challenge = system ? system->GetChallenge(_challengeInstanceId) : nullptr;
  if (!challenge) {
    Platform::Console::LogError("Failed to get challenge instance from id '" + _challengeInstanceId + "', unable to claim reward");
    return;
  }
  system->ClaimRewardAsync(challenge);
}

}  // namespace Quillarc::UI::Challenges
