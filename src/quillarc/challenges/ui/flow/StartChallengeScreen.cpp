/*
 * Drives the screen on which a player sets up a challenge and creates it. The choices live in the
 * shared CreateChallengeFlowState, not in the widgets: handlers write to it, and the Populate
 * methods read it back into the widgets. OnEnable redraws everything from that state and then
 * follows its participant changes until OnDisable. OnStart sends the request to the challenge
 * system, and the answer arrives in OnChallengeCreated, which either empties the popups and begins
 * an attempt or shows an error.
 */
#include "quillarc/challenges/ui/flow/StartChallengeScreen.hpp"

#include "platform/engine/localization/LocalizedString.hpp"
#include "quillarc/challenges/ui/flow/ChallengeErrorPopup.hpp"
#include "quillarc/challenges/ui/flow/ChallengeParticipantsScreenModel.hpp"
#include "quillarc/challenges/ui/flow/CreateChallengeFlowState.hpp"
#include "quillarc/challenges/ui/flow/SelectChallengeParticipantsScreen.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc::UI::Challenges {

// Nothing in this class removes these handlers, so they are added here and not in OnEnable, where
// a second run would make one click act twice.
void StartChallengeScreen::Start() {
  if (Platform::UI::Button* back = backButton.Get()) back->onClick().Add([this] { PopScreen(); });
  if (Platform::UI::Button* start = startButton.Get()) start->onClick().Add([this] { OnStart(); });
  // This button is active only while the participant count is invalid. A press then fires the
  // animator trigger that points at the add button, and starts nothing.
  if (Platform::UI::Button* disabled = startDisabledButton.Get())
    disabled->onClick().Add([this] {
      if (Platform::Animator* hint = addPlayersButtonAnimator.Get()) hint->SetTrigger(kAddPlayersHint);
    });
  if (Platform::UI::Button* add = addParticipants.Get()) add->onClick().Add([this] { OnAddParticipants(); });
  if (WidgetFlyoutDismissButton* catcher = dismissFlyouts.Get()) catcher->OnFlyoutDismissed.Add([this] { CloseFlyouts(); });
  if (ChallengeOptionFlyout* tries = numTriesFlyout.Get()) tries->SelectionChanged.Add([this](int i) { OnAttemptsChanged(i); });
  if (ChallengeOptionFlyout* duration = durationFlyout.Get())
    duration->SelectionChanged.Add([this](int i) { OnDurationChanged(i); });
}

void StartChallengeScreen::OnEnable() {
  BaseChallengeSystemUIScreen::OnEnable();
  CreateChallengeFlowState& flow = CreateChallengeFlowState::Instance();
  // Dropping the old handle first keeps one subscription even if OnEnable runs twice without
  // OnDisable between. The first time round the handle is still the default one.
  flow.OnParticipantsChanged.Remove(m_participantsChanged);
  m_participantsChanged = flow.OnParticipantsChanged.Add([this] { PopulateParticipants(); });
  if (Platform::UI::ToggleGroup* group = detailsFlyoutToggleGroup.Get()) group->SetAllTogglesOff(false);
  PopulateParticipants();
  PopulateDetails();
  PopulateOptions();
  // The enum value doubles as the row index of the flyout. The silent select restores the toggle
  // without going back through OnAttemptsChanged, which would write the state again and close the
  // flyouts.
  if (ChallengeOptionFlyout* tries = numTriesFlyout.Get()) tries->SelectIndexWithoutNotification(static_cast<int>(flow.Attempts()));
  if (ChallengeOptionFlyout* duration = durationFlyout.Get())
    duration->SelectIndexWithoutNotification(static_cast<int>(flow.Duration()));
}

void StartChallengeScreen::OnDisable() {
  BaseChallengeSystemUIScreen::OnDisable();
  CreateChallengeFlowState::Instance().OnParticipantsChanged.Remove(m_participantsChanged);
  m_participantsChanged = {};
}

