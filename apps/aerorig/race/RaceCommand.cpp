#include "race/RaceCommand.hpp"

#include "road/DevicesRace.hpp"
#include "race/HudNarration.hpp"
#include "race/RaceSetup.hpp"
#include "race/RaceSnapshots.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/root/CoreGameSystems.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/states/race/LevelCompleteState.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/audio/BootSceneAudio.hpp"
#include "game/presentation/effects/Pictures.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/FlameDataSO.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/ShipDataSO.hpp"
#include "game/race/ship/ShipMacros.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/track/building/TrackAsset.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"

namespace Aerorig {

namespace {

using namespace SKV;
using namespace SKV::Managers;
using namespace RaceSetup;

constexpr float kStep = 1.0f / 60.0f;
// From the end of one race's results to the next race's start (the next track loads).
constexpr float kBetweenRacesLimit = 120.0f;
// How long a finished race waits for the try-out's film to be written.
constexpr int kFilmWaitFrames = 600;

// One line, or a first line and the rows below it, stamped with the game time.
void Say(std::FILE* out, const std::string& line) {
  if (out) std::fprintf(out, "[%7.2fs] %s\n", Platform::Time::time(), line.c_str());
}

// Prints what a player would see: the game flow, the start, laps, places, the results
// countdown and the final placement.
class RaceNarrator : public IStateManagerListener {
 public:
  RaceNarrator(RaceManager& races, ShipManager& ships, LevelManager& levels, int raceCount, std::FILE* out)
      : m_races(races), m_ships(ships), m_levels(levels), m_raceCount(raceCount), m_out(out) {}

  void OnStateChanged(EnumValue oldState, EnumValue newState) override {
    Say(m_out, "game flow: " + oldState.ToString() + " -> " + newState.ToString());
    // The results are over: the next race is on its way. (A change is announced after the
    // states it led to: the next race's start can come before the end of the results.)
    if (m_results && newState != EGameplayState::LevelComplete) NextRace();
    if (newState == EGameplayState::Play && !m_started && !Ended()) {
      const LevelConfig* level = m_levels.CurrentLevel();
      m_record = RaceRecord{level ? level->Scene : std::string("?"), {}};
      if (m_raceCount > 1)
        Say(m_out, "race " + std::to_string(m_records.size() + 1) + " of " + std::to_string(m_raceCount) + " on " +
                       m_record.track);
      std::string field;
      for (const auto& ref : m_ships.LoadedShips)
        if (const NetworkedShip* racer = ref.Get()) field += (field.empty() ? "" : ", ") + Label(*racer);
      Say(m_out, "start: " + field);
      m_started = true;
    }
    if (newState == EGameplayState::LevelComplete && !m_results) {
      m_results = true;
      // Offline the results lead back to the same track; a run of races goes on to the track
      // the boss of an online session would pick next (random tracks), before the results
      // run out.
      if (RacesEnded() + 1 < m_raceCount) {
        const std::int32_t next = m_levels.GetNextLevelId(m_levels.GetLevelId(m_levels.CurrentLevel()),
                                                          LevelFilter::ApprovedMultiplayerFilter());
        if (next >= 0) m_levels.SetTargetLevel(&m_levels.Levels()[static_cast<std::size_t>(next)]);
      }
    }
  }

  // Called once per frame after the engine ran.
  void Observe() {
    if (!m_started) return;
    for (const auto& ref : m_ships.LoadedShips) {
      const NetworkedShip* racer = ref.Get();
      const Ship* ship = racer ? racer->shipControl.Get() : nullptr;
      if (!ship) continue;
      int& seen = m_lapsSeen.try_emplace(racer, -1).first->second;
      while (seen < ship->myLapCount) {
        if (seen >= 0) {
          const auto lap = static_cast<std::size_t>(seen);
          const float time = lap < ship->lapTime.size() ? ship->lapTime[lap] : 0.0f;
          Say(m_out, Label(*racer) + ": lap " + std::to_string(seen + 1) + " in " + Seconds(time) + " s" +
                         (ship->HasFinishedLevel ? ", finished" : ""));
        }
        ++seen;
      }
    }
    if (auto* placements = m_races.GetRacePlacements()) {
      // Listed into last frame's spare list: no list is made a frame.
      std::vector<const IRacer*>& order = m_spareOrder;
      order.clear();
      // Compared as racers; each is looked up as a ship only when the line is written.
      for (const auto* placement : *placements) order.push_back(placement->MyShip.Get());
      if (order != m_order && !m_results) {
        std::string line;
        for (std::size_t i = 0; i < order.size(); ++i) {
          const NetworkedShip* racer = NetworkedShip::Of(order[i]);
          line += (i ? "  " : "") + std::to_string(i + 1) + ". " + (racer ? Label(*racer) : "?");
        }
        Say(m_out, "places: " + line);
      }
      std::swap(m_order, order);
    }
  }

