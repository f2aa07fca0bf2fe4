/*
 * Keeps the racers of a race: the loaded ships, the bots among them, the sorted spawn points and
 * the results of players who left. In the lobby the boss's device adds bots as the countdown
 * reaches its marks. At a restart the player's racer is prepared and seated first, then the bots
 * are kept, reseated or dropped to make room for players. Online, a dropped bot leaves the lists
 * at once but its object lives on until its owner despawns it, so list membership and existence
 * are separate things here.
 */
#include "game/net/race/ShipManager.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "game/track/race/IRaceLeaderboard.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"
#include "game/net/ship/RacerPredictedPoints.hpp"
#include "game/net/ship/RacerBotHandover.hpp"

namespace SKV::Managers {

namespace {

template <typename T>
void Remove(std::vector<Platform::Ref<T>>& list, const T* item) {
  // remove_if moves the entries to be kept to the front and erase cuts off the rest, so every
  // entry for the ship goes, and the others keep their order.
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Platform::Ref<T>& r) { return r == item; }),
             list.end());
}

// Offline the racer is named after its object: the player's is named for the player, never
// after the template it was made from.
std::string OfflinePlayerName() {
  // The fallback is used when there is no profile manager, no profile, or a profile whose display
  // name is empty.
  const ProfileManager* profiles = GameManager::Get<ProfileManager>();
  const ProfileManager::UserPublicProfile* profile = nullptr;
  if (profiles && profiles->TryGetProfile(profile) && profile) {
    std::string name = profiles->DisplayName();
    if (!name.empty()) return name;
  }
  return "You";
}

}  // namespace

void ShipManager::Initialise(const GameManagerConfig& config) {
  _stateManager = GameManager::Get<StateManager>();
  _profileManager = GameManager::Get<ProfileManager>();
  _networkManager = GameManager::Get<INetworkManager>();
  LoadConfig(config.ShipManagerConfig);
  GameSystem::Initialise(config);
}

void ShipManager::LoadConfig(const ShipManagerConfig& config) {
  m_config = config;
  // Without a names file the list is emptied, so names from an earlier configuration do not
  // linger; GetRandomBotName then answers with its fixed text.
  m_botNames = config.BotNamesFile.empty() ? std::vector<std::string>{} : config.GetBotNames();
}

bool ShipManager::IsNetworked() const { return _networkManager && _networkManager->IsNetworked(); }
// Six is the limit as long as there is no network manager to ask.
int ShipManager::MaxPlayerCount() const { return _networkManager ? _networkManager->MaxPlayerCount() : 6; }

INetworkedShip* ShipManager::PlayerShip() const { return m_playerShip.Get(); }
NetworkedShip* ShipManager::GetPlayerShip() const { return m_playerShip.Get(); }
void ShipManager::SetPlayerShip(NetworkedShip* ship) { m_playerShip = ship; }

// --- lists -----------------------------------------------------------------------------------------

bool ShipManager::IsLoaded(const NetworkedShip* ship) const {
  return std::any_of(LoadedShips.begin(), LoadedShips.end(), [&](const auto& r) { return r == ship; });
}

void ShipManager::RegisterNetworkedShip(NetworkedShip* ship) {
  // Registering a ship twice changes nothing, so callers need not check first.
  if (!ship || IsLoaded(ship)) return;
  LoadedShips.emplace_back(ship);
  RegisterSimulationFrames();
}

void ShipManager::UnregisterNetworkedShip(NetworkedShip* ship) {
  if (!ship) return;
  // The indices are handed out again afterwards, since the ships behind the removed one have moved
  // forward in the list.
  Remove(LoadedShips, ship);
  if (ship->IsBot) Remove(BotShips, ship);
  RegisterSimulationFrames();
}

void ShipManager::InsertLoadedShip(std::size_t index, NetworkedShip* ship) {
  if (!ship) return;
  // An index past the end appends. Unlike RegisterNetworkedShip, this neither looks for a
  // duplicate nor renumbers the simulation indices.
  LoadedShips.insert(LoadedShips.begin() + static_cast<std::ptrdiff_t>(std::min(index, LoadedShips.size())), ship);
}

