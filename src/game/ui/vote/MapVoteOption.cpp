/*
 * Tallies the votes for one track id, keeping the local player's as a flag and the other racers'
 * as a list of ships. SetMap rebuilds the tally from the ships' current votes; after that
 * PlayerVoted has to be called for each change, as nothing here subscribes to the ships. Clicked
 * only sends an RPC, so the marks move when PlayerVoted next reports the local ship.
 */
#include "game/ui/vote/MapVoteOption.hpp"

#include <algorithm>

#include "game/core/root/GameManager.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/ui/framework/NamedSprites.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

void MapVoteOption::Awake() {
  if (Platform::UI::Button* pressed = button.Get())
    pressed->onClick().Add([self = Platform::Ref<MapVoteOption>(this)] {
      if (self) self->Clicked();
    });
}

void MapVoteOption::SetMap(const LevelConfig* level, int id) {
  Platform::Console::Log("[Map Vote] Set map: " + (level ? level->DisplayName : std::string()) + " for " + GetName());
  m_level = level;
  m_id = id;
  if (thumbnail && level) thumbnail->SetSprite(UI::NamedSprite(level->Thumbnail));
  TotalVotes = 0;
  // PlayerVoted only adds or removes single ships, so the list has to start empty for a new track.
  m_votedShips.clear();
  if (const auto* ships = GameManager::Get<Managers::ShipManager>())
    for (const auto& ref : ships->LoadedShips)
      if (NetworkedShip* ship = ref.Get()) PlayerVoted(ship, ship->MapVote);
}

// trackID is the ship's present choice, so calls for other tracks matter too. With m_id 7, a ship
// reporting 7 is added, 7 again changes nothing, and 9 removes it.
void MapVoteOption::PlayerVoted(NetworkedShip* ship, int trackID) {
  if (!ship) return;
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  const bool local = ships && ship == ships->GetPlayerShip();
  // -1 marks an option without a track; a ship whose vote is also -1 must not count for it.
  const bool here = m_id != -1 && trackID == m_id;
  if (local) {
    m_isVotedByMyPlayer = here;
    if (localVoteMarker) localVoteMarker->SetActive(here);
  } else {
    const Platform::Ref<NetworkedShip> ref(ship);
    const auto found = std::find(m_votedShips.begin(), m_votedShips.end(), ref);
    if (here && found == m_votedShips.end()) m_votedShips.push_back(ref);
    if (!here && found != m_votedShips.end()) m_votedShips.erase(found);
  }
  RefreshVotes();
}

void MapVoteOption::RefreshVotes() {
  // Two other racers plus the local player make 3, though only the two get avatar images; the
  // local vote shows through the marker and outline.
  TotalVotes = static_cast<int>(m_votedShips.size()) + (m_isVotedByMyPlayer ? 1 : 0);
  const Quillarc::QuillarcSdk* services = Quillarc::QuillarcSdk::Instance();
  for (std::size_t i = 0; i < voteImages.size(); ++i) {
    Platform::UI::Image* image = voteImages[i].Get();
    if (!image) continue;
    const NetworkedShip* ship = i < m_votedShips.size() ? m_votedShips[i].Get() : nullptr;
    image->gameObject().SetActive(ship != nullptr);
    if (ship && services) image->SetSprite(services->GetAvatarSprite(ship->QlarcAvatarID));
  }
  if (outline) outline->SetEnabled(m_isVotedByMyPlayer);
}

void MapVoteOption::Clicked() {
  if (m_locked || m_id == -1) return;
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  if (NetworkedShip* local = ships ? ships->GetPlayerShip() : nullptr) local->Rpc_MapVote(m_id);
}

void MapVoteOption::UpdateFinalSelection(int trackID) {
  // Locks winner and losers alike: the winner's button stays interactable, but Clicked returns
  // early.
  m_locked = true;
  if (trackID == m_id) {
    if (Platform::UI::Image* tick = m_tick.Get()) {
      tick->gameObject().SetActive(true);
      tick->transform().SetLocalScale(Platform::Vector3::zero);
      Platform::Tweening::Sequence::Create()
          .Append(Platform::Tweening::DOScale(tick->transform(), 3.0f, 0.25f).SetEase(Platform::Tweening::Ease::OutQuad))
          .Append(Platform::Tweening::DOScale(tick->transform(), 2.5f, 0.25f).SetEase(Platform::Tweening::Ease::InQuad))
          .SetLink(gameObject());
    }
    return;
  }
  if (m_tick) m_tick->gameObject().SetActive(false);
  if (button) button->SetInteractable(false);
}

}  // namespace SKV
