/*
 * Builds toggle rows from the friends snapshot and writes each toggle straight into the model's
 * selection, which drives the counter and the Continue button. Begin takes the model and builds
 * the first list; Update rebuilds it when friend data arrives or another sort is requested. A
 * rebuild reads the selection back from the model, so choices outlive the rows that made them.
 * Continue passes the selection to the model and blocks the buttons until an answer comes.
 */
#include "quillarc/challenges/ui/flow/SelectChallengeParticipantsScreen.hpp"

#include <algorithm>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/layout/LayoutRebuilder.hpp"
#include "quillarc/challenges/ui/flow/ChallengeErrorPopup.hpp"
#include "quillarc/challenges/ui/widgets/ChallengeUIParts.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::UI::Challenges {

namespace Presence = Framework::Services::UserPresence;

void SelectChallengeParticipantsScreen::Start() {
  if (Platform::UI::Button* back = backButton.Get())
    back->onClick().Add([] {
      if (ScreenManager* screens = ScreenManager::Instance()) screens->PopScreen();
    });
  if (Platform::UI::Button* next = continueButton.Get()) next->onClick().Add([this] { OnContinue(); });
  const std::pair<Platform::UI::Toggle*, SortMode> sorts[] = {
      {sortOnline.Get(), SortMode::Online}, {sortName.Get(), SortMode::Name}, {sortSelected.Get(), SortMode::Selected}};
  for (const auto& [toggle, mode] : sorts)
    if (toggle)
      toggle->onValueChanged().Add([this, mode = mode](bool on) {
        // A toggle reports being switched off as well as on; reacting only to on keeps the toggle
        // that loses its state from overriding the newly chosen sort.
        if (on) SetSortMode(mode);
      });
  if (Platform::UI::Toggle* name = sortName.Get()) name->SetIsOn(true);
}

void SelectChallengeParticipantsScreen::Begin(ScreenType, const Param& data) {
  const auto* param = dynamic_cast<const ChallengeParticipantsParam*>(data.get());
  if (!param) return;
  _model = param->Model;
  _gameId = _model ? _model->GameId() : std::string();
  if (_model) {
    if (Platform::UI::Text* text = eventDescriptionText.Get()) text->SetText(_model->ChallengeDescription());
    if (WebImage* image = challengeTitleImage.Get()) image->SetURL(_model->ChallengeTitleImageUrl());
  }
  // Dropping the token makes a late answer to an earlier submission fail its lock, so it cannot
  // close the screen now showing a new model. The model must already be set here, because SetBusy
  // checks the selection to decide on Continue.
  m_submission.reset();
  SetBusy(false);
  DestroyChildren(friendsContainer.Get());
  BuildList();
  RefreshCount();
  Validate();
  if (gameObject().activeInHierarchy()) StartCoroutine(ScrollToStartAtEndOfFrame());
}