void ShipManager::AddLoadedShip(NetworkedShip* ship) {
  if (ship) LoadedShips.emplace_back(ship);
}
void ShipManager::RemoveLoadedShip(NetworkedShip* ship) { Remove(LoadedShips, ship); }
void ShipManager::ClearLoadedShips() { LoadedShips.clear(); }
void ShipManager::AddBotShip(NetworkedShip* ship) {
  if (ship) BotShips.emplace_back(ship);
}
void ShipManager::RemoveBotShip(NetworkedShip* ship) { Remove(BotShips, ship); }
void ShipManager::RemoveBotShip(ShipFollowPath* driver) {
  if (!driver) return;
  // The driver's own link to its racer comes first; a racer component on the same object is the
  // fallback. With neither, DropBot gets null and does nothing.
  NetworkedShip* ship = NetworkedShip::Of(driver->networkShip.Get());
  DropBot(ship ? ship : driver->GetComponent<NetworkedShip>());
}

void ShipManager::DropBot(NetworkedShip* ship) {
  if (!ship) return;
  // The ship leaves both lists now, so counts and seats taken right after this call no longer
  // include it. The object itself is just marked for its owner to remove, which is why
  // RemoveExcessBots has to skip marked bots.
  Remove(LoadedShips, ship);
  Remove(BotShips, ship);
  ship->BotHandover().destroyThisShip = true;
}
void ShipManager::RemoveBotShipAt(int index) {
  if (index >= 0 && index < static_cast<int>(BotShips.size())) BotShips.erase(BotShips.begin() + index);
}
void ShipManager::ClearBotShips() { BotShips.clear(); }

void ShipManager::RegisterSimulationFrames() {
  // The index is the position in the list, and entries whose ship is gone still take one up: with
  // the second of three gone, the others get 0 and 2.
  for (std::size_t i = 0; i < LoadedShips.size(); ++i)
    if (NetworkedShip* ship = LoadedShips[i].Get())
      ship->PredictedPoints().MySimulationIndex = static_cast<int>(i);
}

void ShipManager::DestroyLoadedShips() {
  // This forgets the ships and restarts the offline ids; the objects are not touched here.
  LoadedShips.clear();
  BotShips.clear();
  m_offlineID = 0;
}

// --- players who left ------------------------------------------------------------------------------

void ShipManager::AddLeftPlayer(std::shared_ptr<LeaderboardEntry> entry) {
  if (!entry) return;
  // Before the start there is no result worth keeping, so a player who leaves in one of these
  // states is not recorded.
  if (_stateManager && (_stateManager->IsInState(EGameplayState::NotStarted) ||
                        _stateManager->IsInState(EGameplayState::TutorialNotStarted) ||
                        _stateManager->IsInState(EGameplayState::Ready)))
    return;
  _leftPlayers.push_back(std::move(entry));
}

void ShipManager::SaveLeftShip(NetworkedShip* ship) {
  if (!ship || ship->SpectatorDidntRace) return;
  // A racer that neither started nor finished has no result to save.
  if (!ship->LevelStarted && !ship->LevelIsFinished) return;
  // The order matters: the mark for not finishing is set first, then the placements are worked out
  // again, and then the entry is made from the racer in that state.
  ship->SetDNF(!ship->LevelIsFinished);
  if (auto* races = GameManager::Get<RaceManager>()) races->GetRacePlacements();
  auto* leaderboard = GameManager::Get<IRaceLeaderboard>();
  std::shared_ptr<LeaderboardEntry> entry = leaderboard ? leaderboard->CreateEntry(*ship) : nullptr;
  if (!entry) {
    Platform::Console::LogWarning("[ShipManager] No leaderboard to keep the results of " + ship->MyName);
    return;
  }
  entry->HasLeftGame = true;
  entry->DNF = ship->DNF();
  AddLeftPlayer(std::move(entry));
}

// --- spawn points ----------------------------------------------------------------------------------

void ShipManager::UpdateSpawnPoints(const std::vector<SpawnPoint*>& spawnPoints) {
  UpdateSpawnPoints(std::vector<Platform::Ref<SpawnPoint>>(spawnPoints.begin(), spawnPoints.end()));
}

