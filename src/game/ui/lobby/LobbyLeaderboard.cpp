/*
 * Runs one lobby row between two calls: ShowLeaderboard stores a copy of the record and
 * HideLeaderboard drops it, while Update does the timed work in between. Update slides the row
 * towards its place and, for a record with a ship, counts frames until the loading ring can give
 * way to the info button. The stored record m_infoShip is what the popup, the shown name and the
 * leader flag are read from, so it is set before RefreshPartyLeaderFlag runs. Party leader changes
 * come in through the listener registered between OnEnable and OnDisable.
 */
#include "game/ui/lobby/LobbyLeaderboard.hpp"

#include <vector>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/IFriendManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/player/PlayerStatsHandler.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/ButtonAnimation.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/ui/framework/RichTextEscape.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "game/ui/manager/UIManager.hpp"
#include "game/ui/popups/PlayerInfoPopupData.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

namespace {

void PlaySound(ESoundName sound) {
  if (auto* audio = GameManager::Get<Managers::IAudioManager>()) audio->PlaySound(sound, Platform::Vector3::zero);
}

// Decides whether ShowLeaderboard restarts the ring. The ship is part of the match, so a waiting
// party member whose racer has now been attached counts as a new record and gets a fresh
// countdown; a changed avatar or party flag alone does not.
bool SameRecord(const LobbyLeaderboard::LeaderboardShip& a, const LobbyLeaderboard::LeaderboardShip& b) {
  return a.playerName == b.playerName && a.userID == b.userID && a.ship.Get() == b.ship.Get();
}

}  // namespace

void LobbyLeaderboard::LeaderboardShip::SetGameShip(NetworkedShip* racer) {
  ship = racer;
  if (!racer) return;
  userID = racer->UserID;
  playerName = racer->IsBot ? racer->MyName : (racer->QlarcUsername.empty() ? racer->MyName : racer->QlarcUsername);
  playerIcon = racer->QlarcAvatarID;
  if (racer == RaceView::PlayerRacer() || racer->IsInMyParty) isPartyMember = true;
}

// The result refers into the stored record, or to a shared empty string when the row has none, so
// copy it before the row is shown or hidden again.
const std::string& LobbyLeaderboard::ShownName() const {
  static const std::string none;
  return m_infoShip ? m_infoShip->playerName : none;
}

bool LobbyLeaderboard::InfoReady() const {
  const Platform::GameObject* layout = infoButtonLayout.Get();
  return layout && layout->activeSelf();
}

void LobbyLeaderboard::Awake() {
  if (Platform::UI::RectTransform* rect = parentRect.Get()) rect->SetAnchoredPosition({HiddenX, 0.0f});
}

void LobbyLeaderboard::Start() { HideLeaderboard(); }

void LobbyLeaderboard::OnEnable() {
  if (!GameManager::Instance()) return;
  if (IPartySystem* party = GameManager::GetPartySystem()) party->AddListener(this);
}

void LobbyLeaderboard::OnDisable() {
  if (IPartySystem* party = GameManager::GetPartySystem()) party->RemoveListener(this);
}

void LobbyLeaderboard::ShowLeaderboard(const LeaderboardShip& ship) {
  if (!m_visible) PlaySound(ESoundName::ui_whoosh);
  m_visible = true;
  if (Platform::UI::Text* name = playerName.Get()) {
    const std::string shown = UI::EscapeRichText(ship.playerName);
    if (name->text() != shown) name->SetText(shown);
  }
  // m_avatarShown outlives HideLeaderboard, so a row refilled with the same avatar id skips the
  // lookup.
  if (Platform::UI::Image* avatar = playerImage.Get(); avatar && m_avatarShown != ship.playerIcon) {
    m_avatarShown = ship.playerIcon;
    const Quillarc::QuillarcSdk* services = Quillarc::QuillarcSdk::Instance();
    avatar->SetSprite(services ? services->GetAvatarSprite(ship.playerIcon) : nullptr);
  }
  const Platform::Color colour = ship.isPartyMember ? highlightColor : defaultColor;
  if (Platform::UI::Image* image = background.Get()) image->SetColor(colour);
  if (Platform::UI::Image* image = backgroundFade.Get()) image->SetColor(colour);
  if (m_infoShip && SameRecord(*m_infoShip, ship)) {
    // The copy is still replaced, to take in a new avatar id or party flag, but the ring, button
    // and countdown keep their state.
    m_infoShip = ship;
    RefreshPartyLeaderFlag();
    return;
  }
  // Somebody new: the ring turns until their ship is ready.
  m_infoShip = ship;
  RefreshPartyLeaderFlag();
  if (Platform::GameObject* ring = m_loadingRing.Get()) {
    ring->SetActive(true);
    ring->transform().SetLocalScale(Platform::Vector3::zero);
    Platform::Tweening::DOScale(ring->transform(), 1.0f, 0.25f).SetEase(Platform::Tweening::Ease::InQuad).SetLink(*ring);
  }
  if (Platform::GameObject* layout = infoButtonLayout.Get()) {
    layout->SetActive(false);
    layout->transform().SetLocalScale(Platform::Vector3::zero);
  }
  // A record without a ship leaves the countdown off, and the ring stays until a later call brings
  // the ship.
  m_showinfo = static_cast<bool>(ship.ship);
  m_infoTimer = 0;
}

