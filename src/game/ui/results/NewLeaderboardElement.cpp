/*
 * Turns one LeaderboardEntry into the texts, colours and buttons of a row. Load wires the buttons,
 * the owner then assigns Entry, and Sync rewrites the visuals from it together with the current
 * game state, the party and the friend list. The button handlers read Entry at the moment of the
 * press, so they act on whatever entry the row holds then. The slides built in SetupSequences move
 * the container sideways, while its height is left to the leaderboard.
 */
#include "game/ui/results/NewLeaderboardElement.hpp"

#include <vector>

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/services/AnalyticsPlacementStrings.hpp"
#include "game/core/player/PlayerStatsHandler.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/framework/RichTextEscape.hpp"
#include "game/ui/hud/PlaceText.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV::UI {

using namespace Platform::Tweening;
using Term = LocalizationLookUp::Term;

namespace {

Managers::IFriendManager* Friends() {
  return GameManager::Get<Managers::IFriendManager>();
}

bool InResults() {
  const Managers::StateManager* states = GameManager::StateManager();
  return states && states->InLevelCompleteState();
}

// Existing listeners are cleared first, so loading a row twice does not make one press act twice.
void ReplaceClicks(Platform::UI::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick().Clear();
  button->onClick().Add(std::move(action));
}

}  // namespace

std::string NewLeaderboardElement::GetPlacementString(std::int32_t place) {
  const Term term = place == 1   ? Term::Skvgame_Placement_TERMINATION_ST
                    : place == 2 ? Term::Skvgame_Placement_TERMINATION_ND
                    : place == 3 ? Term::Skvgame_Placement_TERMINATION_RD
                                 : Term::Skvgame_Placement_TERMINATION_TH;
  return std::to_string(place) + Localize(term);
}

std::string NewLeaderboardElement::GetRaceTimeString(float seconds) {
  return Utilities::ConvertFloatToMinSec(seconds) + Utilities::ConvertFloatToMilli(seconds);
}

void NewLeaderboardElement::Load() {
  UIElementAnimated::Load();
  // The handlers capture a reference that they test, so a press arriving after the row is gone
  // does nothing.
  const Platform::Ref<NewLeaderboardElement> self(this);
  ReplaceClicks(_spectateButton.Get(), [self] {
    if (self) self->SpectatePressed();
  });
  ReplaceClicks(_detailsButton.Get(), [self] {
    if (self) self->DetailsPressed();
  });
  ReplaceClicks(_addButton.Get(), [self] {
    if (self) self->AddFriendPressed();
  });
}