void ShipManager::UpdateSpawnPoints(const std::vector<Platform::Ref<SpawnPoint>>& spawnPoints) {
  m_spawnPoints.clear();
  for (const Platform::Ref<SpawnPoint>& ref : spawnPoints) {
    SpawnPoint* point = ref.Get();
    if (!point) continue;
    // Each point goes in front of the first stored one with a higher index, so the list is sorted
    // at every step and equal indices keep their given order. Points 2, 0, 1 give [2], then [0,
    // 2], then [0, 1, 2].
    auto at = std::find_if(m_spawnPoints.begin(), m_spawnPoints.end(), [&](const Platform::Ref<SpawnPoint>& r) {
      const SpawnPoint* stored = r.Get();
      return stored && stored->spawnIndex > point->spawnIndex;
    });
    m_spawnPoints.insert(at, point);
  }
}

SpawnPoint* ShipManager::GetSpawnPoint(std::int32_t index) const {
  // The index is a position in the sorted list, not a point's spawnIndex: with spawnIndex values
  // 0, 1 and 3, position 2 holds the point numbered 3. The result can be null even within range,
  // when the point has since been destroyed.
  if (index < 0 || static_cast<std::size_t>(index) >= m_spawnPoints.size()) return nullptr;
  return m_spawnPoints[static_cast<std::size_t>(index)].Get();
}

std::int32_t ShipManager::ClampSpawnPointIndex(std::int32_t id) const {
  // An index out of range becomes 0, not the nearest valid one: with six points, 6 and -1 both
  // give 0. With no points the result is 0 too, and GetSpawnPoint then returns null.
  return id >= 0 && static_cast<std::size_t>(id) < m_spawnPoints.size() ? id : 0;
}

SpawnPoint* ShipManager::GetSpawnPointForPlayer(const NetworkedShip& ship) const {
  // A racer that holds a slot gets that slot's point. One without gets the seat of the last loaded
  // ship, capped by the number of points: three ships and eight points give position 2, and no
  // ships give position 0.
  if (ship.HasSpawned) return GetSpawnPoint(ship.spawnID);
  const int count = static_cast<int>(std::min(m_spawnPoints.size(), LoadedShips.size()));
  return GetSpawnPoint(std::max(0, count - 1));
}

// --- bots ------------------------------------------------------------------------------------------

std::string ShipManager::GetRandomBotName() const {
  if (m_botNames.empty()) return "No words available";
  return m_botNames[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(m_botNames.size())))];
}

std::string ShipManager::FreeBotName(std::string drawn, const IRacer* self) const {
  // The bot being named is left out of the comparison, so its own present name does not count as
  // taken.
  const auto taken = [&](const std::string& name) {
    return std::any_of(BotShips.begin(), BotShips.end(), [&](const auto& r) {
      const NetworkedShip* bot = r.Get();
      return bot && bot != self && bot->MyName == name;
    });
  };
  if (!taken(drawn)) return drawn;
  // The first draw came from the caller, so counting starts at 1 and kBotNameDraws covers that
  // draw as well.
  for (int draw = 1; draw < kBotNameDraws; ++draw)
    if (std::string again = GetRandomBotName(); !taken(again)) return again;
  // Random draws can miss a name that is still free, so the list is searched in order before a
  // number is added.
  for (const std::string& listed : m_botNames)
    if (!taken(listed)) return listed;
  // The search ends because the bots are finite and so hold finitely many names. If each listed
  // name is taken, "Nova" becomes "Nova 2", then "Nova 3" and so on.
  for (int number = 2;; ++number)
    if (std::string numbered = drawn + " " + std::to_string(number); !taken(numbered)) return numbered;
}

const nlohmann::json* ShipManager::GetBotPersonality(std::int32_t personality) const {
  const nlohmann::json& list = m_config.BotPersonalities;
  // The sign is tested before the cast; a negative number would otherwise turn into a huge
  // unsigned one. Null also covers a configuration that is not a list.
  if (!list.is_array() || personality < 0 || static_cast<std::size_t>(personality) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(personality)];
}

// --- bot spawning in the lobby ---------------------------------------------------------------------

