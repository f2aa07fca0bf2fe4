/*
 * Builds a race of up to kMaxShips ships on one track inside the given engine and advances it in
 * fixed steps of kStep. Create runs Build, which loads the track and ship data, starts the
 * managers, puts the ships on their start slots and starts them; if any of this fails, Create
 * returns null and the reason goes to the error string. Each Step then drives the ships, works out
 * where on the lap they are, ticks the engine and records laps and finishes, in that order. Lap
 * position is measured along the track's closed walls, and a half-lap flag on each racer decides
 * which node the lap rules see.
 */
#include "game/net/simulation/RaceSimulation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/FlameDataSO.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/ShipAssets.hpp"
#include "game/race/ship/ShipDataSO.hpp"
#include "game/race/ship/ShipMacros.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "game/track/building/TrackAsset.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/scenes/SceneManager.hpp"

namespace SKV {

using Platform::GameObject;

namespace {

// The ship's capsule: an editor setting of the ship template.
constexpr float kShipRadius = 0.5f;
constexpr float kShipHeight = 2.0f;
// Ships pass through each other's capsules: they meet through the contact search, which
// needs them closer than two capsule radii.
constexpr int kShipLayer = 10;
// Walls with fewer points say too little about where along the lap a ship is.
constexpr std::size_t kMinWallPoints = 16;
// Limits only the space reserved up front. A longer race still records every lap, with the list
// growing as needed.
constexpr int kMaxReservedLaps = 1000;
// How far along a wall the nearest point is followed from last frame's (a ship at top speed
// passes about ten points a frame).
constexpr int kMaxClimb = 64;

// Squared distances are enough to compare points and save a root per point. The index must already
// lie within the list.
float SqrDistance(const std::vector<Platform::Vector2>& points, int i, Platform::Vector2 at) {
  return (points[static_cast<std::size_t>(i)] - at).sqrMagnitude();
}

// The point nearest `at` among all of them.
int NearestPoint(const std::vector<Platform::Vector2>& points, Platform::Vector2 at) {
  // On a tie the lowest index wins. The list must not be empty; the walls kept by Build have at
  // least kMinWallPoints points.
  int best = 0;
  for (int i = 1; i < static_cast<int>(points.size()); ++i)
    if (SqrDistance(points, i, at) < SqrDistance(points, best, at)) best = i;
  return best;
}

// From last frame's nearest point, along the wall while the points come closer.
int FollowNearestPoint(const std::vector<Platform::Vector2>& points, Platform::Vector2 at, int from,
                       float& distance) {
  const int n = static_cast<int>(points.size());
  int best = from;
  float bestSq = SqrDistance(points, best, at);
  // Tries forwards, then backwards from the best point so far. After a forward move the backward
  // pass ends at once, since the point just left is farther away.
  for (const int step : {1, -1}) {
    for (int k = 0; k < kMaxClimb; ++k) {
      // Wraps both ways around the closed wall. With n = 100, a step back from 0 gives (-1 % 100 +
      // 100) % 100 = 99.
      const int next = ((best + step) % n + n) % n;
      const float d = SqrDistance(points, next, at);
      // Stops at the first point that is not closer, so the result is the nearest point locally,
      // not along the whole wall. It is right only if the start index was already near the ship.
      if (!(d < bestSq)) break;
      bestSq = d;
      best = next;
    }
  }
  distance = std::sqrt(bestSq);
  return best;
}

// The caller may pass no error string; the message is then dropped.
void Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

template <typename T>
std::shared_ptr<const T> LoadAsset(const char* name, std::string* error) {
  std::string reason;
  auto asset = ShipAssets::Load<T>(name, reason);
  if (!asset) Fail(error, reason);
  return asset;
}

// Has to run before Build adds the GameManager, from which it then fetches these two managers.
void RegisterRaceManagers() {
  using Managers::GameSystemFactory;
  GameSystemFactory::Register("SKV.Managers.ShipManager", [] { return std::make_unique<Managers::ShipManager>(); });
  GameSystemFactory::Register("SKV.Managers.RaceManager", [] { return std::make_unique<Managers::RaceManager>(); });
  Managers::PlaceholderGameSystem::RegisterForMissingManagers();
}

}  // namespace

RaceSimulation::RaceSimulation(Platform::Engine& engine, RaceSimulationSettings settings)
    : m_engine(engine), m_settings(std::move(settings)) {}

// The handlers hold a pointer to this race, while the ships belong to the engine and may live
// longer. Removing them keeps a later collision from calling into a destroyed race; a ship already
// gone is skipped.
RaceSimulation::~RaceSimulation() {
  for (Racer& r : m_racers) {
    if (Ship* ship = r.ship.Get()) ship->OnWallCollided.Remove(r.wallHandle);
    if (NetworkedShip* racer = r.racer.Get()) racer->OnShipCollided.Remove(r.shipHandle);
  }
}

std::unique_ptr<RaceSimulation> RaceSimulation::Create(Platform::Engine& engine, const RaceSimulationSettings& settings,
                                                       std::string* error) {
  std::unique_ptr<RaceSimulation> race(new RaceSimulation(engine, settings));
  // On failure the partly built race is destroyed here, and its destructor removes the handlers of
  // the ships made so far.
  if (!race->Build(error)) return nullptr;
  return race;
}

// The ship count, finish line, walls and ship data are checked before the scene is loaded or an
// object is created. The start slots can be counted only afterwards, from the loaded scene.
bool RaceSimulation::Build(std::string* error) {
  if (m_settings.ships < 1 || m_settings.ships > kMaxShips) {
    Fail(error, "between 1 and " + std::to_string(kMaxShips) + " ships race, not " + std::to_string(m_settings.ships));
    return false;
  }
  std::string reason;
  auto track = TrackAsset::Load(m_settings.track, &reason);
  if (!track) {
    Fail(error, reason);
    return false;
  }
  if (!track->finish) {
    Fail(error, "track \"" + m_settings.track + "\" has no finish line");
    return false;
  }
  m_wallSegments = track->WallSegmentCount();
  // Laps are measured in the ground plane: the x and z of the finish become the x and y of a 2D
  // point, matching the wall points.
  const Platform::Vector2 finish(track->finish->center.x, track->finish->center.z);
  const Platform::Vector3 crossing = track->finish->Direction();
  for (const TrackWall& wall : track->walls) {
    // An open wall is no use here, because the index arithmetic joins the last point to the first.
    if (!wall.closed || wall.points.size() < kMinWallPoints || Problem(wall)) continue;
    WallTrack w;
    for (const auto& p : wall.points) w.points.emplace_back(p[0], p[1]);
    const int n = static_cast<int>(w.points.size());
    w.finishIndex = NearestPoint(w.points, finish);
    const Platform::Vector2 along =
        w.points[static_cast<std::size_t>((w.finishIndex + 1) % n)] - w.points[static_cast<std::size_t>(w.finishIndex)];
    // Tells whether the wall's points run with the race or against it. For a crossing direction of
    // (0, 0, 1), a wall step of (0.1, 2) gives 2, so 1; a step of (0.1, -2) gives -2, so -1.
    w.direction = along.x * crossing.x + along.y * crossing.z >= 0.0f ? 1 : -1;
    m_walls.push_back(std::move(w));
  }
  if (m_walls.empty()) {
    Fail(error, "track \"" + m_settings.track + "\" has no closed wall to measure laps along");
    return false;
  }
  // Two nodes serve all ships; PlaceForLapCount hands each ship one or the other, and startingNode
  // is what tells them apart.
  m_startArea.startingNode = true;
  m_endOfLap.startingNode = false;
  // All four loads are tried before the check. If several fail, the error string holds the reason
  // of the last one.
  auto shipData = LoadAsset<ShipDataSO>(ShipDataSO::kDefaultAssetName, error);
  auto macros = LoadAsset<ShipMacros>(ShipMacros::kAssetName, error);
  auto left = LoadAsset<FlameDataSO>(FlameDataSO::kLeftAssetName, error);
  auto right = LoadAsset<FlameDataSO>(FlameDataSO::kRightAssetName, error);
  if (!shipData || !macros || !left || !right) return false;

  // The name is set before the track is moved into the scene registry. Nothing may read the track
  // after that, which is why the walls and the segment count were taken out earlier.
  track->name = m_settings.track;
  TrackBuilder::RegisterScene(std::make_shared<const TrackAsset>(std::move(*track)));
  if (!Platform::SceneManager::LoadScene(m_settings.track)) {
    Fail(error, "track \"" + m_settings.track + "\" did not load");
    return false;
  }

  RegisterRaceManagers();
  GameObject::Create("GameManager").AddComponent<GameManager>(GameManager::kDefaultFirstScene, GameManagerConfig{});
  auto* ships = GameManager::Get<Managers::ShipManager>();
  auto* races = GameManager::Get<Managers::RaceManager>();
  if (!ships || !races) {
    Fail(error, "the race's managers did not start");
    return false;
  }

  GameObject& rulesObject = GameObject::Create("Rules");
  Multilap& rules = rulesObject.AddComponent<Multilap>();
  rules.Config.Type = RulesType::Multilap;
  rules.Config.IsDirectionalFinish = true;
  rules.MultilapConfig.TotalLaps = m_settings.laps;
  races->m_trackReferences = &rules;

  std::vector<SpawnPoint*> slots = GameObject::Find("/" + m_settings.track)->GetComponentsInChildren<SpawnPoint>();
  // Ship i takes slot i below, so the order of spawnIndex is the starting order.
  std::sort(slots.begin(), slots.end(), [](auto* a, auto* b) { return a->spawnIndex < b->spawnIndex; });
  if (static_cast<int>(slots.size()) < m_settings.ships) {
    Fail(error, "track \"" + m_settings.track + "\" has " + std::to_string(slots.size()) + " start slots for " +
                    std::to_string(m_settings.ships) + " ships");
    return false;
  }

  // The layer is a number and the mask a bit set, hence the shift.
  const int wallMask = 1 << TrackLayers::Walls;
  Platform::Physics::IgnoreLayerCollision(kShipLayer, kShipLayer, true);
  m_racers.reserve(static_cast<std::size_t>(m_settings.ships));
  for (int i = 0; i < m_settings.ships; ++i) {
    GameObject& o = GameObject::Create("Ship " + std::to_string(i));
    // The object stays inactive while its components are added and filled in, so that activation
    // finds the flame data, the masks and the capsule size already set.
    o.SetActive(false);
    o.SetLayer(kShipLayer);
    auto& controller = o.AddComponent<Platform::CharacterController>();
    controller.SetRadius(kShipRadius);
    controller.SetHeight(kShipHeight);
    controller.SetSkinWidth(0.0f);
    auto& racer = o.AddComponent<NetworkedShip>();
    // Network ids start at 1: ship 0 has id 1.
    racer.networkID = i + 1;
    racer.MyName = o.GetName();
    racer.ShipModelDetails = std::make_shared<ShipItem>();
    o.AddComponent<BoostAbility_PlayerAssist>();
    o.AddComponent<ShipSlipstream>();
    o.AddComponent<PredictiveInterpolation>();
    o.AddComponent<ShipFollowPath>();
    o.AddComponent<ShipZoneCollision>();
    auto& thrusters = o.AddComponent<Thrusters>();
    thrusters.m_flameData1 = left;
    thrusters.m_flameData2 = right;
    auto& input = o.AddComponent<ShipInput>();
    auto& ship = o.AddComponent<Ship>(shipData, macros);
    ship.levelCollideLayer = wallMask;
    ship.m_wallsMask = wallMask;
    o.SetActive(true);
    ships->LoadedShips.push_back(&racer);
    if (i == 0) ships->m_playerShip = &racer;

    // Each ship drives from its own copy, shifted by its index. With a phaseStep of 0.5, ship 3
    // runs 1.5 s off ship 0.
    ScriptedTimetable timetable = m_settings.timetable;
    timetable.phaseSeconds += m_settings.phaseStep * static_cast<float>(i);
    Racer& r = m_racers.emplace_back(input, timetable);
    // Room for every lap of the race (within reason), so finishing one allocates nothing.
    r.lapTimes.reserve(static_cast<std::size_t>(std::clamp(m_settings.laps, Ship::kLapTimes, kMaxReservedLaps)));
    r.object = &o;
    r.ship = &ship;
    r.racer = &racer;
    // The handlers keep the racer's index and look it up at each contact, so they do not depend on
    // where the list stores it.
    const std::size_t index = m_racers.size() - 1;
    r.wallHandle = ship.OnWallCollided.Add([this, index] { ++m_racers[index].wallContacts; });
    r.shipHandle = racer.OnShipCollided.Add([this, index](NetworkedShip*) { ++m_racers[index].shipContacts; });

    // The ship must be on its slot before its position is read below. The full search is done once
    // per wall here, because Progress only follows the nearest point from a known start.
    ship.SetDefaultValues(&slots[static_cast<std::size_t>(i)]->transform());
    r.nearest.assign(m_walls.size(), 0);
    for (std::size_t w = 0; w < m_walls.size(); ++w)
      r.nearest[w] = NearestPoint(m_walls[w].points, {ship.m_state.pos.x, ship.m_state.pos.z});
    r.progress = Progress(r, ship.m_state.pos);
    // The grid lies behind the line, at the end of the lap before the first.
    r.pastHalfway = r.progress > 0.5f;
  }
  ships->RegisterSimulationFrames();
  // Starting is a loop of its own, so no ship starts before all of them are built and placed.
  for (Racer& r : m_racers)
    if (Ship* ship = r.ship.Get()) ship->StartRace();
  return true;
}

float RaceSimulation::Progress(Racer& r, Platform::Vector3 position) const {
  const Platform::Vector2 at(position.x, position.z);
  float best = std::numeric_limits<float>::max(), progress = r.progress;
  for (std::size_t w = 0; w < m_walls.size(); ++w) {
    const WallTrack& wall = m_walls[w];
    float distance = 0.0f;
    // Followed for every wall, including those that turn out not to be nearest. Each index thus
    // stays close to the ship for the frame in which its wall takes over.
    r.nearest[w] = FollowNearestPoint(wall.points, at, r.nearest[w], distance);
    if (distance >= best) continue;
    best = distance;
    const int n = static_cast<int>(wall.points.size());
    // Counts points from the finish in race direction. With n = 100, the finish at 90 and the
    // nearest point at 10, direction 1 gives -80, wrapped to 20, so 0.2; direction -1 gives 80, so
    // 0.8. The result is at least 0 and below 1.
    const int steps = ((wall.direction * (r.nearest[w] - wall.finishIndex)) % n + n) % n;
    progress = static_cast<float>(steps) / static_cast<float>(n);
  }
  return progress;
}

void RaceSimulation::PlaceForLapCount(Racer& r) {
  NetworkedShip* racer = r.racer.Get();
  const Ship* ship = r.ship.Get();
  if (!racer || !ship) return;
  const float before = r.progress;
  r.progress = Progress(r, ship->m_state.pos);
  // The half-lap passed forwards arms the next crossing; passed backwards, it disarms it.
  if (before < 0.5f && r.progress >= 0.5f && r.progress - before < 0.25f) r.pastHalfway = true;
  // The limit of 0.25 tells the half-lap from the finish line. Going from 0.51 to 0.49 is a change
  // of 0.02 and disarms; crossing the line forwards from 0.99 to 0.01 is a change of 0.98 and
  // leaves the flag armed for the lap rules.
  if (before >= 0.5f && r.progress < 0.5f && before - r.progress < 0.25f) r.pastHalfway = false;
  // The racer keeps a pointer to a member of this race, so the race has to exist for as long as
  // the ships are ticked.
  racer->placement.node = r.pastHalfway ? &m_endOfLap : &m_startArea;
}

// Input and node are set before the tick, so the ships and lap rules work with this frame's
// values. Observe comes last to read the counts that tick left behind.
void RaceSimulation::Step() {
  const float t = RaceTime();
  for (Racer& r : m_racers) {
    if (m_settings.scriptedDrivers) r.driver.Drive(t);
    PlaceForLapCount(r);
  }
  m_engine.Tick(kStep);
  ++m_frame;
  Observe();
}

void RaceSimulation::Observe() {
  for (Racer& r : m_racers) {
    const Ship* ship = r.ship.Get();
    if (!ship) continue;
    // A lap is done when the count moves on; its time is the one the ship kept for it.
    while (r.lapsSeen < ship->myLapCount) {
      // Disarmed with each counted lap, so the ship must pass the half-lap again before it gets
      // the end-of-lap node.
      r.pastHalfway = false;
      // While lapsSeen is negative, a move of the count completes no lap: going from -1 to 0
      // stores no time, going from 0 to 1 stores lapTime[0].
      if (r.lapsSeen >= 0) {
        const auto lap = static_cast<std::size_t>(r.lapsSeen);
        // A lap beyond the ship's own array is entered as 0, so that the position in lapTimes
        // still matches the lap.
        r.lapTimes.push_back(lap < ship->lapTime.size() ? ship->lapTime[lap] : 0.0f);
      }
      ++r.lapsSeen;
    }
    // A negative finishTime means still racing. It is set once, at the first step that sees the
    // finish, and later steps leave it alone.
    if (ship->HasFinishedLevel && r.finishTime < 0) r.finishTime = RaceTime();
  }
}

bool RaceSimulation::AllFinished() const {
  return std::all_of(m_racers.begin(), m_racers.end(), [](const Racer& r) { return r.finishTime >= 0; });
}

}  // namespace SKV
