/*
 * Shows a single challenge and offers play, invite and claim according to its state. The screen
 * keeps only the challenge's id and fetches the object through Cached each time, so it picks up
 * whatever the system holds at that moment. Begin stores the id, asks for a refresh and draws the
 * cached copy at once; OnChallengeRefreshed draws again when the answer comes. Between those,
 * Update re-evaluates the buttons every second.
 */
#include "quillarc/challenges/ui/running/LeaderboardChallengeScreen.hpp"

#include "platform/engine/core/Time.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/challenges/ui/flow/ChallengeParticipantsScreenModel.hpp"
#include "quillarc/challenges/ui/flow/SelectChallengeParticipantsScreen.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::Challenges {

namespace {

// A missing button is skipped. Shown and enabled are separate, so a button can stay visible but
// refuse presses.
void SetButton(const Platform::Ref<Platform::UI::Button>& button, bool shown, bool enabled) {
  if (Platform::UI::Button* control = button.Get()) {
    control->gameObject().SetActive(shown);
    control->SetInteractable(enabled);
  }
}

}  // namespace

// Gives an empty string when there is no authentication system or no active account.
std::string LeaderboardChallengeScreen::SelfId() {
  auto auth = QuillarcSdk::FindSystem<Framework::Systems::Authentication::IAuthenticationSystem>();
  auto account = auth ? auth->CurrentActiveAccount() : nullptr;
  return account ? account->BackendUserId() : std::string();
}

void LeaderboardChallengeScreen::Start() {
  if (Platform::UI::Button* close = closeButton.Get()) close->onClick().Add([this] { PopScreen(); });
  if (Platform::UI::Button* play = playButton.Get()) play->onClick().Add([this] { OnPlay(); });
  if (Platform::UI::Button* add = addPlayersButton.Get()) add->onClick().Add([this] { OnAddPlayers(); });
  if (Platform::UI::Button* claim = claimRewardButton.Get()) claim->onClick().Add([this] { OnClaimReward(); });
}

// Null when there is no system or the id is empty, and callers must also expect null for an id the
// system does not hold.
SC::ChallengePtr LeaderboardChallengeScreen::Cached() {
  auto system = ChallengeSystem();
  return system && !_challengeInstanceId.empty() ? system->GetChallenge(_challengeInstanceId) : nullptr;
}

void LeaderboardChallengeScreen::Update() {
  const float now = Platform::Time::unscaledTime();
  // The limit starts at 0, so the first Update already runs this. At 12.5 seconds it sets the next
  // run to 13.5. Unscaled time keeps it going when the game's time scale is 0.
  if (now >= _nextStateUpdateTime) {
    UpdateButtons();
    _nextStateUpdateTime = now + 1.0f;
  }
  // Kept last, so nothing of the screen is used after it has been popped.
  if (m_back.Pressed(*this)) PopScreen();
}

void LeaderboardChallengeScreen::Begin(ScreenType, const Param& data) {
  const auto* param = dynamic_cast<const LeaderboardChallengeParam*>(data.get());
  if (!param) return;
  _gameId = param->GameId;
  _challengeInstanceId = param->ChallengeInstanceId;
  Show(loadingSpinner, true);
  if (SC::ChallengePtr challenge = Cached())
    if (auto system = ChallengeSystem()) system->RefreshChallengeAsync(challenge->Id());
  // Draws the cached copy without waiting for the refresh.
  Populate();
}

void LeaderboardChallengeScreen::Populate() {
  SC::ChallengePtr challenge = Cached();
  if (!challenge) {
    Framework::Log::Error(this, "[Challenges] Failed to get challenge for id '" + _challengeInstanceId +
                                    "' to populate leaderboardChallengeScreen");
    // With the id cleared, Cached returns null from here on, so the next UpdateButtons hides all
    // three buttons and a late refresh of the old id is no longer taken for this screen's. The
    // message above needs the id, so it is built first.
    _challengeInstanceId.clear();
    if (WidgetChallengeTimeRemaining* countdown = timeRemaining.Get()) countdown->SetChallengeInstanceId(std::string());
    return;
  }
  if (WidgetChallengeAttempts* attempts = playerAttemptsIndicator.Get()) {
    // With unlimited attempts there is nothing to count down, so the indicator is hidden, though
    // it is still given its values.
    attempts->SetActive(!challenge->UnlimitedAttempts());
    attempts->Setup(challenge->AttemptsByPlayer(SelfId()), challenge->UnlimitedAttempts(),
                    static_cast<std::int32_t>(challenge->MaxAttempts()));
  }
  if (Platform::UI::Text* text = challengeDescriptionText.Get()) text->SetText(challenge->Description());
  if (Platform::UI::Text* text = challengePlayerCountText.Get())
    text->SetText(std::to_string(challenge->Participants().size()) + "/" + std::to_string(challenge->MaxPlayers()));
  // A challenge without a picture passes an empty URL, so the call is still made and not skipped.
  if (WebImage* image = challengeTitleImage.Get()) image->SetURL(challenge->TitleImageUrl().value_or(""));
  if (WidgetChallengeTimeRemaining* countdown = timeRemaining.Get()) countdown->SetChallengeInstanceId(challenge->Id());
  if (WidgetChallengeLeaderboard* board = leaderboard.Get()) board->SetChallenge(challenge);
  // Called directly so that the buttons match the new data now and not up to a second later.
  UpdateButtons();
}

