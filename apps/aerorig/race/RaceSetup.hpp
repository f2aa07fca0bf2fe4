#pragma once
// What the offline race and the race between devices share: the racer template, the race's
// managers and the track list.

#include <filesystem>
#include <string>

#include "game/core/root/GameManager.hpp"
#include "game/net/race/RacerTemplate.hpp"

namespace Aerorig::RaceSetup {

inline constexpr const char* kRacerTemplate = SKV::RacerTemplate::kName;
inline constexpr const char* kTracks[] = {"oval", "circuit", "sbends", "narrows"};
inline constexpr int kShipLayer = SKV::RacerTemplate::kShipLayer;
// The highlight recorder's pictures: rows and frames per second.
inline constexpr int kRecordingHeight = 180;
inline constexpr int kRecordingFrameRate = 10;
// Races in a row that `--races` takes.
inline constexpr int kMaxRaces = 10;

// Seconds a race of that many laps may take from its start to the end of its results before
// it is stopped: a longer race gets longer.
float RaceTimeLimit(int laps);
bool IsTrack(const std::string& name);
std::string Seconds(float s);

// The racer template every racer of the race is made from (SKV::RacerTemplate). Registered
// once per process.
bool RegisterRacerTemplate(std::string& error);
// The ship, race and level managers with the core systems, the race presentation and a
// cosmetic catalogue whose ships and trails are the presentation's own (placeholders for
// the rest).
void RegisterRaceManagers();
SKV::GameManagerConfig RaceConfig();

// An offline bot of the race scene, named "Bot <index>": the set-up keeps it, seats it and
// starts it with the player.
void AddSceneBot(int index);

// The devices' files live in a folder of their own, gone when the run ends, so no run
// inherits another's accounts or saved state.
struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder(const std::string& prefix, int seed);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace Aerorig::RaceSetup