void ShipManager::SpawnBotShip(const std::vector<int>& spawnTimers, float countdownTime, int reservedSlots) {
  if (spawnTimers.empty() || m_config.ShipPrefab.empty()) return;
  const int maxPlayers = MaxPlayerCount();
  const int loaded = static_cast<int>(LoadedShips.size());
  // Reserved seats count as taken, so bots do not fill places held for players on their way in.
  if (reservedSlots + loaded >= maxPlayers) return;
  NetworkedShip* player = m_playerShip.Get();
  // Bots are spawned by the boss's device alone; if each device did it, the lobby would get one
  // bot per device for the same mark.
  if (!player || !player->Boss) return;

  // Each racer already present moves the plan on to its next mark.
  const int last = static_cast<int>(spawnTimers.size()) - 1;
  // With the marks {20, 15, 9}, one loaded racer waits for 20, two wait for 15, and three or more
  // for 9. The clamp holds the index at the first mark when nobody is loaded and at the last when
  // there are more racers than marks.
  const int mark = spawnTimers[static_cast<std::size_t>(std::max(0, std::min(last, loaded - 1)))];
  // The fraction is dropped, so a countdown of 15.8 meets the mark 15. Second 1 always passes the
  // test below, which makes it the last chance to add a bot whatever the plan says.
  const int seconds = static_cast<int>(countdownTime);
  if ((seconds != mark && seconds != 1) || loaded >= maxPlayers) return;

  Platform::Realtime::NetworkRunner* runner = player->Runner();
  if (!runner) return;
  const Platform::Template* prefab = Platform::Realtime::NetworkTemplates::Find(m_config.ShipPrefab);
  if (!prefab) {
    Platform::Console::LogError("[ShipManager] No racer template named \"" + m_config.ShipPrefab + "\"");
    return;
  }
  Platform::Realtime::NetworkObject* object =
      runner->Spawn(*prefab, Platform::Vector3(), Platform::Quaternion::identity);
  NetworkedShip* bot = object ? object->GetComponent<NetworkedShip>() : nullptr;
  if (!bot) return;

  auto* cosmetics = GameManager::Get<ICosmeticManager>();
  if (IRandomCosmeticHandler* random = cosmetics ? cosmetics->RandomCosmetics() : nullptr)
    if (const auto character = random->GetCharacter()) bot->chosenCharacter = *character;
  AddBotShip(bot);
  bot->SpawnedBot();
  bot->UpdateToBotName();
  if (ShipFollowPath* driver = bot->followPath.Get()) {
    // The personality is chosen before the rank is read from the driver, and the stats are
    // generated last, once the racer carries that rank.
    driver->ChoosePersonality(static_cast<std::int32_t>(driver->ChooseRandomPersonality()));
    bot->raceRank = driver->Rank;
  }
  bot->GenerateBotStats();
}

// --- culling at a (re)start ------------------------------------------------------------------------

void ShipManager::ClearSpaceForPlayersToJoin(NetworkedShip* playerShip) {
  if (!playerShip) return;
  // The personalities already present are gathered first, because each player's wish is compared
  // with them below. A bot without a driver adds nothing.
  std::vector<ShipFollowPath::Personality> botPersonalities;
  for (const auto& r : BotShips) {
    const NetworkedShip* bot = r.Get();
    if (const ShipFollowPath* driver = bot ? bot->followPath.Get() : nullptr)
      botPersonalities.push_back(driver->myPersonality);
  }

  // Starts at the largest int so that the first player's rank replaces it, whatever it is.
  int lowestPlayerRank = std::numeric_limits<int>::max();
  int mismatches = 0;
  std::vector<ShipFollowPath::Personality> compatible;
  for (const auto& r : LoadedShips) {
    const NetworkedShip* racer = r.Get();
    if (!racer || racer->IsBot) continue;
    lowestPlayerRank = std::min(lowestPlayerRank, racer->raceRank);
    const ShipFollowPath::Personality wanted = ShipFollowPath::GetCompatibleBot(racer->raceRank);
    compatible.push_back(wanted);
    // Counts the players whose matching personality no bot has. With bots of kinds A and B and
    // players wanting A, C and C, the count is 2; it is the number of bots that may have to go for
    // better matches.
    if (std::find(botPersonalities.begin(), botPersonalities.end(), wanted) == botPersonalities.end()) ++mismatches;
  }

  // Taken before the next call, which can shorten the list; the decision below needs to know
  // whether there was room at the start.
  const int loadedBefore = static_cast<int>(LoadedShips.size());
  const bool removed = RemoveDifficultBots(mismatches, lowestPlayerRank);
  RemoveExcessBots(playerShip, compatible, playerShip->spawnID + 1, loadedBefore < MaxPlayerCount() || removed,
                   mismatches);
}