Platform::Routine SelectChallengeParticipantsScreen::ScrollToStartAtEndOfFrame() {
  // The rows were created in this frame, so the position is set at its end rather than in the
  // middle of building the list.
  co_await Platform::WaitForEndOfFrame{};
  if (Platform::UI::ScrollRect* scroll = friendsScrollRect.Get()) {
    if (scroll->horizontal()) scroll->SetHorizontalNormalizedPosition(0.0f);
    if (scroll->vertical()) scroll->SetVerticalNormalizedPosition(0.0f);
  }
  if (Platform::Transform* row = sortRow.Get())
    if (auto* rect = row->gameObject().GetComponent<Platform::UI::RectTransform>())
      Platform::UI::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void SelectChallengeParticipantsScreen::Update() {
  auto system = FriendsSnapshot();
  // A list built before the friend data was fetched has no players, not even the signed-in one, so
  // the first update that sees the data builds it again. The flag is not cleared by Begin, which
  // builds its own list.
  if (!_friendDataWasReady && system && system->IsUsersDataFetched()) {
    DestroyChildren(friendsContainer.Get());
    BuildList();
    _friendDataWasReady = true;
  }
  // SetSortMode only records a request. Applying it here turns several requests between two
  // updates into one rebuild, and asking for the current mode costs nothing.
  if (m_requestedSort != _sortMode) {
    _sortMode = m_requestedSort;
    DestroyChildren(friendsContainer.Get());
    BuildList();
  }
}

std::vector<SelectChallengeParticipantsScreen::PlayerReference> SelectChallengeParticipantsScreen::AvailablePlayers() {
  std::vector<PlayerReference> players;
  auto system = FriendsSnapshot();
  if (!system || !system->IsUsersDataFetched()) return players;
  // The signed-in player is listed without the installed game test and may lack presence. A friend
  // needs a profile, a record of this game and presence, or is left out.
  if (const auto* self = system->GetCurrentUserProfile()) {
    const auto* presence = system->GetCurrentUserPresence();
    players.push_back({false, *self, presence ? std::optional(*presence) : std::nullopt});
  }
  for (const std::string& id : system->GetFriendBackendUserIds().value_or(std::vector<std::string>{})) {
    const auto* profile = system->GetUserProfileByBackendId(id);
    if (!profile) {
      Framework::Log::Warn(this, "GetAvailableFriends: failed to find user profile for friend id {0}", id);
      continue;
    }
    const auto& games = profile->InstalledGames();
    if (std::none_of(games.begin(), games.end(), [&](const auto& game) { return game.GameId == _gameId; })) continue;
    const auto* presence = system->GetUserPresenceByBackendId(id);
    if (!presence) {
      Framework::Log::Warn(this, "GetAvailableFriends: failed to find user presence for friend id {0}", id);
      continue;
    }
    players.push_back({false, *profile, *presence});
  }
  // Uses the model without a check; BuildList returns early when there is none, and any new caller
  // has to do the same.
  for (PlayerReference& player : players) player.IsLocked = !_model->CanDeselectParticipant(player.Profile.BackendId());
  return players;
}

void SelectChallengeParticipantsScreen::Sort(std::vector<PlayerReference>& players, SortMode mode,
                                             const ChallengeParticipantsScreenModel& model) {
  const auto byName = [](const PlayerReference& a, const PlayerReference& b) {
    return a.Profile.InternalDisplayName() < b.Profile.InternalDisplayName();
  };
  const auto online = [](const PlayerReference& p) { return p.Presence && p.Presence->Status == Presence::UserPresenceStatus::Online; };
  // Each mode compares its own criterion first and falls back to the name. In Online mode, Ann
  // offline, Bea online and Cy online come out as Bea, Cy, Ann. A missing presence counts as not
  // online, and players with equal names keep their incoming order.
  std::stable_sort(players.begin(), players.end(), [&](const PlayerReference& a, const PlayerReference& b) {
    if (mode == SortMode::Online && online(a) != online(b)) return online(a);
    if (mode == SortMode::Selected) {
      const bool aSelected = model.IsPlayerSelected(a.Profile.BackendId()), bSelected = model.IsPlayerSelected(b.Profile.BackendId());
      if (aSelected != bSelected) return aSelected;
    }
    return byName(a, b);
  });
}

// Only appends rows, so callers empty the container first; otherwise players would appear twice.
void SelectChallengeParticipantsScreen::BuildList() {
  Platform::Transform* container = friendsContainer.Get();
  if (!_model || !container) return;
  std::vector<PlayerReference> players = AvailablePlayers();
  Sort(players, _sortMode, *_model);
  const auto addRow = [&](const Platform::Template& row, const PlayerReference& player) {
    Platform::GameObject* object = Platform::Object::Instantiate(row, container);
    // The presence pointer handed to Setup refers to the local player list, which is gone once
    // BuildList returns.
    if (auto* entry = object ? object->GetComponent<WidgetSelectFriendListEntry>() : nullptr)
      entry->Setup(_model->IsPlayerSelected(player.Profile.BackendId()), player.IsLocked, player.Profile,
                   player.Presence ? &*player.Presence : nullptr,
                   [this](WidgetSelectFriendListEntry& row, bool on) { OnRowToggled(row, on); });
  };
  // Two passes over the same sorted list put the locked players above the separator and the others
  // below it, each group keeping the sort order. A locked player therefore stays on top in every
  // mode.
  for (const PlayerReference& player : players)
    if (player.IsLocked) addRow(lockedRowTemplate, player);
  auto system = ChallengeSystem();
  const bool invites = system && system->HasShowInviteFriendCallback();
  const bool anyUnlocked = std::any_of(players.begin(), players.end(), [](const PlayerReference& p) { return !p.IsLocked; });
  // The separator appears only when something will follow it, either an unlocked player or the
  // invite row.
  if (anyUnlocked || invites) Platform::Object::Instantiate(separatorRowTemplate, container);
  for (const PlayerReference& player : players)
    if (!player.IsLocked) addRow(selectableRowTemplate, player);
  if (invites)
    if (Platform::GameObject* row = Platform::Object::Instantiate(addFriendRowTemplate, container))
      if (auto* button = row->GetComponentInChildren<Platform::UI::Button>(true))
        button->onClick().Add([this] {
          // The system is looked up again on the click, so the row does not depend on the one
          // found while the list was built.
          if (auto challenges = ChallengeSystem()) challenges->ShowFriendInvite();
        });
}

std::vector<WidgetSelectFriendListEntry*> SelectChallengeParticipantsScreen::Rows() const {
  return ChildrenWith<WidgetSelectFriendListEntry>(friendsContainer.Get());
}

void SelectChallengeParticipantsScreen::OnRowToggled(WidgetSelectFriendListEntry& row, bool on) {
  if (!_model) return;
  // The selection is a set, so a repeated report of the same state changes nothing. The counter
  // and validity are refreshed afterwards because both read its size.
  if (on)
    _model->SelectedParticipants.insert(row.UserId());
  else
    _model->SelectedParticipants.erase(row.UserId());
  RefreshCount();
  Validate();
}

void SelectChallengeParticipantsScreen::RefreshCount() {
  Platform::LocalizationParamsManager* parameters = participantCountParams.Get();
  if (!parameters || !_model) return;
  parameters->SetParameterValue("NUM_PLAYERS", std::to_string(_model->SelectedParticipants.size()));
  parameters->SetParameterValue("MAX_PLAYERS", std::to_string(_model->MaxPlayers()));
}

bool SelectChallengeParticipantsScreen::IsSelectionValid() const {
  // Only the upper limit is tested: with a maximum of 4, an empty selection and 4 players pass,
  // and 5 fail. The signed 64-bit cast keeps a negative maximum from being converted to a huge
  // unsigned number.
  return _model && static_cast<std::int64_t>(_model->SelectedParticipants.size()) <= _model->MaxPlayers();
}

void SelectChallengeParticipantsScreen::Validate() {
  const bool valid = IsSelectionValid();
  // The trigger is set on each validation, so every further toggle while over the limit asks for
  // the pulse again.
  if (Platform::Animator* pulse = participantCountAnimator.Get()) pulse->SetTrigger(valid ? "Default" : "InvalidStatePulse");
  if (Platform::UI::Button* next = continueButton.Get()) next->SetInteractable(valid);
}

void SelectChallengeParticipantsScreen::SetBusy(bool busy) {
  Show(loadingSpinner, busy);
  if (Platform::UI::Button* back = backButton.Get()) back->SetInteractable(!busy);
  // Leaving the busy state checks the selection again, so Continue does not become clickable for
  // an invalid one.
  if (Platform::UI::Button* next = continueButton.Get()) next->SetInteractable(!busy && IsSelectionValid());
}

void SelectChallengeParticipantsScreen::OnContinue() {
  if (!IsSelectionValid()) {
    Platform::Console::LogError("selectChallengeParticipantsScreen continue button pressed when state was invalid");
    return;
  }
  // The busy state and the token come before SubmitChanges because the model may answer before
  // that call returns. Set afterwards, they would leave the buttons blocked after the answer had
  // already been handled.
  SetBusy(true);
  m_submission = std::make_shared<int>(0);
  std::weak_ptr<int> submission = m_submission;
  _model->SubmitChanges([this, submission](InviteParticipantsResult result) {
    // This screen holds the only lasting reference to the token, so the lock fails once the screen
    // is destroyed, Begin has run again or a newer submission has replaced it. The captured screen
    // pointer is used only after the lock succeeds.
    if (submission.lock()) OnSubmitted(result);
  });
}

void SelectChallengeParticipantsScreen::OnSubmitted(InviteParticipantsResult result) {
  // With the token gone, a second answer to the same submission is ignored.
  m_submission.reset();
  SetBusy(false);
  // Any other result leaves the picker open with its buttons released, so the player can try
  // again.
  if (result == InviteParticipantsResult::OK) {
    if (ScreenManager* screens = ScreenManager::Instance()) screens->PopScreen();
    return;
  }
  Platform::Console::LogError("Failed to invite players");
  ShowErrorPopup(InviteParticipantsResultExtensions::GetErrorMessage(result));
}

}  // namespace Quillarc::UI::Challenges
