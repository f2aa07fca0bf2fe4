/*
 * Sets up a racer's bot driver: finds its links, chooses and applies a personality, takes or
 * returns control of the ship, and places it on an AI path. Usually a personality is chosen,
 * ChoosePersonality loads its record through SetPersonalityValues, and SetPath picks the route and
 * the nearest node. Personality and path are then handed to the racer: offline into its local
 * fields, in a networked session through its setters, and there only by the device with state
 * authority once the racer has spawned. Bots of the same personality are compared through the ship
 * manager's bot list, so what one driver gets depends on those already there.
 */
#include "game/track/bots/ShipFollowPath.hpp"

#include <algorithm>
#include <array>

#include "game/core/root/GameManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/track/bots/IPlayerNametag.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/track/paths/LevelPath.hpp"
#include "game/track/paths/PathPoint.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "game/track/bots/ShipPersonality.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

using Platform::Vector3;

// --- life cycle --------------------------------------------------------------------------------

void ShipFollowPath::Awake() {
  _onboardingManager = GameManager::Get<Managers::OnboardingManager>();
  _shipManager = GameManager::Get<Managers::IShipManager>();
  _raceManager = GameManager::Get<Managers::RaceManager>();
  FindLinks();
}

// Fills only the links still empty, so it can be called repeatedly; the public entry points call
// it because they may run before Awake. The racer's own shipControl is preferred, and a Ship on
// this object is the fallback.
void ShipFollowPath::FindLinks() {
  if (!shipInput) shipInput = GetComponent<ShipInput>();
  if (!networkShip) networkShip = GetComponent<IRacer>();
  if (!_ship) {
    if (IRacer* racer = networkShip.Get()) _ship = racer->shipControl.Get();
    if (!_ship) _ship = GetComponent<Ship>();
  }
}

void ShipFollowPath::Start() {
  FindLinks();
  // isAI must be set before Start for the driver to stay on; otherwise the component switches
  // itself off until EnableAI.
  if (!isAI) {
    SetEnabled(false);
    return;
  }
  showGizmos = true;
  EnableAI(this, false, true);
}

// With no network manager the session counts as offline.
bool ShipFollowPath::IsNetworked() const {
  auto* network = GameManager::Get<Managers::INetworkManager>();
  return network && network->IsNetworked();
}


// --- personalities -----------------------------------------------------------------------------

ShipFollowPath::Personality ShipFollowPath::GetCompatibleBot(int rank) {
  switch (rank) {
    case 1: return Personality::KORRO;
    case 2: return Personality::DUVIK;
    case 3: return Personality::PELLA;
    case 4: return Personality::MIRRA;
    // Covers rank 5 and any value outside 1 to 4.
    default: return Personality::TOSKA;
  }
}

const ShipFollowPath* ShipFollowPath::Of(const IRacer& racer) {
  // Null as well when the racer's driver is of another type, so callers must check.
  return dynamic_cast<const ShipFollowPath*>(racer.RacerBotDriver());
}

bool ShipFollowPath::HasBot(Personality type) {
  const auto* ships = GameManager::Get<Managers::IShipManager>();
  if (!ships) return false;
  for (std::int32_t i = 0, n = ships->BotRacerCount(); i < n; ++i) {
    const IRacer* bot = ships->BotRacerAt(i);
    const ShipFollowPath* driver = bot ? ShipFollowPath::Of(*bot) : nullptr;
    // HasInitialized matters because myPersonality starts as KORRO: a driver that has not chosen
    // yet would otherwise count as one.
    if (driver && driver->HasInitialized && driver->myPersonality == type) return true;
  }
  return false;
}