bool ShipManager::RemoveDifficultBots(int& mismatches, int& lowestPlayerRank) {
  if (!IsNetworked()) return false;
  bool removed = false;
  // The walk goes from the back because DropBot erases from this very list, and that leaves the
  // entries still to come in their places.
  for (int i = static_cast<int>(BotShips.size()) - 1; i >= 0; --i) {
    // DropBot removes every entry of a ship, so the list can shrink by more than one and leave the
    // index past its end.
    if (i >= static_cast<int>(BotShips.size())) continue;
    NetworkedShip* bot = BotShips[static_cast<std::size_t>(i)].Get();
    if (!bot) continue;
    // Ranks come from other devices: the subtraction must not wrap.
    const bool farAbove = static_cast<long long>(bot->raceRank) < static_cast<long long>(lowestPlayerRank) - 1;
    // With a limit of six, bots go only while more than four ships are loaded. For a lowest player
    // rank of 5, a bot of rank 3 qualifies (3 < 4) and one of rank 4 does not. Each device drops
    // just the bots it has authority over.
    if (static_cast<int>(LoadedShips.size()) > MaxPlayerCount() - 2 && farAbove && bot->HasStateAuthority()) {
      DropBot(bot);
      --mismatches;
      removed = true;
    }
  }
  return removed;
}

void ShipManager::RemoveExcessBots(NetworkedShip* playerShip,
                                   const std::vector<ShipFollowPath::Personality>& compatiblePersonalities,
                                   int startingSpawnIndex, bool hasOneBotLeft, int mismatches) {
  const bool networked = IsNetworked();
  const int maxPlayers = MaxPlayerCount();
  // The search covers the drivers themselves and not BotShips, since a bot can exist without being
  // listed: an offline restart has emptied the lists by now, and KeepBot puts the bots back.
  std::vector<ShipFollowPath*> drivers = Platform::Object::FindObjectsOfType<ShipFollowPath>();
  for (auto it = drivers.rbegin(); it != drivers.rend(); ++it) {
    ShipFollowPath* driver = *it;
    NetworkedShip* racer = NetworkedShip::Of(driver->networkShip.Get());
    if (!racer) racer = driver->GetComponent<NetworkedShip>();
    if (!racer || !racer->IsBot || racer == playerShip) continue;
    // Removed a moment ago (its owner despawns it at its next update): keeping it now would
    // put it back on the lists and give it a seat.
    if (racer->BotHandover().destroyThisShip) continue;

    if (!networked || racer->HasStateAuthority()) {
      // Read afresh for each bot, because a removal earlier in the loop may already have made
      // enough room.
      const int loaded = static_cast<int>(LoadedShips.size());
      if (networked && (loaded > maxPlayers || racer->WillLeave)) {
        RemoveBotShip(driver);
        hasOneBotLeft = true;
      } else {
        const bool compatible = std::find(compatiblePersonalities.begin(), compatiblePersonalities.end(),
                                          driver->myPersonality) != compatiblePersonalities.end();
        // Offline every bot stays. Online, with a limit of six, a bot stays while at most four
        // ships are loaded, when it suits a player, when no mismatch is left and there is room or
        // a bot has already gone, or when it won the last race.
        const bool keep = !networked || loaded <= maxPlayers - 2 || compatible || (mismatches <= 0 && hasOneBotLeft) ||
                          racer->WonLastRace;
        if (keep) {
          KeepBot(*driver, *racer, startingSpawnIndex, networked);
        } else {
          RemoveBotShip(driver);
          hasOneBotLeft = true;
          // One bot without a match has made way, so one mismatch fewer is left to solve; at zero
          // the remaining bots can stay.
          --mismatches;
        }
      }
    } else if (racer->networkID == 0) {
      // This device has no authority over the bot and it has no network id, so it is hidden here.
      // A bot with an id is left to its owner.
      driver->gameObject().SetActive(false);
    }
    driver->boostForgetfulTimer = driver->personalityValues.boostForgetfulTime;
  }
}