// Builds the slides from the container's position at the time of the call, which therefore has to
// be its resting place. Without a container no slide is added.
void NewLeaderboardElement::SetupSequences() {
  UIElementAnimated::SetupSequences();
  Platform::UI::RectTransform* row = _container.Get();
  if (!row) return;
  const Platform::UI::RectTransform* parent = row->parentRect();
  const float width = parent ? parent->rect().width : row->rect().width;
  const Platform::Vector2 resting = row->anchoredPosition();
  // Left of the resting place by the parent's width and 80 more: resting at 0 in a parent 600 wide
  // gives -680.
  const float outside = resting.x - (width + 80.0f);
  const Platform::Ref<Platform::UI::RectTransform> ref(row);
  // The jump comes first so that the slide, which reads its start from the current x, begins
  // outside. The y is read afresh at every step because LeaderboardUI::Update moves the same
  // rectangle vertically; a stored y would undo that.
  showSequence.AppendCallback([ref, outside] {
    if (ref) ref->SetAnchoredPosition({outside, ref->anchoredPosition().y});
  });
  showSequence.Append(Tween::To([ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
                                [ref](float x) {
                                  if (ref) ref->SetAnchoredPosition({x, ref->anchoredPosition().y});
                                },
                                resting.x, 0.75f)
                          .SetEase(Ease::OutCubic));
  // There is no jump here, so a row hidden halfway through its entrance leaves from where it
  // stands.
  hideSequence.Append(Tween::To([ref] { return ref ? ref->anchoredPosition().x : 0.0f; },
                                [ref](float x) {
                                  if (ref) ref->SetAnchoredPosition({x, ref->anchoredPosition().y});
                                },
                                outside, 0.75f)
                          .SetEase(Ease::OutCubic));
}

void NewLeaderboardElement::Sync() {
  UIElementAnimated::Sync();
  // A row without an entry keeps whatever it showed before.
  if (!Entry) return;
  const LeaderboardEntry& entry = *Entry;
  const NetworkedShip* ship = entry.ShipReference.Get();
  const IPartySystem* party = GameManager::GetPartySystem();
  const Managers::IFriendManager* friends = Friends();
  const bool results = InResults();

  if (_partyIndicatorImage) _partyIndicatorImage->SetEnabled(party && party->IsPartyLeader(entry.TessarineID));
  if (_spectateButton) _spectateButton->SetEnabled(entry.CanSpectate);
  if (_spectateResponsive) _spectateResponsive->SetEnabled(entry.CanSpectate);
  if (_detailsButton) _detailsButton->gameObject().SetActive(!results);

  // The null test matters: without it, a racer with no ship would count as local whenever there is
  // no player racer either.
  const bool local = ship && ship == RaceView::PlayerRacer();
  if (Platform::UI::Button* add = _addButton.Get()) {
    // Offered on the results screen of a networked race, for other racers who are not yet friends.
    // With no friend manager nobody counts as a friend, so the button can still appear.
    const bool shown = results && !local && !(friends && friends->IsFriend(entry.TessarineID)) && RaceView::IsNetworked();
    add->gameObject().SetActive(shown);
    if (shown)
      add->SetInteractable(!(friends && (friends->HasOutgoingFriendRequest(entry.TessarineID) ||
                                         friends->HasBotFriendRequest(entry.Name))));
  }

  const bool partyMember = party && party->IsPartyMember(entry.TessarineID);
  // The local player's colour wins over the party's, so a player in a party still sees their own
  // row marked as theirs.
  const Platform::Color background = local ? _playerColor : partyMember ? _partyColor : _defaultColor;
  if (_backgroundImage) _backgroundImage->SetColor(background);
  if (_backgroundFade) _backgroundFade->SetColor(background);

  // During the race the spectated racer stands out; in the results the local player does as well.
  const bool highlighted = entry.IsSpectated || (local && results);
  const Platform::Color text = highlighted ? _highlightTextColor : _defaultTextColor;
  if (_name) _name->SetColor(text);
  if (_time) _time->SetColor(text);
  if (_playerIconBackground) {
    const auto& sprite = highlighted ? _highlightedPlayerIconBackground : _normalPlayerIconBackground;
    if (_playerIconBackground->sprite() != sprite) _playerIconBackground->SetSprite(sprite);
  }
  if (_backgroundUnderline) _backgroundUnderline->SetColor(highlighted ? _highlightUnderlineColor : _defaultUnderlineColor);

  // Escaping makes markup typed into a player name show as plain characters instead of styling the
  // row.
  if (_name) _name->SetText(EscapeRichText(entry.Name));
  if (_icon) {
    const Quillarc::QuillarcSdk* services = Quillarc::QuillarcSdk::Instance();
    std::shared_ptr<Platform::Sprite> avatar = services ? services->GetAvatarSprite(entry.AvatarId) : nullptr;
    // The sprite is set only when it differs from the current one. Without the services the avatar
    // is null, which clears the icon.
    if (_icon->sprite() != avatar) _icon->SetSprite(std::move(avatar));
  }

  // Both texts stay empty until the racer has started. A racer running second then shows the place
  // with no time, a finisher shows both, and a retired one shows "-" and "DNF".
  std::string place, time;
  if (entry.StartedRace) {
    if (entry.DNF) {
      place = "-";
      time = "DNF";
    } else {
      place = GetPlacementString(entry.RacePlacement());
      if (entry.FinishedRace) time = GetRaceTimeString(entry.RaceTime);
    }
  }
  if (_placement) {
    _placement->SetText(place);
    if (!entry.DNF) {
      // White is restored first so that the place colours are applied to the same base whatever
      // place the row showed before.
      _placement->SetColor(Platform::Color::white);
      ApplyPlaceColours(*_placement, entry.RacePlacement());
    }
  }
  if (_time) _time->SetText(time);
}

void NewLeaderboardElement::Free() {
  // Undoes the wiring done in Load; the row takes presses again only after another Load.
  for (Platform::UI::Button* button : {_spectateButton.Get(), _detailsButton.Get(), _addButton.Get()})
    if (button) button->onClick().Clear();
  UIElementAnimated::Free();
}

void NewLeaderboardElement::SpectatePressed() {
  NetworkedShip* ship = Entry ? Entry->ShipReference.Get() : nullptr;
  // Does nothing when the racer's ship is gone or the leaderboard has not yet handed its callback
  // to the row.
  if (ship && ActionSpectatePressed) ActionSpectatePressed(ship);
}

void NewLeaderboardElement::DetailsPressed() {
  if (!Entry) return;
  auto* ui = GameManager::Get<Managers::UIManager>();
  if (!ui) return;
  const LeaderboardEntry& entry = *Entry;
  const NetworkedShip* ship = entry.ShipReference.Get();
  const IPartySystem* party = GameManager::GetPartySystem();
  const Managers::IFriendManager* friends = Friends();
  PlayerInfoPopupData data;
  data.AvatarId = entry.AvatarId;
  data.IsBot = entry.IsBot;
  data.CanonicalId = entry.TessarineID;
  data.DisplayName = entry.Name;
  data.IsLocalPlayer = ship && ship == RaceView::PlayerRacer();
  data.IsFriend = friends && friends->IsFriend(entry.TessarineID);
  data.IsPartyMember = party && party->IsPartyMember(entry.TessarineID);
  // The statistics come from the ship itself, so for a racer without one the popup data keeps its
  // default Stats.
  if (ship)
    data.Stats = Managers::PlayerStatsHandler::PublicStats::ConvertFromIntArray(
        std::vector<std::int32_t>(ship->Stats.begin(), ship->Stats.end()));
  ui->ConfigureAndShowPlayerInfo(data);
}

void NewLeaderboardElement::AddFriendPressed() {
  if (!Entry) return;
  if (Managers::IFriendManager* friends = Friends())
    friends->SendFriendRequest(Entry->TessarineID, Entry->Name, Managers::AnalyticsPlacementStrings::LEADERBOARD, Entry->IsBot);
  // Disabled at once, without waiting for an answer, so a second press cannot send the request
  // again. The next Sync that shows the button sets it anew from the friend manager's pending
  // requests.
  if (_addButton) _addButton->SetInteractable(false);
}

}  // namespace SKV::UI
