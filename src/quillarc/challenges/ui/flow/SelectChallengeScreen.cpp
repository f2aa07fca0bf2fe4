/*
 * Lists the challenge definitions, sums up which friends have the game, and starts the creation
 * flow when a definition is picked. Begin stores the game id and fills both parts from what is
 * loaded so far. Definitions that come later arrive through OnChallengeDefinitionsUpdated, while
 * friend data is polled for in Update. A pick is passed on through the shared flow state, so the
 * next screen is pushed without a parameter.
 */
#include "quillarc/challenges/ui/flow/SelectChallengeScreen.hpp"

#include <algorithm>

#include "platform/engine/core/Console.hpp"
#include "quillarc/challenges/ui/flow/ChallengeGameHeader.hpp"
#include "quillarc/challenges/ui/flow/CreateChallengeFlowState.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::UI::Challenges {

void SelectChallengeScreen::Start() {
  if (Platform::UI::Button* close = closeButton.Get()) close->onClick().Add([this] { PopScreen(); });
  if (Platform::UI::Button* invite = inviteFriendButton.Get())
    invite->onClick().Add([this] {
      if (auto system = ChallengeSystem()) system->ShowFriendInvite();
    });
}

void SelectChallengeScreen::OnEnable() {
  BaseChallengeSystemUIScreen::OnEnable();
  StartCoroutine(ScrollToStartAtEndOfFrame());
  auto system = ChallengeSystem();
  const bool ready = system && system->IsInitialisedForUser();
  // The spinner and the list are shown in turn, never together. If the system is not ready yet,
  // OnChallengeDefinitionsUpdated makes the swap later.
  Show(loadingSpinner, !ready);
  Show(challengesContainer, ready);
}

Platform::Routine SelectChallengeScreen::ScrollToStartAtEndOfFrame() {
  co_await Platform::WaitForEndOfFrame{};
  if (Platform::UI::ScrollRect* scroll = challengesScrollRect.Get()) {
    if (scroll->horizontal()) scroll->SetHorizontalNormalizedPosition(0.0f);
    if (scroll->vertical()) scroll->SetVerticalNormalizedPosition(1.0f);
  }
}

void SelectChallengeScreen::Begin(ScreenType, const Param& data) {
  // Opening without data leaves the game and rows from the previous Begin in place.
  if (!data) return;
  const auto* param = dynamic_cast<const SelectChallengeParam*>(data.get());
  if (!param) {
    Platform::Console::LogError("SelectChallengeScreen passed wrong type");
    return;
  }
  // The id has to be stored first, since the header lookup and the friend filter below both read
  // it.
  _gameId = param->GameId;
  DestroyChildren(challengesContainer.Get());
  if (WidgetAvatarList* avatars = friendsAvatars.Get()) avatars->Clear(true);
  auto system = ChallengeSystem();
  if (const SC::ChallengesGameConfig* config = system ? system->GetGameConfig(_gameId) : nullptr)
    ShowGameHeader(*config, gameTitleText.Get(), gameIcon.Get());
  PopulateDefinitions();
  PopulateFriends();
}

void SelectChallengeScreen::PopulateDefinitions() {
  Platform::Transform* container = challengesContainer.Get();
  auto system = ChallengeSystem();
  if (!container || !system) return;
  // Rows are added to whatever the container holds, so both callers clear it beforehand.
  for (const SC::DefinitionPtr& definition : system->GetChallengeDefinitions()) {
    if (!definition) continue;
    Platform::GameObject* object = Platform::Object::Instantiate(entryTemplate, container);
    if (auto* entry = object ? object->GetComponent<WidgetChallengeListEntry>() : nullptr)
      entry->Setup(definition->Id(), [this](const std::string& id) { OnChallengeSelected(id); });
  }
}

// The result flag is ignored: the rows are rebuilt from what the system holds now, and the spinner
// goes away after a failed update too.
void SelectChallengeScreen::OnChallengeDefinitionsUpdated(bool) {
  DestroyChildren(challengesContainer.Get());
  PopulateDefinitions();
  if (Platform::GameObject* spinner = loadingSpinner.Get(); spinner && spinner->activeSelf()) spinner->SetActive(false);
  if (Platform::Transform* container = challengesContainer.Get(); container && !container->gameObject().activeSelf())
    container->gameObject().SetActive(true);
}

void SelectChallengeScreen::PopulateFriends() {
  auto system = FriendsSnapshot();
  // The dots stand in until Update sees the fetched data and calls this again.
  if (!system || !system->IsUsersDataFetched()) {
    if (Platform::UI::Text* text = friendsPlayText.Get()) text->SetText("...");
    return;
  }
  std::vector<std::string> avatarIds;
  for (const std::string& id : system->GetFriendBackendUserIds().value_or(std::vector<std::string>{})) {
    const auto* profile = system->GetUserProfileByBackendId(id);
    if (!profile) {
      Framework::Log::Warn(this, "PopulateFriends: Failed to find profile for user id {0}", id);
      continue;
    }
    // Once per friend, however many records of the game the friend's profile holds.
    const auto& games = profile->InstalledGames();
    if (std::any_of(games.begin(), games.end(), [&](const auto& game) { return game.GameId == _gameId; }))
      avatarIds.push_back(profile->AvatarId());
  }
  if (WidgetAvatarList* avatars = friendsAvatars.Get()) avatars->PopulateFromAvatarIds(avatarIds);
  if (Platform::LocalizationParamsManager* parameters = friendsPlayTextLocParams.Get())
    parameters->SetParameterValue(kNumFriends, std::to_string(avatarIds.size()));
  // Zero, one and several friends each have their own term. With 3 matching friends the parameter
  // becomes "3" and the last term is chosen; the parameter is set before the term.
  if (Platform::Localize* text = friendsPlayTextLoc.Get())
    text->SetTerm(avatarIds.empty()       ? "challenge_system/TXT_ZERO_FRIENDS_PLAY"
                  : avatarIds.size() == 1 ? "challenge_system/TXT_ONE_FRIEND_PLAYS"
                                          : "challenge_system/TXT_MULTIPLE_FRIENDS_PLAY");
}

void SelectChallengeScreen::Update() {
  if (m_back.Pressed(*this)) PopScreen();
  auto system = FriendsSnapshot();
  // Runs one time per screen object, so later changes in the friend data show up only when Begin
  // fills the summary again.
  if (!_hasFriendData && system && system->IsUsersDataFetched()) {
    _hasFriendData = true;
    PopulateFriends();
  }
  auto challenges = ChallengeSystem();
  // Evaluated on every update, so the button follows the invite callback being set or removed
  // while the screen is open.
  Show(inviteFriendButton, challenges && challenges->HasShowInviteFriendCallback());
}

void SelectChallengeScreen::OnChallengeSelected(const std::string& challengeDefinitionId) {
  CreateChallengeFlowState& flow = CreateChallengeFlowState::Instance();
  flow.SetGameId(_gameId);
  flow.SetChallengeDefinitionId(challengeDefinitionId);
  // The reset drops the participants and options of an earlier, abandoned flow. It must come
  // before the push, or the next screen could start from those old values.
  flow.SetDefaultOptions();
  PushScreen(ScreenType::ChallengeStartScreen, nullptr);
}

std::vector<WidgetChallengeListEntry*> SelectChallengeScreen::Entries() const {
  return ChildrenWith<WidgetChallengeListEntry>(challengesContainer.Get());
}

}  // namespace Quillarc::UI::Challenges
