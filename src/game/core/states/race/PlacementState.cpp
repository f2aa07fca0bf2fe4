/*
 * Holds the finish on screen for a fixed time and then hands over to Spectate. Enter restarts the
 * clock, turns the camera to the player's ship and, in a networked session that is not private,
 * records the race once; after that Update only runs the clock.
 */
#include "game/core/states/race/PlacementState.hpp"

#include "game/core/player/ProfileManager.hpp"
#include "game/core/states/race/RaceStateSupport.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV::States {

using namespace Race;

void PlacementState::Enter(EnumValue previousState) {
  GameplaySubState::Enter(previousState);
  screenTimeElapsed = 0.0f;
  if (INetworkedShip* player = PlayerShip()) {
    player->Spectate(true, false);
    // The camera swings round to the front of the player's own ship and stays there.
    if (Managers::IRaceCamera* camera = PlayerCamera()) {
      camera->Spectate(player);
      camera->SetAutoChangeSpectate(false);
    }
  }
  if (IsNetworked() && !IsPrivateSession()) UpdateStats();
}

// Without a profile or a ship nothing is recorded. A win that was finished adds to GamesPlayed,
// Wins and CompletedRaces; a DNF in 6th place adds to GamesPlayed only, though its place and
// distance are still passed on. One save at the end covers all the updates.
void PlacementState::UpdateStats() {
  auto* profile = GameManager::Get<Managers::ProfileManager>();
  const INetworkedShip* player = PlayerShip();
  if (!profile || !player) return;
  const auto place = static_cast<float>(player->Place());
  profile->UpdateStat(Managers::EPlayerStats::GamesPlayed, 1.0f, false);
  profile->UpdateStat(Managers::EPlayerStats::Placement, place, false);
  profile->UpdateStat(Managers::EPlayerStats::Rank, place, false);
  profile->UpdateStat(Managers::EPlayerStats::Distance, player->RacerDistance(), false);
  const IPartySystem* party = GameManager::GetPartySystem();
  if (party && party->IsInParty() && party->GetPartyMemberCount() > 1)
    profile->UpdateStat(Managers::EPlayerStats::GamesPlayedInParty, 1.0f, false);
  if (player->Place() == 1) profile->UpdateStat(Managers::EPlayerStats::Wins, 1.0f, false);
  if (!player->DNF()) profile->UpdateStat(Managers::EPlayerStats::CompletedRaces, 1.0f, false);
  profile->SaveStats();
}

void PlacementState::Update() {
  GameplaySubState::Update();
  // This makes the change of state happen once: at 5.2 s a 0.1 s frame gives 5.3 s and switches,
  // and later frames stop here.
  if (screenTimeElapsed >= ScreenTime) return;
  screenTimeElapsed += Platform::Time::deltaTime();
  if (screenTimeElapsed >= ScreenTime) Race::ChangeState(EGameplayState::Spectate);
}

}  // namespace SKV::States