// Offline the choice follows the number of loaded ships. Networked, only the boss chooses by the
// field: first a bot to match a human whose rank no other human shares, then the least represented
// personality among those suited to the humans' ranks.
ShipFollowPath::Personality ShipFollowPath::ChooseRandomPersonality() const {
  const IRacer* own = networkShip.Get();
  if (!IsNetworked()) {
    if (InTutorialRace()) return Personality::TOSKA;
    const int loaded = _shipManager ? static_cast<int>(_shipManager->LoadedShipCount()) : 0;
    // Cycles through the values 0 to 4 as the field fills: 1 loaded gives 3, 2 gives 4, 3 gives 0.
    return static_cast<Personality>((loaded + 2) % 5);
  }
  const IRacer* player = _shipManager ? _shipManager->PlayerRacer() : nullptr;
  // A non-null player also proves that _shipManager is set, which the dereference below relies on.
  if (!player || !player->Boss) return Personality::TOSKA;

  const Managers::IShipManager& ships = *_shipManager;
  const std::int32_t loaded = ships.LoadedShipCount();
  // Starts one past the weakest rank, 5, so that any human lowers it; a smaller rank is the
  // stronger one here.
  int bestRank = 6;
  for (std::int32_t i = 0; i < loaded; ++i) {
    const IRacer* human = ships.LoadedRacerAt(i);
    if (!human || human->IsBot) continue;
    bestRank = std::min(bestRank, human->raceRank);
    bool shared = false;
    for (std::int32_t j = 0; j < loaded && !shared; ++j) {
      const IRacer* o = ships.LoadedRacerAt(j);
      shared = o && o != human && !o->IsBot && o->raceRank == human->raceRank;
    }
    // Humans sharing a rank already have an equal opponent in each other, so they claim no
    // matching bot.
    if (shared) continue;
    const Personality compatible = GetCompatibleBot(human->raceRank);
    if (!HasBot(compatible)) return compatible;
  }

  struct Candidate {
    Personality type;
    int count = 0;
  };
  // Ordered as GetCompatibleBot maps ranks 5 down to 1, so that a prefix of the array is a range
  // of ranks.
  std::array<Candidate, 5> all = {{{Personality::TOSKA}, {Personality::MIRRA}, {Personality::PELLA},
                                   {Personality::DUVIK}, {Personality::KORRO}}};
  // The best human rank sets how far the prefix reaches: rank 3 gives 3 candidates, TOSKA, MIRRA
  // and PELLA, and rank 1 gives all five. With no humans 6 - 6 is 0, and the clamp keeps one, so
  // front() below is valid.
  const int n = std::clamp(6 - bestRank, 1, 5);
  std::span<Candidate> candidates(all.data(), static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < loaded; ++i) {
    const IRacer* racer = ships.LoadedRacerAt(i);
    // This driver's own racer is skipped, so a kept bot choosing again is not counted against its
    // old personality.
    if (!racer || racer == own) continue;
    Personality stands;
    if (racer->IsBot) {
      const ShipFollowPath* driver = ShipFollowPath::Of(*racer);
      if (!driver) continue;
      stands = driver->myPersonality;
    } else {
      // A human counts as the personality that suits their rank, which steers the choice towards
      // types the field lacks.
      stands = GetCompatibleBot(racer->raceRank);
    }
    for (Candidate& c : candidates)
      if (c.type == stands) ++c.count;
  }
  // The fewest-counted; the highest value among those.
  int least = candidates.front().count;
  for (const Candidate& c : candidates) least = std::min(least, c.count);
  Personality chosen = Personality::KORRO;
  bool found = false;
  for (const Candidate& c : candidates)
    if (c.count == least && (!found || static_cast<int>(c.type) > static_cast<int>(chosen))) {
      chosen = c.type;
      found = true;
    }
  return chosen;
}

