/*
 * Fills and animates the waiting screen from the network, party, level and ship managers.
 * FindControlObjects sets the texts, art and private-session controls and starts the presentation
 * tweens; UpdateLeaderboards rebuilds the racers' records from scratch and hands them to the rows
 * by index. Update looks after the leader's controls alone, comparing against isSessionBoss, which
 * FindControlObjects may already have set. Managers and widgets are tested for null before use, so
 * a screen with pieces left unassigned still works with the rest.
 */
#include "game/ui/lobby/PregameLobbyScreen.hpp"

#include <algorithm>
#include <utility>

#include "game/core/services/AnalyticsPlacementStrings.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/core/managers/ITransitionManager.hpp"
#include "game/ui/framework/CountdownTimer.hpp"
#include "game/ui/framework/Localize.hpp"
#include "game/ui/framework/RichTextEscape.hpp"
#include "game/ui/framework/NamedSprites.hpp"
#include "game/ui/framework/UIElementLerp.hpp"
#include "game/ui/hud/MinimapConfig.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV::UI {

using namespace Platform::Tweening;

namespace {

Managers::INetworkManager* Network() {
  return GameManager::Get<Managers::INetworkManager>();
}

bool IsPrivateSession() {
  const Managers::INetworkManager* network = Network();
  return network && network->IsPrivateSession();
}

// Empty when there is no network manager or it has no sessions object.
std::string SessionCode() {
  const auto* network = GameManager::Get<Managers::NetworkManager>();
  const auto* sessions = network ? network->Sessions() : nullptr;
  return sessions ? sessions->ChosenSession() : std::string();
}

// A joined fade runs together with the step before it, an appended one waits for that step to end.
// A null group adds nothing, so later steps start sooner.
void Fade(Sequence& sequence, Platform::UI::CanvasGroup* group, float to, float duration, bool join) {
  if (!group) return;
  Tween fade = DOFade(*group, to, duration);
  join ? sequence.Join(fade) : sequence.Append(fade);
}

}  // namespace

void PregameLobbyScreen::Awake() {
  if (_toolbar) _toolbar->Load();
  ShowUI(true);
}

void PregameLobbyScreen::OnDestroy() {
  if (_toolbar) _toolbar->Free();
  m_presentationSequence.Kill();
}

void PregameLobbyScreen::Update() { PrivateGameUIUpdate(); }

void PregameLobbyScreen::ShowUI(bool visible) {
  for (const auto& piece : _uiElementLerps)
    if (UIElementLerp* lerp = piece.Get()) lerp->ShowUI = visible;
  if (_toolbar) visible ? _toolbar->Show() : _toolbar->Hide();
}

void PregameLobbyScreen::SetWaitText(const std::string& text) {
  if (countdownText) countdownText->SetText(text);
}

void PregameLobbyScreen::SetWaitTimer(int seconds) {
  if (CountdownTimer* timer = WaitCountdownTimer.Get()) timer->SetTime(seconds);
}