  void ResultsSecond(int seconds) {
    if (seconds == m_lastSecond) return;
    m_lastSecond = seconds;
    Say(m_out, "results: next race in " + std::to_string(seconds) + " s");
    if (seconds == 0) FinalPlacement();
  }

  void FinalPlacement() {
    auto* placements = m_races.GetFinalPlacement();
    if (!placements) return;
    Say(m_out, "final placement:");
    m_record.placement.clear();
    for (const auto* placement : *placements) {
      const NetworkedShip* racer = NetworkedShip::Of(placement->MyShip.Get());
      const Ship* ship = racer ? racer->shipControl.Get() : nullptr;
      if (!racer) continue;
      m_record.placement.push_back(Label(*racer));
      std::string laps;
      for (int i = 0; ship && i < std::min<int>(ship->myLapCount, static_cast<int>(ship->lapTime.size())); ++i)
        laps += (laps.empty() ? "" : " ") + Seconds(ship->lapTime[static_cast<std::size_t>(i)]);
      if (m_out)
        std::fprintf(m_out, "  %d. %-16s %s  laps [%s]\n", placement->m_place, Label(*racer).c_str(),
                  ship && ship->HasFinishedLevel ? ("finished in " + Seconds(placement->raceTime) + " s").c_str()
                                                 : "still racing",
                  laps.c_str());
    }
  }

  // Races whose results are over.
  int RacesEnded() const noexcept { return static_cast<int>(m_records.size()); }
  bool Ended() const noexcept { return RacesEnded() >= m_raceCount; }
  bool Racing() const noexcept { return m_started && !m_results; }
  const std::vector<RaceRecord>& Records() const noexcept { return m_records; }

 private:
  void NextRace() {
    m_records.push_back(std::move(m_record));
    m_record = {};
    m_started = m_results = false;
    m_lastSecond = -1;
    m_order.clear();
    m_lapsSeen.clear();
  }

  std::string Label(const NetworkedShip& racer) const {
    return &racer == m_ships.m_playerShip.Get() ? std::string("You") : racer.MyName;
  }