void ShipFollowPath::ChoosePersonality(std::int32_t personality) {
  FindLinks();
  // A value from another device or an old save may be outside the list.
  if (personality < 0 || personality >= kPersonalityCount) {
    Platform::Console::LogWarning("[ShipFollowPath] personality " + std::to_string(personality) +
                                      " is not one; driving as the first",
                                  &gameObject());
    personality = 0;
  }
  // Set before the values are applied, since SetPersonalityValues compares it with the other bots'
  // personalities.
  myPersonality = static_cast<Personality>(personality);
  HasInitialized = true;
  ResetValues();

  if (const nlohmann::json* record = _shipManager ? _shipManager->GetBotPersonality(personality) : nullptr) {
    // Converting the JSON throws on missing or mistyped fields; the bot then gets default values
    // instead of the exception leaving this method.
    try {
      SetPersonalityValues(record->get<ShipPersonality>());
    } catch (const std::exception& e) {
      Platform::Console::LogError(std::string("[ShipFollowPath] personality record is malformed: ") + e.what(),
                                  &gameObject());
      SetPersonalityValues(ShipPersonality{});
    }
  } else {
    // Without a configured record the bot drives a new record's values.
    Platform::Console::LogWarning("[ShipFollowPath] no personality record at " + std::to_string(personality),
                                  &gameObject());
    SetPersonalityValues(ShipPersonality{});
  }

  std::string name = _shipManager ? _shipManager->GetRandomBotName() : std::string();
  IRacer* racer = networkShip.Get();
  if (!racer) return;
  const bool networked = IsNetworked();
  if (networked) {
    if (racer->HasStateAuthority() && racer->HasPhotonSpawned()) racer->SetBotPersonality(personality);
    // Networked, the name, nametag and local fields are not touched here; only the personality is
    // published.
    return;
  }
  racer->localBotPersonality = personality;
  // Two bots of one field never share a name while the list has enough of them.
  if (_shipManager) name = _shipManager->FreeBotName(std::move(name), racer);
  gameObject().SetName(name);
  racer->MyName = name;
  // In a tutorial race the object and racer are still renamed, but the nametag keeps its text.
  if (!InTutorialRace())
    if (IPlayerNametag* tag = racer->playerNametag.Get()) tag->SetName(name);
}

void ShipFollowPath::SetPersonalityValues(const ShipPersonality& p) {
  personalityValues = p;
  RubberbandScale = p.RubberbandScale;
  RubberbandDistanceScale = p.RubberbandDist;
  RubberbandingType = static_cast<std::int32_t>(p.RubberbandingType);
  Rank = p.Rank;

  IRacer* racer = networkShip.Get();
  // Offline any device may write the rank; networked only the one with authority over the racer
  // does.
  if (racer && (!IsNetworked() || racer->HasStateAuthority())) racer->raceRank = Rank;

  // Several bots of one personality spread out instead of bunching on one target.
  int same = 0;
  if (_shipManager)
    for (std::int32_t i = 0, n = _shipManager->BotRacerCount(); i < n; ++i) {
      const IRacer* bot = _shipManager->BotRacerAt(i);
      const ShipFollowPath* driver = bot ? ShipFollowPath::Of(*bot) : nullptr;
      if (driver && driver != this && driver->myPersonality == myPersonality) ++same;
    }
  // Each other bot of this personality weakens the pull by 0.1, widens the distance by 2 and moves
  // the target type on by one. With two others, a record of 1.0, 2.0 and type 1 becomes 0.8, 6.0
  // and type 3. Only this driver's copies shift: personalityValues keeps the record's numbers, and
  // bots set up earlier are not recomputed.
  RubberbandScale -= 0.1f * static_cast<float>(same);
  RubberbandDistanceScale += 2.0f * static_cast<float>(same);
  // Going past 3 restarts at 0 instead of wrapping by the excess: type 3 with two others gives 0,
  // not 1.
  RubberbandingType = RubberbandingType + same < 4 ? RubberbandingType + same : 0;
}

void ShipFollowPath::ResetValues() {
  // A new record's values, but for the six that the reset leaves as they were.
  const ShipPersonality kept = personalityValues;
  personalityValues = ShipPersonality{};
  personalityValues.willOvertakeWithBoost = kept.willOvertakeWithBoost;
  personalityValues.boostOutOfZones = kept.boostOutOfZones;
  personalityValues.smartBoostDelay = kept.smartBoostDelay;
  personalityValues.avoidShips = kept.avoidShips;
  personalityValues.minimumBoostTime = kept.minimumBoostTime;
  personalityValues.minBoostTime = kept.minBoostTime;
  // Of the driver's own rubber-band copies only the scale follows the reset; distance, type and
  // Rank wait for SetPersonalityValues.
  RubberbandScale = personalityValues.RubberbandScale;
}

