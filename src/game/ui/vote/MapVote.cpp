/*
 * Walks the level order from the current level to build the offers, then listens for a close on
 * the ships loaded at that time. Votes are not stored here: Vote sends an RPC through the local
 * ship, and the counting methods read each ship's MapVote anew on every call. Only MapVoteFinished
 * sets the selected track, and from then on Vote refuses.
 */
#include "game/ui/vote/MapVote.hpp"

#include <algorithm>

#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/core/managers/LevelFilter.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

namespace {
const Managers::LevelManager* Levels() { return GameManager::Get<Managers::LevelManager>(); }
const Managers::ShipManager* Ships() { return GameManager::Get<Managers::ShipManager>(); }
}  // namespace

MapVote::MapVote(std::int32_t nbMaps) : _nbMaps(nbMaps) {
  // A negative count cast to size_t would become huge and make reserve throw, so it is clamped to
  // 0.
  mapsToVote.reserve(static_cast<std::size_t>(std::max(nbMaps, 0)));
  Init();
}

// The close handlers capture this as a raw pointer, so they have to be off the ships before the
// object goes.
MapVote::~MapVote() { Unsubscribe(); }

void MapVote::Init() {
  SelectMaps();
  Subscribe();
}

void MapVote::Subscribe() {
  // Lets Init run again without a ship calling the handler twice.
  Unsubscribe();
  const Managers::ShipManager* ships = Ships();
  if (!ships) return;
  for (const auto& ref : ships->LoadedShips) {
    NetworkedShip* ship = ref.Get();
    if (!ship) continue;
    const Platform::EventHandle handle = ship->OnClosedVoting.Add([this, from = Platform::Ref<NetworkedShip>(ship)](int levelId) {
      // Boss is read when the close arrives, not when subscribing, so a change of boss in between
      // counts.
      const NetworkedShip* closer = from.Get();
      if (!closer || !closer->Boss) {
        Platform::Console::LogWarning("[Map Vote] a close from a racer who is not the session boss is ignored");
        return;
      }
      MapVoteFinished(levelId);
    });
    m_closings.emplace_back(ship, handle);
  }
}

void MapVote::Unsubscribe() {
  for (auto& [ship, handle] : m_closings)
    if (NetworkedShip* racer = ship.Get()) racer->OnClosedVoting.Remove(handle);
  m_closings.clear();
}

// Each id found is the start of the next search: from current id 4, answers of 5, 7 and 8 give
// those three offers when _nbMaps is 3.
void MapVote::SelectMaps() {
  mapsToVote.clear();
  const Managers::LevelManager* levels = Levels();
  if (!levels) return;
  std::int32_t previous = levels->GetLevelId(levels->CurrentLevel());
  for (std::int32_t i = 0; i < _nbMaps; ++i) {
    const std::int32_t next = levels->GetNextLevelId(previous, LevelFilter::ApprovedMultiplayerFilter());
    // An unusable id ends the walk, since the next search would have to start from it.
    if (next < 0 || static_cast<std::size_t>(next) >= levels->Levels().size()) break;
    mapsToVote.push_back(&levels->Levels()[static_cast<std::size_t>(next)]);
    previous = next;
  }
}

std::int32_t MapVote::LevelId(const LevelConfig* level) const {
  const Managers::LevelManager* levels = Levels();
  return levels && level ? levels->GetLevelId(level) : -1;
}

bool MapVote::IsOffered(std::int32_t levelId) const {
  // Without this check, -1 would match an offer whose id LevelId cannot resolve.
  return levelId >= 0 &&
         std::any_of(mapsToVote.begin(), mapsToVote.end(), [&](const LevelConfig* l) { return LevelId(l) == levelId; });
}

bool MapVote::Vote(std::int32_t levelId) {
  if (mapSelected || !IsOffered(levelId)) return false;
  const Managers::ShipManager* ships = Ships();
  NetworkedShip* local = ships ? ships->GetPlayerShip() : nullptr;
  if (!local) return false;
  local->Rpc_MapVote(levelId);
  return true;
}

std::pair<int, std::vector<std::string>> MapVote::GetMapVotes(const LevelConfig& level) const {
  std::pair<int, std::vector<std::string>> votes{0, {}};
  const Managers::ShipManager* ships = Ships();
  const std::int32_t id = LevelId(&level);
  // An unresolved level must not match ships whose MapVote is -1.
  if (!ships || id < 0) return votes;
  for (const auto& ref : ships->LoadedShips)
    if (const NetworkedShip* ship = ref.Get(); ship && ship->MapVote == id) {
      ++votes.first;
      votes.second.push_back(ship->QlarcAvatarID);
    }
  return votes;
}

const LevelConfig* MapVote::GetLocalPlayerVote() const {
  const Managers::ShipManager* ships = Ships();
  const NetworkedShip* local = ships ? ships->GetPlayerShip() : nullptr;
  const Managers::LevelManager* levels = Levels();
  if (!local || !levels || local->MapVote < 0 || static_cast<std::size_t>(local->MapVote) >= levels->Levels().size())
    return nullptr;
  return &levels->Levels()[static_cast<std::size_t>(local->MapVote)];
}

const LevelConfig* MapVote::GetMostVotedMap() const {
  if (mapsToVote.empty()) return nullptr;
  std::vector<std::size_t> most;
  // Starting at -1 lets an offer with 0 votes lead, so most is never empty. Counts of 2, 0, 2
  // leave indices 0 and 2 to draw from; repeated calls may settle a tie differently.
  int best = -1;
  for (std::size_t i = 0; i < mapsToVote.size(); ++i) {
    const int count = GetMapVotes(*mapsToVote[i]).first;
    if (count > best) {
      best = count;
      most.assign(1, i);
    } else if (count == best) {
      most.push_back(i);
    }
  }
  return mapsToVote[most[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(most.size())))]];
}

void MapVote::MapVoteFinished(std::int32_t levelId) {
  if (!IsOffered(levelId)) {
    Platform::Console::LogWarning("[Map Vote] a close naming a track that is not on offer is ignored");
    return;
  }
  // Levels() cannot be null here: without it LevelId gives -1 and IsOffered has already refused.
  mapSelected = &Levels()->Levels()[static_cast<std::size_t>(levelId)];
}

}  // namespace SKV