// The value of time picks the form of the presentation. With countdown set, the sliding pieces are
// told to hide and the start, wait and timer controls are left as they are.
void PregameLobbyScreen::FindControlObjects(float time, bool countdown) {
  if (auto* transition = GameManager::Get<Managers::ITransitionManager>())
    transition->ClearScreen(nullptr);
  SetWaitText("");
  const bool privateSession = IsPrivateSession();
  if (Platform::UI::Button* share = sessionCodeParent.Get()) {
    share->gameObject().SetActive(privateSession);
    if (privateSession) {
      // Clearing first leaves one handler however often this runs; otherwise one press would share
      // the code several times. The handler holds a Ref and tests it, so a press after the screen
      // is gone does nothing.
      share->onClick().Clear();
      share->onClick().Add([self = Platform::Ref<PregameLobbyScreen>(this)] {
        if (self) self->ShareSessionCode();
      });
      if (sessionCode) sessionCode->SetText(SessionCode());
    }
  }
  const auto* levels = GameManager::Get<Managers::LevelManager>();
  const LevelConfig* level = levels ? levels->CurrentLevel() : nullptr;
  const std::string hex = HexRGB(m_textHighlightColor);
  if (level) {
    if (trackNamePopup) trackNamePopup->SetText(level->DisplayName);
    // With the term Track and a level named Alpha the label reads Track: Alpha, and only the term
    // and its colon take the highlight colour.
    if (trackNameUI) trackNameUI->SetText("<color=#" + hex + Format(">{0}: </color>", trackTerm.ToString()) + level->DisplayName);
    // The popup and the minimap share one sprite; if the level has no config or no sprite, both
    // keep what they had.
    if (const auto minimapConfig = MinimapConfig::Of(*level))
      if (auto art = MinimapConfig::SpriteOf(minimapConfig->InitialSprite)) {
        if (mapArtPopup) mapArtPopup->SetSprite(art);
        if (minimap) minimap->SetSprite(art);
      }
  }
  if (lapCountText) {
    const Multilap* rules = RaceView::MultilapRules();
    lapCountText->SetText("<color=#" + hex + Format(">{0}: </color>", lapsTerm.ToString()) +
                          std::to_string(rules ? rules->MultilapConfig.TotalLaps : 0));
  }
  StartPresentationSequence(time);
  if (countdown) {
    ShowUI(false);
    return;
  }
  // A private session starts when its leader says so, so the timer is hidden there; a public one
  // needs nothing further.
  if (!privateSession) return;
  if (timerObject) timerObject->SetActive(false);
  if (timerRegion) timerRegion->SetActive(false);
  const IPartySystem* party = GameManager::GetPartySystem();
  // Without a party system the player counts as the leader. PrivateGameUIUpdate returns early in
  // that case, so this choice stands; with a party system it later follows the local ship's Boss
  // flag.
  if (!party || party->IsPartyLeader()) {
    if (startButton) startButton->gameObject().SetActive(true);
    isSessionBoss = true;
  } else if (waitRegion) {
    waitRegion->SetActive(true);
  }
  // Wired for members as well as the leader, because the button can appear later if the local ship
  // becomes the boss.
  if (Platform::UI::Button* start = startButton.Get()) {
    start->onClick().Clear();
    start->onClick().Add([self = Platform::Ref<PregameLobbyScreen>(this)] {
      if (self) self->OnPlayPressed.Invoke();
    });
  }
}

// A short wait skips the popup and goes straight to the rows: at 4 seconds they fade in over 0.3 *
// 4 = 1.2 seconds, at zero or less over 1 second. A wait of 6 or more shows the popup for 0.75 + 2
// + 2 = 4.75 seconds and then the rows for 1, ending at 5.75, inside PresentationDuration.
void PregameLobbyScreen::StartPresentationSequence(float time) {
  m_presentationSequence.Kill();
  m_presentationSequence = Sequence::Create();
  if (time < PresentationDuration) {
    const float duration = time > 0.0f ? 0.3f * time : 1.0f;
    Fade(m_presentationSequence, playerListCanvasGroup.Get(), 1.0f, duration, true);
    for (Platform::UI::Text* text : {countdownText.Get(), trackNameUI.Get(), lapCountText.Get()})
      if (text) m_presentationSequence.Join(DOFade(*text, 1.0f, duration));
    if (presentationGroup) presentationGroup->SetAlpha(0.0f);
  } else {
    Fade(m_presentationSequence, presentationGroup.Get(), 1.0f, 0.75f, false);
    m_presentationSequence.AppendInterval(2.0f);
    Fade(m_presentationSequence, presentationGroup.Get(), 0.0f, 2.0f, false);
    if (time > FasttrackCountdowntime) Fade(m_presentationSequence, playerListCanvasGroup.Get(), 1.0f, 1.0f, false);
  }
  m_presentationSequence.SetLink(gameObject());
}