// --- control -----------------------------------------------------------------------------------

void ShipFollowPath::EnableAI(ShipFollowPath* driver, bool /*useOvertake*/, bool isBot) {
  if (!driver) return;
  driver->FindLinks();
  driver->SetEnabled(true);
  driver->isAI = true;
  if (IRacer* racer = driver->networkShip.Get()) racer->IsBot = isBot;
  if (Ship* ship = driver->_ship.Get()) ship->SetAI(true);
  if (ShipInput* input = driver->shipInput.Get()) {
    input->UnbindActions();
    input->shipActionsName.clear();
  }
  driver->ResetPathFind();
}

void ShipFollowPath::DisableAI(ShipFollowPath* driver) {
  if (!driver) return;
  driver->FindLinks();
  driver->SetEnabled(false);
  driver->isAI = false;
  if (Ship* ship = driver->_ship.Get()) ship->SetAI(false);
  if (IRacer* racer = driver->networkShip.Get()) racer->IsBot = false;
  // Dropping the path means a later EnableAI has no node to start from until SetPath runs again;
  // chosenPath keeps its old number.
  driver->path = nullptr;
  driver->currentPoint = nullptr;
  driver->_nextNeighbour = nullptr;
  if (ShipInput* input = driver->shipInput.Get()) {
    input->shipActionsName = "Ship";
    input->BindActions();
    input->ReInit();
  }
}

void ShipFollowPath::ResetPathFind() {
  if (ShipInput* input = shipInput.Get()) input->ReInit();
  _boostingBoth = false;
  _leftBoosterActive = false;
  _rightBoosterActive = false;
  // Resumes from the node nearest the ship's present position, not from where it last drove;
  // without a path currentPoint is left alone.
  if (path) currentPoint = path->GetClosestPoint(Position());
}

void ShipFollowPath::SetPath(std::int32_t index) {
  FindLinks();
  GameRules* rules = _raceManager ? _raceManager->Rules() : nullptr;
  // Before the track's rules are there, or with no AI paths, the earlier path and node stay and
  // nothing is published.
  if (!rules || rules->aiPaths.empty()) return;
  // With three paths, 7 becomes 2 and -1 becomes 0; the clamped value is the one handed to the
  // racer.
  chosenPath = std::clamp(index, 0, static_cast<std::int32_t>(rules->aiPaths.size()) - 1);
  path = rules->aiPaths[static_cast<std::size_t>(chosenPath)];
  if (path) currentPoint = path->GetClosestPoint(Position());
  IRacer* racer = networkShip.Get();
  if (!racer) return;
  if (IsNetworked()) {
    if (racer->HasStateAuthority() && racer->HasPhotonSpawned()) racer->SetBotPath(chosenPath);
  } else {
    racer->localBotPath = chosenPath;
  }
}

void ShipFollowPath::GetRandomPath() {
  GameRules* rules = _raceManager ? _raceManager->Rules() : nullptr;
  if (!rules || rules->aiPaths.empty()) return;
  SetPath(Platform::Random::Range(0, static_cast<int>(rules->aiPaths.size())));
}

void ShipFollowPath::RandomiseInitialDelayTimers() {
  // Each delay is drawn separately from its own range, by default 3 to 10 for swerving, 0.1 to 1
  // for steering and 4 to 10 for boosting, so bots don't all begin these together.
  _swerveInitialDelayTime = Platform::Random::Range(_swerveInitialDelayMin, _swerveInitialDelayMax);
  _steerInitialDelayTime = Platform::Random::Range(_steerInitialDelayMin, _steerInitialDelayMax);
  _boostInitialDelayTime = Platform::Random::Range(_boostInitialDelayMin, _boostInitialDelayMax);
}

}  // namespace SKV