// Runs on enable and on each participant change. Until the system exists and has its user data it
// returns without touching the avatars, the counts or the start button.
void StartChallengeScreen::PopulateParticipants() {
  auto system = FriendsSnapshot();
  if (!system || !system->IsUsersDataFetched()) return;
  CreateChallengeFlowState& flow = CreateChallengeFlowState::Instance();
  std::vector<std::string> avatarIds;
  // An id with no profile is logged and skipped, so the row can be shorter than the list: three
  // ids with one unknown give two avatars. The number shown below comes from the flow state and
  // not from this vector.
  for (const std::string& id : flow.Participants()) {
    if (const auto* profile = system->GetUserProfileByBackendId(id))
      avatarIds.push_back(profile->AvatarId());
    else
      Framework::Log::Warn(this, "PopulateParticipants: User profile not found for id {0}", id);
  }
  if (WidgetAvatarList* avatars = participantAvatars.Get()) avatars->PopulateFromAvatarIds(avatarIds);
  if (Platform::LocalizationParamsManager* parameters = playerSelectedCountLocParams.Get()) {
    parameters->SetParameterValue(kNumPlayers, std::to_string(flow.ParticipantCount()));
    // Without a chosen definition the maximum is shown as 0.
    parameters->SetParameterValue(kMaxPlayers,
                                  std::to_string(flow.ChallengeDefinition() ? flow.ChallengeDefinition()->MaxPlayers() : 0));
  }
  // One flag drives both buttons, so the hint button appears exactly when the start button stops
  // taking presses.
  const bool valid = flow.IsParticipantCountValid();
  if (Platform::UI::Button* start = startButton.Get()) start->SetInteractable(valid);
  Show(startDisabledButton, !valid);
}

void StartChallengeScreen::PopulateDetails() {
  const SC::DefinitionPtr& definition = CreateChallengeFlowState::Instance().ChallengeDefinition();
  if (!definition) return;
  if (WebImage* image = titleImage.Get()) image->SetURL(definition->TitleImageUrl());
  if (Platform::UI::Text* text = challengeDescription.Get()) text->SetText(definition->Description());
  if (Platform::LocalizationParamsManager* parameters = playerRequiredCountLocParams.Get()) {
    parameters->SetParameterValue(kMinPlayers, std::to_string(definition->MinPlayers()));
    parameters->SetParameterValue(kMaxPlayers, std::to_string(definition->MaxPlayers()));
  }
}

void StartChallengeScreen::PopulateOptions() {
  CreateChallengeFlowState& flow = CreateChallengeFlowState::Instance();
  if (Platform::Localize* attempts = selectedNumAttempts.Get()) attempts->SetTerm(flow.AttemptsTerm());
  if (Platform::Localize* duration = selectedDuration.Get()) duration->SetTerm(flow.DurationTerm());
}

// A flyout whose toggles are all off (the chosen one tapped again) reports -1: that is no
// option, and the one chosen stays, its toggle on again. Stored, it showed "Error" and made
// an unlimited challenge.
void StartChallengeScreen::OnAttemptsChanged(int index) {
  CreateChallengeFlowState& flow = CreateChallengeFlowState::Instance();
  // The index is cast first and tested afterwards, so the enum's declared values decide which rows
  // count as options. A new row needs an enum value equal to its index.
  if (const auto chosen = static_cast<AllowedAttempts>(index); Platform::EnumIsDefined(chosen))
    flow.SetAttempts(chosen);
  else if (ChallengeOptionFlyout* tries = numTriesFlyout.Get())
    tries->SelectIndexWithoutNotification(static_cast<int>(flow.Attempts()));
  // Runs for a refused index too; the label is read from the state, so it then shows the option
  // that was kept.
  PopulateOptions();
  CloseFlyouts();
}