void LobbyLeaderboard::HideLeaderboard() {
  m_infoShip.reset();
  m_visible = false;
  m_showinfo = false;
  if (Platform::UI::Text* name = playerName.Get(); name && name->text() != searchString) {
    name->SetText(searchString);
    Platform::Color colour = name->color();
    colour.a = 1.0f;
    name->SetColor(colour);
  }
  // Runs after m_visible and m_infoShip are cleared, which makes the flag's condition false and
  // switches it off.
  RefreshPartyLeaderFlag();
}

void LobbyLeaderboard::Update() {
  const float dt = Platform::Time::deltaTime();
  // The slide in or out.
  m_animateProgress = Platform::Mathf::Clamp01(m_animateProgress + (m_visible ? dt : -dt));
  if (Platform::UI::RectTransform* rect = parentRect.Get()) {
    // Going out, progress falls from 1 to 0, so it is mirrored to read the curve forwards. The
    // result is a share of the distance still left: from x = -750 with an eased value of 0.5 the
    // row goes to -750 + 780 * 0.5 = -360, and the next frame continues from there.
    const float eased = slideInCurve.Evaluate(m_visible ? m_animateProgress : 1.0f - m_animateProgress);
    const float target = m_visible ? ShownX : HiddenX;
    const float x = rect->anchoredPosition().x;
    rect->SetAnchoredPosition({x + (target - x) * eased, 0.0f});
  }
  // The wait for the racer's ship, three frames after it is ready.
  if (!m_visible || !m_showinfo || !m_infoShip) return;
  if (const NetworkedShip* ship = m_infoShip->ship.Get())
    if (ship->state != EGameplayState::Ready || !ship->HasSpawned) return;
  if (++m_infoTimer < 3) return;
  m_showinfo = false;
  if (Platform::GameObject* ring = m_loadingRing.Get()) {
    ring->SetActive(false);
    ring->transform().SetLocalScale(Platform::Vector3::zero);
  }
  if (Platform::GameObject* layout = infoButtonLayout.Get()) {
    layout->SetActive(true);
    layout->transform().SetLocalScale(Platform::Vector3::one);
  }
  BindInfoButton();
  PlaySound(ESoundName::ui_Lobby_RacerFound);
}

void LobbyLeaderboard::BindInfoButton() {
  ButtonAnimation* button = infoButton.Get();
  if (!button) return;
  // The button is bound again after a later wait, so the old handler is cleared to keep one click
  // from opening the popup twice. The new handler holds a Ref and tests it, as the row may be
  // destroyed before the click.
  button->onClick().Clear();
  const Platform::Ref<LobbyLeaderboard> self(this);
  button->onClick().Add([self] {
    if (self) self->ShowInfo();
  });
}

void LobbyLeaderboard::ShowInfo() {
  if (!m_infoShip) return;
  const NetworkedShip* ship = m_infoShip->ship.Get();
  if (!ship) return;  // the racer left
  UI::PlayerInfoPopupData data;
  data.AvatarId = m_infoShip->playerIcon;
  data.CanonicalId = m_infoShip->userID;
  data.DisplayName = ship->MyName;
  if (const auto* friends = GameManager::Get<Managers::IFriendManager>()) data.IsFriend = friends->IsFriend(data.CanonicalId);
  data.IsBot = ship->IsBot;
  data.IsLocalPlayer = ship == RaceView::PlayerRacer();
  const IPartySystem* party = GameManager::GetPartySystem();
  data.IsPartyMember = party && party->IsPartyMember(data.CanonicalId);
  data.Stats = Managers::PlayerStatsHandler::PublicStats::ConvertFromIntArray(
      std::vector<std::int32_t>(ship->Stats.begin(), ship->Stats.end()));
  if (auto* ui = GameManager::Get<Managers::UIManager>()) ui->ConfigureAndShowPlayerInfo(data);
}

void LobbyLeaderboard::OnPartyLeaderChanged(const SKV::PartyMember&, const SKV::Party&) { RefreshPartyLeaderFlag(); }

void LobbyLeaderboard::RefreshPartyLeaderFlag() {
  Platform::UI::Image* flag = partyFlagIcon.Get();
  if (!flag) return;
  // The flag marks the row of the party's leader, while the player races in a party.
  const IPartySystem* party = Quillarc::QuillarcSdk::Instance() ? GameManager::GetPartySystem() : nullptr;
  const bool inParty = party && party->IsInParty() && party->GetPartyMemberCount() > 1;
  // inParty is tested before IsPartyLeader, which also keeps a null party from being dereferenced.
  // A party of one shows no flag.
  flag->SetEnabled(m_visible && m_infoShip && m_infoShip->isPartyMember && inParty &&
                   party->IsPartyLeader(m_infoShip->userID));
}

}  // namespace SKV
