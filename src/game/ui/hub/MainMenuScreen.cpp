/*
 * Drives the hub menu: Load looks up the managers, registers the screen as listener for friends,
 * party and inbox, and wires the buttons; Free takes those registrations back. Manager events
 * refresh just the part of the screen they touch, while Show refreshes all of it through Sync.
 * Race presses go first to the party and only then to the network manager. The slide-in and the
 * onboarding hand share _slidingIn, which holds the hand back until the buttons are at rest.
 * Managers and controls are optional, and each use tests for null.
 */
#include "game/ui/hub/MainMenuScreen.hpp"

#include <string>
#include <utility>

#include "game/core/managers/IFirstTimeFlowPopup.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/services/AnalyticsManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/party/FriendManager.hpp"
#include "game/party/MessageManager.hpp"
#include "game/party/PartyManager.hpp"
#include "game/ui/hub/CreatePrivateMatchPopup.hpp"
#include "game/ui/hub/Toolbar.hpp"
#include "game/core/managers/ILocalizationManager.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/popups/PlayerInfoPopupData.hpp"
#include "game/ui/results/SeasonPassToastUI.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV::UI {

using Managers::UIPopups;
using Term = LocalizationLookUp::Term;
namespace Tweening = Platform::Tweening;

namespace {

constexpr float kSlide = 0.3f;
constexpr float kOffscreen = 3000.0f;

// Tweens the x of the anchored position to an absolute target. The setter reads y afresh at each
// step, so a vertical move made during the slide is kept. Both lambdas hold a Ref and test it, so
// a rect that goes away in mid-slide is skipped.
Tweening::Tweener<float> AnchoredX(Platform::UI::RectTransform& rect, float to, float duration) {
  const Platform::Ref<Platform::UI::RectTransform> ref(&rect);
  return Tweening::Tween::To([ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
                             [ref](float x) {
                               if (ref) ref->SetAnchoredPosition({x, ref->anchoredPosition().y});
                             },
                             to, duration);
}

void ForceHideSeasonPassToast() {
  Platform::Event<>& forceHide = SeasonPassToastUI::ForceHideXpToast();
  if (!forceHide.Empty()) forceHide.Invoke();
}

}  // namespace

void MainMenuScreen::Load() {
  _canvas = gameObject().GetComponent<Platform::UI::Canvas>();
  _rect = &rectTransform();
  _uiManager = GameManager::Get<Managers::UIManager>();
  // The hub reaches its menu through the interface while the menu is loaded.
  if (_uiManager) _uiManager->SetMainMenuScreen(this);
  _partySystem = GameManager::GetPartySystem();
  _profileManager = GameManager::Get<Managers::ProfileManager>();
  _localizationManager = GameManager::Get<Managers::ILocalizationManager>();
  _transitionManager = GameManager::Get<Managers::ITransitionManager>();
  _messageManager = GameManager::Get<Managers::MessageManager>();
  _friendManager = GameManager::Get<Managers::FriendManager>();
  _stateManager = GameManager::StateManager();
  _networkManager = GameManager::Get<Managers::NetworkManager>();
  _onboardingManager = GameManager::Get<Managers::OnboardingManager>();
  // Each listener added here is removed in Free; one left behind would keep calling a screen that
  // has been freed.
  if (_friendManager) _friendManager->AddListener(this);
  if (_partySystem) _partySystem->AddListener(this);
  if (_messageManager) _messageManager->AddListener(this);
  // Anchors from (0, 0) to (1, 1) with zero size and offset stretch the screen over its whole
  // parent; scale and local position are then reset, so values left from instantiation do not
  // shift it.
  _rect->SetAnchorsSizeAndPosition({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  _rect->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  _rect->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
  if (Platform::UI::Button* button = _btnRace.Get()) button->onClick().Add([this] { RacePressed(false); });
  if (Platform::UI::Button* button = _btnGarage.Get()) button->onClick().Add([this] { GaragePressed(); });
  if (Platform::UI::Button* button = _btnPrivate.Get()) button->onClick().Add([this] { PrivatePressed(); });
  if (Platform::UI::Button* button = _btnProfile.Get()) button->onClick().Add([this] { ProfilePressed(); });
  if (Platform::UI::Button* button = _btnFriends.Get()) button->onClick().Add([this] { TeamPressed(); });
  if (Toolbar* toolbar = _toolbar.Get()) toolbar->Load();
  UIElementAnimated::Load();
}

void MainMenuScreen::SetupSequences() {
  UIElementAnimated::SetupSequences();
  Platform::UI::RectTransform* left = _rectLft.Get();
  Platform::UI::RectTransform* right = _rectRht.Get();
  // With either half missing no slide is added at all, so the other half does not move alone.
  if (!left || !right) return;
  // Append and Join run both tweens side by side, so the halves arrive together after 0.3 seconds.
  // Hiding mirrors this, left to -3000 and right to 3000, and InBack draws each half slightly
  // inwards before it leaves.
  showSequence.Append(AnchoredX(*left, 0.0f, kSlide)).Join(AnchoredX(*right, 0.0f, kSlide));
  hideSequence.Append(AnchoredX(*left, -kOffscreen, kSlide).SetEase(Tweening::Ease::InBack))
      .Join(AnchoredX(*right, kOffscreen, kSlide).SetEase(Tweening::Ease::InBack));
}

void MainMenuScreen::Show(Completed completed) {
  if (Toolbar* toolbar = _toolbar.Get()) toolbar->Show();
  // The hand points where the race button comes to rest, not where its slide-in starts.
  _slidingIn = true;
  Sync();
  UIElementAnimated::Show([this, completed = std::move(completed)] {
    _slidingIn = false;
    // A hide cuts the slide-in short and ends it here: the hub is going, so no hand.
    if (IsVisible()) SyncHandNotice();
    // The caller's callback runs last, when the hand has already been dealt with.
    if (completed) completed();
  });
}

void MainMenuScreen::Hide(Completed completed) {
  if (Toolbar* toolbar = _toolbar.Get()) toolbar->Hide();
  // Takes back both things SyncHandNotice does, the hand and the raised race button, before the
  // slide-out begins.
  if (_uiManager) _uiManager->HideHandNotice();
  if (_uiManager)
    if (Platform::UI::Button* race = _btnRace.Get()) _uiManager->RemoveSortingPriority(race->gameObject());
  UIElementAnimated::Hide(std::move(completed));
}

void MainMenuScreen::Free() {
  if (_friendManager) _friendManager->RemoveListener(this);
  if (_partySystem) _partySystem->RemoveListener(this);
  if (_messageManager) _messageManager->RemoveListener(this);
  if (Toolbar* toolbar = _toolbar.Get()) toolbar->Free();
  LinkFTFToToolbar(false);
  // Another screen may have registered itself in the meantime; the check keeps this one from
  // clearing that entry.
  if (_uiManager && _uiManager->MainMenuScreen() == this) _uiManager->SetMainMenuScreen(nullptr);
  UIElementAnimated::Free();
}

// Refreshes every part that depends on a manager. It can be called repeatedly, as each part is
// worked out anew from current state.
void MainMenuScreen::Sync() {
  SyncRaceButton();
  SyncRequestsNotificationCrumb();
  SyncOnlineFriendsCounter();
  SyncHandNotice();
}

// False without a party system or while the player is in no party.
bool MainMenuScreen::LeaderInMatch() const {
  const std::optional<Party> party = _partySystem ? _partySystem->GetParty() : std::nullopt;
  return party && party->IsPartyLeaderInRoom();
}

// A party counts from two members on. Alone or in a party of one, the button reads race and the
// private button shows; with three members and the leader in a room, it reads join race and the
// private button is hidden.
void MainMenuScreen::SyncRaceButton() {
  const bool solo = !_partySystem || _partySystem->GetPartyMemberCount() < 2;
  const bool joinLeader = !solo && LeaderInMatch();
  if (Platform::UI::Button* privateRace = _btnPrivate.Get()) privateRace->gameObject().SetActive(!joinLeader);
  // Without a localization manager the label becomes empty.
  if (Platform::UI::Text* label = _txtRaceButton.Get())
    label->SetText(_localizationManager ? _localizationManager->GetLocalizedTerm(
                                              joinLeader ? Term::Skvgame_MainMenu_UI_BUTTON_JOINRACE
                                                         : Term::Skvgame_MainMenu_UI_BUTTON_RACE)
                                        : std::string());
}

// Adds two sources into one badge: two friend requests and one party invite show "3". Both events
// lead here, so the sum is always built from both lists and never adjusted by one. At zero the
// badge is switched off.
void MainMenuScreen::SyncRequestsNotificationCrumb() {
  std::size_t count = _friendManager ? _friendManager->IncomingFriendRequestData().size() : 0;
  if (_messageManager) count += _messageManager->GetInboxList(Managers::InboxCategory::ReceivedPartyInvite).size();
  if (Platform::UI::Text* text = _txtNotificationCount.Get()) text->SetText(std::to_string(count));
  if (Platform::GameObject* badge = _objNotifications.Get()) badge->SetActive(count > 0);
}

void MainMenuScreen::SyncOnlineFriendsCounter() {
  const std::size_t online = _friendManager ? _friendManager->OnlineFriends().size() : 0;
  // Count and icon share one tint, so a single friend online turns both to the online colour.
  const Platform::Color tint = online > 0 ? _colOnline : _colOffline;
  if (Platform::UI::Text* text = _txtOnlineFriendsCount.Get()) {
    text->SetText(std::to_string(online));
    text->SetColor(tint);
  }
  if (Platform::UI::Image* icon = _imgOnlineFriendsIcon.Get()) icon->SetColor(tint);
}

// Shows the hand only when the slide-in is over and the player is at the first online race. The
// visibility test also keeps a repeated Sync from raising the race button's sorting priority
// again. Nothing here removes the hand; that is left to Hide.
void MainMenuScreen::SyncHandNotice() {
  if (_slidingIn || !_onboardingManager || !_uiManager || _onboardingManager->GetOnboardingState() != Managers::OnboardingState::FirstOnlineRace ||
      _uiManager->IsHandNoticeVisible())
    return;
  Platform::UI::RectTransform* target = _handTargetRT.Get();
  // Tested before anything is shown, so the race button is not raised without a hand to go with
  // it.
  if (!target) return;
  _uiManager->ShowHandNotice(*target);
  if (Platform::UI::Button* race = _btnRace.Get())
    _uiManager->AddSortingPriority(race->gameObject(), Managers::SortingPriority::PlusOne);
}

// Without a transition manager presses are let through.
bool MainMenuScreen::Transitioning() const { return _transitionManager && _transitionManager->IsTransitioning(); }

// Starts a public race, or creates a private one when the flag is set. A press during a transition
// is dropped, which keeps a second tap from starting another race.
void MainMenuScreen::RacePressed(bool isPrivateRace) {
  if (Transitioning()) return;
  // In a party of two or more the party races together: the leader finds the match.
  auto* party = GameManager::Get<Managers::PartyManager>();
  // True means that the party has taken over the start, so the player's own network request must
  // not follow.
  if (party && party->TryStartPartyRace(isPrivateRace)) return;
  if (_networkManager) isPrivateRace ? _networkManager->CreatePrivateGame() : _networkManager->PlayPublicGame();
  ForceHideSeasonPassToast();
}

// The popup starts no race itself: its create press comes back to RacePressed(true) and its join
// press to JoinPrivateRacePressed, so both pass the transition check and the party's turn.
void MainMenuScreen::PrivatePressed() {
  auto* popup = _uiManager ? _uiManager->GetPopup<CreatePrivateMatchPopup>(UIPopups::CreatePrivateRace) : nullptr;
  if (!popup) return;
  popup->OnRacePressed.Add([this] { RacePressed(true); });
  popup->OnJoinPressed.Add([this] { JoinPrivateRacePressed(); });
  // Brings the popup's contents up to date before it becomes visible.
  popup->Sync();
  _uiManager->ShowPopup(UIPopups::CreatePrivateRace);
}

void MainMenuScreen::JoinPrivateRacePressed() {
  if (Transitioning()) return;
  // Sent after the transition check but before the party is asked, so a dropped press reports
  // nothing, while a start taken over by the party is still reported.
  if (auto* analytics = GameManager::Get<Managers::AnalyticsManager>())
    analytics->EmitTutorialStepCompleted(11, "PlayedSecondRace", 0, 0);
  auto* party = GameManager::Get<Managers::PartyManager>();
  if (party && party->TryStartPartyRace(true)) return;
  if (_networkManager) _networkManager->JoinPrivateGame();
  ForceHideSeasonPassToast();
}

void MainMenuScreen::GaragePressed() {
  if (_stateManager) _stateManager->TransitionState(EMenusState::Garage);
}

void MainMenuScreen::TeamPressed() {
  if (_uiManager) _uiManager->ShowPopup(UIPopups::Social);
}

// Opens the shared player-info popup on the player's own profile. The data is read at each press,
// so a changed name or avatar shows the next time; the flags are fixed because the player shown is
// always the local one.
void MainMenuScreen::ProfilePressed() {
  if (!_uiManager || !_profileManager) return;
  PlayerInfoPopupData data;
  data.AvatarId = _profileManager->AvatarId();
  data.CanonicalId = _profileManager->UserId();
  data.DisplayName = _profileManager->DisplayName();
  data.IsFriend = false;
  data.IsLocalPlayer = true;
  data.IsPartyMember = true;
  data.Stats = _profileManager->GetStats().Public;
  _uiManager->ConfigureAndShowPlayerInfo(data);
}

// Unlinking needs no toolbar: with `link` false the anchor is null whatever the toolbar's state,
// which lets Free call this after the toolbar has been freed.
void MainMenuScreen::LinkFTFToToolbar(bool link) {
  Managers::IFirstTimeFlowPopup* popup = _uiManager ? _uiManager->FirstTimeFlowPopup() : nullptr;
  if (!popup) return;
  const Toolbar* toolbar = _toolbar.Get();
  Platform::UI::RectTransform* anchor = link && toolbar ? toolbar->GetQLAnchor() : nullptr;
  // Unlinked rather than handed the canvas root: the popup hides what it is linked to while it
  // shows, and the root would take the whole interface with it.
  popup->LinkQlarcButton(anchor ? &anchor->gameObject() : nullptr);
}

void MainMenuScreen::ShowFTFFromToolbar(bool show) {
  Managers::IFirstTimeFlowPopup* popup = _uiManager ? _uiManager->FirstTimeFlowPopup() : nullptr;
  if (!popup) return;
  // Hiding returns before the toolbar is looked at, so it works without one.
  if (!show) {
    popup->Hide();
    return;
  }
  const Toolbar* toolbar = _toolbar.Get();
  Platform::UI::RectTransform* anchor = toolbar ? toolbar->GetQLAnchor() : nullptr;
  // Without a toolbar or anchor the popup is still shown, with a null parent passed to it.
  popup->Show(anchor ? &anchor->transform() : nullptr);
}

}  // namespace SKV::UI
