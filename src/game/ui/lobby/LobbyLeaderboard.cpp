#include "game/ui/lobby/LobbyLeaderboard.hpp"

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/ui/framework/RichTextEscape.hpp"
#include "game/ui/hud/RaceView.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

void LobbyLeaderboard::LeaderboardShip::SetGameShip(NetworkedShip* racer) {
  ship = racer;
  if (!racer) return;
  userID = racer->UserID;
  playerName = racer->IsBot ? racer->MyName : (racer->QlarcUsername.empty() ? racer->MyName : racer->QlarcUsername);
  playerIcon = racer->QlarcAvatarID;
  const IPartySystem* party = GameManager::GetPartySystem();
  isPartyMember = racer == RaceView::PlayerRacer() || (party && party->IsPartyMember(racer->UserID));
}

void LobbyLeaderboard::ShowLeaderboard(const LeaderboardShip& record) {
  if (!m_shown)
    if (auto* audio = GameManager::Get<Managers::IAudioManager>())
      audio->PlaySound(ESoundName::ui_whoosh, Platform::Vector3::zero);
  m_shown = true;
  gameObject().SetActive(true);
  m_name = record.playerName;
  if (nameText) nameText->SetText(UI::EscapeRichText(record.playerName));
  if (avatarImage)
    if (const Quillarc::QuillarcSdk* services = Quillarc::QuillarcSdk::Instance())
      avatarImage->SetSprite(services->GetAvatarSprite(record.playerIcon));
  if (background) background->SetColor(record.isPartyMember ? partyColour : defaultColour);
  if (leaderFlag) {
    const IPartySystem* party = GameManager::GetPartySystem();
    leaderFlag->SetEnabled(record.isPartyMember && party && party->IsPartyLeader(record.userID));
  }
}

void LobbyLeaderboard::HideLeaderboard() {
  m_shown = false;
  m_name.clear();
  gameObject().SetActive(false);
}

}  // namespace SKV