void ShipManager::KeepBot(ShipFollowPath& driver, NetworkedShip& racer, int& startingSpawnIndex, bool networked) {
  // A kept bot may be absent from the loaded list; registering it also gives it a simulation
  // index.
  if (!IsLoaded(&racer)) RegisterNetworkedShip(&racer);
  if (!driver.m_ignoresSpawnPoints) {
    // The next seat is passed on by reference, so kept bots line up behind the player. Past the
    // last point it starts again at 0: with six points and a player on 4, the bots get 5, 0, 1.
    racer.spawnID = ClampSpawnPointIndex(startingSpawnIndex);
    // Offline nobody hands out slots: the seat given here is the bot's slot, and the race
    // placement only ranks racers that hold one. Online the slot comes from the boss.
    if (!networked) racer.HasSpawned = true;
    const SpawnPoint* point = GetSpawnPoint(racer.spawnID);
    // Without a valid point the ship is still reset, with null in place of a start position.
    if (Ship* ship = racer.shipControl.Get()) ship->SetDefaultValues(point ? &point->transform() : nullptr);
    startingSpawnIndex = racer.spawnID + 1;
  }
  racer.ResetTrails();
  racer.UpdateModel(racer.chosenModel);
  driver.ResetPathFind();
  // What follows sets up bots for an offline race; online the bot keeps its path, personality and
  // list entry as they are.
  if (networked) return;
  // The check prevents a second entry when the bot is still listed.
  if (std::none_of(BotShips.begin(), BotShips.end(), [&](const auto& r) { return r == &racer; })) AddBotShip(&racer);
  driver.GetRandomPath();
  driver.ChoosePersonality(static_cast<std::int32_t>(driver.ChooseRandomPersonality()));
  racer.SetupForOffline();
  // The driver draws its start delays in the frames before the start, but offline the race
  // starts in the frame the track is ready: without a draw here the bot would boost and
  // swerve from the first frame, on the values it was made with.
  driver.RandomiseInitialDelayTimers();
}

// --- restart ---------------------------------------------------------------------------------------

void ShipManager::SetupShipsOnGameRestart() {
  // Online the player's racer must already exist, and without it the restart stops here. Offline
  // it is made or reused, and the ship lists are started afresh.
  NetworkedShip* racer = IsNetworked() ? m_playerShip.Get() : CreatePlayerForOffline();
  if (!racer) return;
  const SpawnPoint* spawn = GetSpawnPointForPlayer(*racer);
  if (!IsNetworked()) racer->SetupForOffline();

  if (_profileManager) {
    const EquippedCosmetics& equipped = _profileManager->GetEquippedCosmetics();
    racer->chosenTrail = equipped.Trail;
    racer->chosenCharacter = equipped.Character;
    racer->UpdateModel(equipped.Ship);
  }
  racer->ResetTrails();
  Ship* ship = racer->shipControl.Get();
  // The ship is paused before it is put on its seat.
  if (ship) ship->m_pause = true;

  // A negative id means that no slot has been given yet, so the ship is just reset at the point
  // found above; otherwise the racer takes its slot through SetSpawnPoint.
  if (racer->spawnID < 0) {
    if (ship) ship->SetDefaultValues(spawn ? &spawn->transform() : nullptr);
  } else {
    racer->SetSpawnPoint(racer->spawnID);
  }
  // This comes last because the bots are seated from the player's spawnID + 1 onwards, so the
  // player's seat has to be settled first.
  ClearSpaceForPlayersToJoin(racer);
}