void PregameLobbyScreen::FreePresentationSequence() {
  if (!m_presentationSequence.IsActive()) return;
  Platform::UI::CanvasGroup* group = presentationGroup.Get();
  // Complete jumps to the sequence's end, which shows the rows but also snaps the popup to zero.
  // Its alpha is therefore read first and put back after: a popup cut off at 0.8 returns to 0.8
  // and fades from there in half a second.
  const float alpha = group ? group->alpha() : 0.0f;
  m_presentationSequence.Complete();
  m_presentationSequence.Kill();
  if (!group) return;
  group->SetAlpha(alpha);
  DOFade(*group, 0.0f, 0.5f).SetEase(Ease::OutCubic);
}

void PregameLobbyScreen::ShareSessionCode() {
  Utilities::NativeShareString(Localize(LocalizationLookUp::Term::Skvgame_Notifications_MSG_SEND_SESSIONCODE) + " " +
                                   SessionCode(),
                               "Share Session Code", Managers::AnalyticsPlacementStrings::LEVEL_START);
}

// A party member without a ship is named from the friend profile, then the presence's username,
// then a fixed text; once there is a ship, SetGameShip supplies the details. With both arguments
// null, as for a local player whose ship does not exist yet, a default record comes back.
LobbyLeaderboard::LeaderboardShip PregameLobbyScreen::CreateLeaderboardShip(NetworkedShip* ship,
                                                                            const PartyPresence* presence) const {
  LobbyLeaderboard::LeaderboardShip record;
  if (presence) {
    record.isPartyMember = true;
    record.userID = presence->UserId;
    if (!ship) {
      const auto* friends = GameManager::Get<Managers::IFriendManager>();
      Managers::FriendData data;
      if (friends && friends->TryGetFriend(presence->UserId, data)) {
        record.friendProfile = data;
        record.isFriend = true;
        record.playerName = data.DisplayName;
        record.playerIcon = data.AvatarId;
      } else {
        record.playerName = presence->Username.empty() ? std::string("Party Member") : presence->Username;
      }
    }
  }
  if (ship) record.SetGameShip(ship);
  return record;
}