void StartChallengeScreen::OnDurationChanged(int index) {
  CreateChallengeFlowState& flow = CreateChallengeFlowState::Instance();
  // Same rule as for the attempts: only a declared value reaches the state, and for any other
  // index the flyout is set back to the stored duration.
  if (const auto chosen = static_cast<AllowedDuration>(index); Platform::EnumIsDefined(chosen))
    flow.SetDuration(chosen);
  else if (ChallengeOptionFlyout* duration = durationFlyout.Get())
    duration->SelectIndexWithoutNotification(static_cast<int>(flow.Duration()));
  PopulateOptions();
  CloseFlyouts();
}

void StartChallengeScreen::CloseFlyouts() {
  if (Platform::UI::ToggleGroup* group = detailsFlyoutToggleGroup.Get()) group->SetAllTogglesOff(false);
  // Hides the dismiss catcher at once, without waiting for the next Update to notice that the
  // toggles are off.
  Show(dismissFlyouts, false);
}

bool StartChallengeScreen::AnyFlyoutOpen() const {
  const Platform::UI::ToggleGroup* group = detailsFlyoutToggleGroup.Get();
  return group && group->AnyTogglesOn();
}

void StartChallengeScreen::Update() {
  // The back key undoes one layer per press: with a flyout open the first press closes it, and the
  // next one leaves the screen. The return keeps the rest of the frame from running after
  // PopScreen.
  if (m_back.Pressed(*this)) {
    if (AnyFlyoutOpen())
      CloseFlyouts();
    else
      PopScreen();
    return;
  }
  // Set again each frame from the toggles themselves, so the catcher follows a flyout however it
  // was opened or closed.
  Show(dismissFlyouts, AnyFlyoutOpen());
}

void StartChallengeScreen::OnStart() {
  CreateChallengeFlowState& flow = CreateChallengeFlowState::Instance();
  auto system = ChallengeSystem();
  // The count is tested here as well as on the button, because this method is public. It must come
  // before the loading indicator is shown: an early return sends no request, so no answer would
  // come to hide it.
  if (!flow.IsParticipantCountValid() || !system) return;
  const SC::DefinitionPtr& definition = flow.ChallengeDefinition();
  ShowLoadingIndicator(true);
  // The creator is among the invitees.
  const std::vector<std::string> invitees(flow.Participants().begin(), flow.Participants().end());
  system->CreateChallengeAsync(definition, AllowedAttemptsExtensions::ToInt(flow.Attempts()), definition->MaxPlayers(),
                               AllowedDurationExtensions::ToInt(flow.Duration()), invitees);
}

void StartChallengeScreen::OnChallengeCreated(bool success, const SC::DefinitionPtr&, const SC::ChallengePtr& challenge) {
  // Comes first so that the indicator goes away on success, on failure and when there is no screen
  // manager.
  ShowLoadingIndicator(false);
  ScreenManager* screens = ScreenManager::Instance();
  if (!screens) return;
  if (success) {
    while (screens->CountPopup() > 0) screens->PopScreen();
    if (auto system = ChallengeSystem(); system && challenge) system->AttemptChallenge(challenge);
    return;
  }
  ShowErrorPopup(Platform::LocalizedString("challenge_system/TXT_ERROR_GENERIC").ToString());
}

void StartChallengeScreen::OnAddParticipants() {
  CreateChallengeFlowState& flow = CreateChallengeFlowState::Instance();
  // The definition is dereferenced for the model below, so a missing one must end the call here.
  if (!flow.ChallengeDefinition()) return;
  auto model = std::make_shared<CreateChallengeFlowModel>(flow.GameId(), *flow.ChallengeDefinition());
  // The model is moved into the parameter, so this screen keeps no hold on it after the push.
  PushScreen(ScreenType::ChallengeAddFriendsScreen,
             std::make_shared<SelectChallengeParticipantsScreen::ChallengeParticipantsParam>(std::move(model)));
}

}  // namespace Quillarc::UI::Challenges
