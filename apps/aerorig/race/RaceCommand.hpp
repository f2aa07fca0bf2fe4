#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "race/QuickstartFilm.hpp"
#include "race/RaceRecordingCheck.hpp"
#include "race/RaceSnapshots.hpp"

namespace Aerorig {

struct RaceOptions {
  std::string track = "oval";  // the first race's; the game picks the next ones
  int bots = 5;
  int laps = 0;  // 0: the track's own
  int seed = 1;
  // Called after every frame, once the narrators have seen it; false stops the race there.
  std::function<bool()> afterFrame;
  int races = 1;  // in a row, the same racers
  // The developer race recorder writes the first race to the data folder and replays it.
  bool raceRecording = false;
  // The screen recorder's try-out films the race into the data folder's "gameplay.mp4".
  bool recorderQuickstart = false;
  // Pictures are taken of the race by whoever afterFrame calls. Without them, and without the
  // recorders, no camera draws: what only a picture shows is left out (Pictures.hpp).
  bool pictures = true;
};

// One race of a run: its track and its final placement, first to last.
struct RaceRecord {
  std::string track;
  std::vector<std::string> placement;
};

struct RaceResult {
  bool ended = false;  // every race's results ran out and the next race was on its way
  std::string failure;  // set when the race could not start
  // What the interface showed as it changed, in order (HudNarrator's lines).
  std::vector<std::string> hudEvents;
  std::vector<RaceRecord> races;  // the races that reached their results, in order
  RaceRecordingReplay raceRecording;  // with RaceOptions::raceRecording
  QuickstartVideo quickstartVideo;    // with RaceOptions::recorderQuickstart
};

// An offline race through the game flow (game root, managers, race states, track loading),
// the player's ship flown by the bot driver, printing to `out` (null: quiet) the start, laps,
// places, what the interface shows, the results countdown and the final placement.
// Deterministic for a seed; frames of 1/60 s, no real time.
RaceResult RunOfflineRace(const RaceOptions& options, std::FILE* out);

// `aerorig race [--track NAME] [--bots N] [--laps L] [--seed S] [--races N] [--race-recording] [--recorder-quickstart]
//  [--snapshots DIR [--every S]]`:
// the offline race above on standard output; with --races, N races in a row, each next track
// the one the game picks after the last; with pictures of it when asked (RaceSnapshots.hpp).
// With `--devices D` the race is networked between D simulated devices instead
// (DevicesRace.hpp). Returns the exit code.
int RunRace(RaceOptions options, const SnapshotsRequest& pictures);

}  // namespace Aerorig