void LeaderboardChallengeScreen::UpdateButtons() {
  SC::ChallengePtr challenge = Cached();
  if (!challenge) {
    SetButton(playButton, false, false);
    SetButton(addPlayersButton, false, false);
    SetButton(claimRewardButton, false, false);
    return;
  }
  // With a maximum of 3, two attempts made leave play enabled and three disable it; unlimited
  // challenges skip the comparison.
  const bool attemptsLeft =
      challenge->UnlimitedAttempts() || challenge->AttemptsByPlayer(SelfId()) < static_cast<std::int32_t>(challenge->MaxAttempts());
  // The size is converted to a signed type before the comparison. With 4 of 4 players there is no
  // room left.
  const bool roomLeft = static_cast<std::int64_t>(challenge->Participants().size()) < challenge->MaxPlayers();
  switch (challenge->State()) {
    // Play and invite are both visible here, each greyed out on its own condition.
    case SC::ChallengeState::Open:
      SetButton(playButton, true, attemptsLeft);
      SetButton(addPlayersButton, true, roomLeft);
      SetButton(claimRewardButton, false, false);
      break;
    // Both buttons stay in place but take no presses, whatever attempts or room remain.
    case SC::ChallengeState::Closed:
      SetButton(playButton, true, false);
      SetButton(addPlayersButton, true, false);
      SetButton(claimRewardButton, false, false);
      break;
    // Claim replaces the other two; no other state shows it.
    case SC::ChallengeState::HasReward:
      SetButton(playButton, false, false);
      SetButton(addPlayersButton, false, false);
      SetButton(claimRewardButton, true, true);
      break;
    // Any other state offers no action.
    default:
      SetButton(playButton, false, false);
      SetButton(addPlayersButton, false, false);
      SetButton(claimRewardButton, false, false);
      break;
  }
}

void LeaderboardChallengeScreen::OnChallengeRefreshed(bool success, const std::string& challengeId) {
  // Hidden for any answer, including a failure or one about another challenge; only a success for
  // this id redraws.
  Show(loadingSpinner, false);
  if (success && challengeId == _challengeInstanceId) Populate();
}

void LeaderboardChallengeScreen::OnPlay() {
  ScreenManager* screens = ScreenManager::Instance();
  // A copy, because the member may be gone once the popups are closed. The system and the
  // challenge are taken into locals before the loop for the same reason, and the log call below
  // uses a fixed name in place of this.
  const std::string id = _challengeInstanceId;
  auto system = ChallengeSystem();
  SC::ChallengePtr challenge = Cached();
  // Closing the overlay closes this screen too: nothing of it is touched afterwards.
  if (screens)
    while (screens->CountPopup() >= 1) screens->PopScreen();
  if (challenge && system)
    system->AttemptChallenge(challenge);
  else
    Framework::Log::Error("LeaderboardChallengeScreen",
                          "[Challenges] Failed to get challenge for id '" + id + "' to populate leaderboardChallengeScreen");
}

void LeaderboardChallengeScreen::OnAddPlayers() {
  SC::ChallengePtr challenge = Cached();
  if (!challenge) {
    Framework::Log::Error(this, "[Challenges] Failed to get challenge for id '" + _challengeInstanceId +
                                    "', cannot show add players screen from leaderboard screen");
    return;
  }
  // The model shares the challenge object itself, in contrast to this screen, which looks it up by
  // id.
  auto model = std::make_shared<AddPlayersToExistingChallengeModel>(_gameId, challenge);
  PushScreen(ScreenType::ChallengeAddFriendsScreen,
             std::make_shared<SelectChallengeParticipantsScreen::ChallengeParticipantsParam>(std::move(model)));
}

void LeaderboardChallengeScreen::OnClaimReward() {
  SC::ChallengePtr challenge = Cached();
  auto system = ChallengeSystem();
  if (!challenge || !system) {
    Framework::Log::Error(this, "[Challenges] Failed to get challenge instance from id '" + _challengeInstanceId +
                                    "', unable to claim reward");
    return;
  }
  // Shown only after the checks, since OnChallengeRewardClaimed hides it and an early return makes
  // no claim to be answered.
  Show(loadingSpinner, true);
  system->ClaimRewardAsync(challenge);
}

// The result is not examined here: the buttons follow the challenge's state at the next one-second
// check.
void LeaderboardChallengeScreen::OnChallengeRewardClaimed(bool, const SC::ChallengePtr&) { Show(loadingSpinner, false); }

}  // namespace Quillarc::UI::Challenges