NetworkedShip* ShipManager::CreatePlayerForOffline() {
  m_offlineID = 0;
  NetworkedShip* racer = m_playerShip.Get();
  if (!racer) {
    const Platform::Template* prefab = Platform::Realtime::NetworkTemplates::Find(m_config.ShipPrefab);
    Platform::GameObject* object = prefab ? Platform::Object::Instantiate(*prefab) : nullptr;
    racer = object ? object->GetComponent<NetworkedShip>() : nullptr;
    // One test covers both failures, a template that is not found and an object made from it
    // without a racer component.
    if (!racer) {
      Platform::Console::LogError("[ShipManager] No racer template named \"" + m_config.ShipPrefab + "\"");
      return nullptr;
    }
    // The object gets its name before the racer is set up for offline play, which takes the
    // racer's name from it.
    object->SetName(OfflinePlayerName());
    SetPlayerShip(racer);
  } else if (const Ship* ship = racer->shipControl.Get(); ship && ship->IsAI()) {
    // The player's ship may still be flown by the AI from before; control has to be taken from it
    // before the ship is used for a new race.
    ShipFollowPath::DisableAI(racer->followPath.Get());
  }
  // The player becomes the sole loaded ship, on slot 0. Bots that still exist return to the lists
  // later in the restart, through KeepBot.
  ClearLoadedShips();
  ClearBotShips();
  racer->spawnID = 0;
  AddLoadedShip(racer);
  return racer;
}

// --- queries ---------------------------------------------------------------------------------------

bool ShipManager::IsAnyShipPlaying() const {
  return std::any_of(LoadedShips.begin(), LoadedShips.end(), [](const auto& r) {
    // An entry whose ship is gone counts as not playing.
    const NetworkedShip* s = r.Get();
    return s && s->state == EGameplayState::Play;
  });
}

bool ShipManager::AreAllShipsInMenus() const {
  // An empty list gives true, and entries whose ship is gone do not hold the answer back.
  // Spectators count as being in the menus whatever their state.
  return std::all_of(LoadedShips.begin(), LoadedShips.end(), [](const auto& r) {
    const NetworkedShip* s = r.Get();
    return !s || s->state == EGameplayState::Ready || s->state == EGameplayState::LevelComplete ||
           s->localInSpectatorMode;
  });
}

bool ShipManager::IsAnyShipInEndScreen() const {
  return std::any_of(LoadedShips.begin(), LoadedShips.end(), [](const auto& r) {
    const NetworkedShip* s = r.Get();
    if (!s) return false;
    // The published value is read only once the racer is spawned on the network; until then the
    // local flag stands in for it.
    const bool finished = s->IsSpawned() ? s->NET_Finished() : s->LevelIsFinished;
    return finished && !s->SpectatorDidntRace && s->state == EGameplayState::LevelComplete;
  });
}

NetworkedShip* ShipManager::GetBossShip() const {
  // Offline nobody hands out the boss role, so the player's ship fills it. Online the first loaded
  // ship with the flag is taken, and the result is null while none has it.
  if (!IsNetworked()) return m_playerShip.Get();
  for (const auto& r : LoadedShips)
    if (NetworkedShip* s = r.Get(); s && s->Boss) return s;
  return nullptr;
}

bool ShipManager::AreAllShipsBotsExceptMe() const {
  const NetworkedShip* player = m_playerShip.Get();
  // Without a player's ship the answer is false, although the search below would give true for an
  // empty list.
  if (!player) return false;
  return std::all_of(LoadedShips.begin(), LoadedShips.end(), [&](const auto& r) {
    const NetworkedShip* s = r.Get();
    return !s || s == player || s->IsBot;
  });
}

bool ShipManager::IsFinalCountdownHappening() const {
  return std::any_of(LoadedShips.begin(), LoadedShips.end(), [](const auto& r) {
    const NetworkedShip* s = r.Get();
    // The order of the tests matters: the networked property comes last, so it is not read on a
    // racer that has not been spawned.
    return s && s->m_hasPhotonSpawned && s->IsSpawned() && s->NET_DoingFinalCountdown();
  });
}

NetworkedShip* ShipManager::GetShipWithID(std::int32_t id) const {
  // The first match wins. An id of 0 gets no special treatment and would find a ship whose id is
  // still 0, so callers for whom 0 means none have to test for it first, as the slipstream
  // callback does.
  for (const auto& r : LoadedShips)
    if (NetworkedShip* s = r.Get(); s && s->networkID == id) return s;
  return nullptr;
}

}  // namespace SKV::Managers