void PregameLobbyScreen::UpdateLeaderboards(bool gameAboutToStart) {
  leaderboardShips.clear();
  NetworkedShip* local = RaceView::PlayerRacer();
  // Added even while the local ship is null, so the local player heads the list. The party loop
  // therefore has to leave out the player's own presence.
  leaderboardShips.push_back(CreateLeaderboardShip(local, nullptr));
  const IPartySystem* party = GameManager::GetPartySystem();
  if (party && party->IsInParty() && party->GetPartyMemberCount() > 1) {
    const std::string self = party->SelfUserId();
    for (const PartyPresence& presence : party->Presences())
      if (presence.UserId != self) leaderboardShips.push_back(CreateLeaderboardShip(nullptr, &presence));
  }
  if (const auto* ships = GameManager::Get<Managers::ShipManager>())
    for (const auto& ref : ships->LoadedShips) {
      NetworkedShip* ship = ref.Get();
      // Other players' ships are left out until their username is known; bots need none.
      if (!ship || ship == local || (!ship->IsBot && ship->QlarcUsername.empty())) continue;
      // Matching on the id lets an arriving ship take over its party member's waiting record: if
      // U7 waits at index 2 and a ship with BackendID U7 loads, index 2 gets the ship and no
      // second row appears. A record held by a bot is never matched.
      auto slot = std::find_if(leaderboardShips.begin(), leaderboardShips.end(), [&](const auto& record) {
        const NetworkedShip* held = record.ship.Get();
        return record.userID == ship->BackendID && (!held || !held->IsBot);
      });
      if (slot != leaderboardShips.end())
        slot->SetGameShip(ship);
      else
        leaderboardShips.push_back(CreateLeaderboardShip(ship, nullptr));
    }
  const bool privateSession = IsPrivateSession();
  const Managers::INetworkManager* network = Network();
  const std::size_t most = static_cast<std::size_t>(network ? network->MaxPlayerCount() : 6);
  // Only records without a ship are dropped: all of them when a public race is about to start,
  // otherwise just enough to meet the limit. Going backwards keeps the unvisited indices valid
  // after an erase and gives up the last ones first. With a limit of 6 and 8 records, of which 1,
  // 2 and 3 have no ship, 3 and 2 go and 1 stays.
  for (std::size_t i = leaderboardShips.size(); i-- > 0;) {
    if (leaderboardShips[i].ship) continue;
    if ((gameAboutToStart && !privateSession) || leaderboardShips.size() > most)
      leaderboardShips.erase(leaderboardShips.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // With 3 records and 8 rows, rows 0 to 2 are shown and 3 to 7 hidden; records beyond the last
  // row are not displayed.
  for (std::size_t i = 0; i < lobbyLeaderboards.size(); ++i)
    if (LobbyLeaderboard* row = lobbyLeaderboards[i].Get())
      i < leaderboardShips.size() ? row->ShowLeaderboard(leaderboardShips[i]) : row->HideLeaderboard();
}

void PregameLobbyScreen::PrivateGameUIUpdate() {
  const IPartySystem* party = GameManager::GetPartySystem();
  if (!party || !IsPrivateSession()) return;
  const NetworkedShip* local = RaceView::PlayerRacer();
  // A missing local ship counts as not being the boss, so the start button stays hidden until the
  // ship is there.
  const bool boss = local && local->Boss;
  if (boss != isSessionBoss) {
    if (startButton) startButton->gameObject().SetActive(boss);
    if (waitRegion) waitRegion->SetActive(!boss);
    isSessionBoss = boss;
  }
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  if (boss) {
    bool allowed = !RaceView::IsNetworked();
    if (!allowed && ships) {
      // Empty references count as ready, and so does an empty list.
      const bool allReady = std::all_of(ships->LoadedShips.begin(), ships->LoadedShips.end(), [](const auto& ref) {
        const NetworkedShip* ship = ref.Get();
        return !ship || (ship->state == EGameplayState::Ready && ship->HasSpawned);
      });
      if (allReady) {
        m_forceAllowCountdownTimer = 0.0f;
        allowed = true;
      } else {
        // While someone is not ready the timer adds up frame time, and at
        // m_forceAllowCountdownTime the leader may start anyway, so one stuck player cannot hold
        // the session. It returns to zero once all are ready, so a later delay is waited out in
        // full.
        allowed = m_forceAllowCountdownTimer >= m_forceAllowCountdownTime;
        if (!allowed) m_forceAllowCountdownTimer += Platform::Time::deltaTime();
      }
    }
    // m_startAllowedSet forces the first write: m_startAllowed begins as false, and without the
    // flag a first result of false would never reach the button.
    if (StartButtonCanvasGroup && (!m_startAllowedSet || allowed != m_startAllowed)) {
      StartButtonCanvasGroup->SetInteractable(allowed);
      m_startAllowed = allowed;
      m_startAllowedSet = true;
    }
    return;
  }
  if (!waitForLeaderText || !ships) return;
  for (const auto& ref : ships->LoadedShips) {
    const NetworkedShip* ship = ref.Get();
    if (!ship || !ship->Boss) continue;
    // The boss's name is not known yet: the text stays as it is and the next frame tries again.
    if (ship->MyName.empty()) return;
    std::string text = waitLocalizedString.ToString();
    const std::string name = "<color=#EA8409>" + EscapeRichText(ship->MyName) + "</color>";
    // The search goes on after the inserted name. For a player called a@b, starting again at the
    // same place would find the name's own @ and replace it without end.
    for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + name.size()))
      text.replace(at, 1, name);
    waitForLeaderText->SetText(text);
    return;
  }
}

}  // namespace SKV::UI