  RaceManager& m_races;
  ShipManager& m_ships;
  LevelManager& m_levels;
  int m_raceCount;
  std::FILE* m_out;
  bool m_started = false, m_results = false;
  int m_lastSecond = -1;
  RaceRecord m_record;
  std::vector<RaceRecord> m_records;
  std::vector<const IRacer*> m_order, m_spareOrder;
  std::map<const NetworkedShip*, int> m_lapsSeen;
};

}  // namespace

RaceResult RunOfflineRace(const RaceOptions& options, std::FILE* out) {
  RaceResult result;
  Platform::Console::SetEcho(false);
  auto engine = std::make_unique<Platform::Engine>();
  if (!options.pictures && !options.raceRecording && !options.recorderQuickstart) Pictures::NoneTaken(*engine);
  engine->Boot();
  Platform::Random::InitState(options.seed);

  if (!RegisterRacerTemplate(result.failure)) return result;
  for (const char* track : kTracks)
    if (!TrackBuilder::RegisterScene(track)) {
      result.failure = std::string("track \"") + track + "\" cannot be read";
      return result;
    }
  Platform::SceneManager::RegisterScene(States::NotStartedState::GameSceneName, [](Platform::Scene&) {});
  Platform::Physics::IgnoreLayerCollision(kShipLayer, kShipLayer, true);
  RegisterRaceManagers();
  CreateBootSceneAudio();
  GameManager& game =
      Platform::GameObject::Create("GameManager").AddComponent<GameManager>(GameManager::kDefaultFirstScene, RaceConfig());
  if (game.StartupError()) {
    result.failure = "the game root did not start: " + *game.StartupError();
    return result;
  }
  auto* ships = GameManager::Get<ShipManager>();
  auto* races = GameManager::Get<RaceManager>();
  auto* levels = GameManager::Get<LevelManager>();
  auto* states = GameManager::StateManager();
  if (!ships || !races || !levels || !states) {
    result.failure = "the race's managers did not start";
    return result;
  }

  RaceNarrator narrator(*races, *ships, *levels, std::max(1, options.races), out);
  HudNarrator hud([&](const std::string& line) {
    result.hudEvents.push_back(line);
    Say(out, line);
  });
  states->AddListener(&narrator);
  auto& results = states->GameplayMainState().LevelComplete();
  const auto resultsHandle = results.OnCountdownTimeChanged.Add([&](int s) { narrator.ResultsSecond(s); });
  std::unique_ptr<RaceRecordingCheck> raceRecording;
  if (options.raceRecording)
    raceRecording = std::make_unique<RaceRecordingCheck>([&](const std::string& line) { Say(out, line); }, result.raceRecording);
  std::unique_ptr<QuickstartFilm> quickstart;
  if (options.recorderQuickstart)
    quickstart = std::make_unique<QuickstartFilm>([&](const std::string& line) { Say(out, line); }, result.quickstartVideo,
                                                  std::max(1, options.races));

  if (out) {
    if (options.races > 1)
      std::fprintf(out, "%d races from %s: you and %d bots, seed %d, frames of 1/60 s\n", options.races,
                   options.track.c_str(), options.bots, options.seed);
    else
      std::fprintf(out, "race on %s: you and %d bots, seed %d, frames of 1/60 s\n", options.track.c_str(),
                   options.bots, options.seed);
  }
  const auto& list = levels->Levels();
  const auto level = std::find_if(list.begin(), list.end(), [&](const LevelConfig& l) { return l.Scene == options.track; });
  if (level == list.end()) {
    result.failure = "no track \"" + options.track + "\"";
    return result;
  }
  levels->SetTargetLevel(&*level);
  states->ChangeState(EGameplayState::NotStarted);
  // The race scene is open now and the track loads beside it: the bots wait in the scene, and
  // stay in it from one race to the next.
  for (int i = 1; i <= options.bots; ++i) AddSceneBot(i);

  // Each race has its time from its start to the end of its results, by its length; the way
  // from there to the next start has its own.
  int drivenRaces = 0, endedRaces = 0;
  float limit = kBetweenRacesLimit;
  float deadline = limit;
  bool stopped = false;
  while (!narrator.Ended() && Platform::Time::time() < deadline) {
    engine->Tick(kStep);
    if (narrator.Racing() && drivenRaces == narrator.RacesEnded()) {
      ++drivenRaces;
      auto* multilap = dynamic_cast<Multilap*>(races->Rules());
      if (multilap && options.laps > 0) multilap->MultilapConfig.TotalLaps = options.laps;
      limit = RaceTimeLimit(multilap ? multilap->MultilapConfig.TotalLaps : 1);
      deadline = Platform::Time::time() + limit;
      // The player's ship is flown by the bot driver, as a bot would fly it.
      if (NetworkedShip* player = ships->GetPlayerShip()) player->AIControl();
    }
    narrator.Observe();
    hud.Observe();
    if (raceRecording) raceRecording->Frame();
    if (quickstart) quickstart->Frame();
    bool stoppedByCaller = options.afterFrame && !options.afterFrame();
    if (narrator.RacesEnded() != endedRaces) {
      endedRaces = narrator.RacesEnded();
      limit = kBetweenRacesLimit;
      deadline = Platform::Time::time() + limit;
    }
    if (stoppedByCaller) {
      stopped = true;
      break;
    }
  }
  if (!narrator.Ended() && !stopped && out)
    std::fprintf(out, "aerorig race: stopped after %.0f s without an end\n", static_cast<double>(limit));
  // The film is closed as the race leaves its Play state; its file may still be on its way.
  if (quickstart) quickstart->Finish();
  for (int frame = 0; quickstart && quickstart->Pending() && frame < kFilmWaitFrames; ++frame) {
    engine->Tick(kStep);
    quickstart->Frame();
  }

  results.OnCountdownTimeChanged.Remove(resultsHandle);
  states->RemoveListener(&narrator);
  result.races = narrator.Records();
  result.ended = narrator.Ended();
  return result;
}

int RunRace(RaceOptions options, const SnapshotsRequest& request) {
  bool failed = false;
  std::unique_ptr<RaceSnapshots> pictures = RaceSnapshots::Open(request, "aerorig race", failed);
  if (failed) return 1;
  if (pictures) options.afterFrame = [&] { return pictures->AfterFrame(); };
  options.pictures = pictures != nullptr;

  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const RaceResult result = RunOfflineRace(options, stdout);
  if (!result.failure.empty()) {
    std::fprintf(stderr, "aerorig race: %s\n", result.failure.c_str());
    return 1;
  }
  // A recorder that was asked for and wrote nothing fails the run, with its reason.
  bool recorded = true;
  for (const std::string* failure : {&result.raceRecording.failure, &result.quickstartVideo.failure})
    if (!failure->empty()) {
      std::fprintf(stderr, "aerorig race: %s\n", failure->c_str());
      recorded = false;
    }
  if (options.raceRecording && result.raceRecording.file.empty() && result.raceRecording.failure.empty() && result.ended) {
    std::fprintf(stderr, "aerorig race: no race recording was written\n");
    recorded = false;
  }
  if (options.recorderQuickstart && result.quickstartVideo.file.empty() && result.quickstartVideo.failure.empty() &&
      result.ended) {
    std::fprintf(stderr, "aerorig race: the recorder quickstart filmed nothing\n");
    recorded = false;
  }
  if (pictures && !ReportSnapshots(*pictures, "aerorig race")) return 1;
  return result.ended && recorded ? 0 : 1;
}

}  // namespace Aerorig
