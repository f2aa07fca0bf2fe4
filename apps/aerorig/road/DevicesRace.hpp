#pragma once
// A networked race between simulated devices in one process: each device boots the game root
// with the real network manager and the race's managers, plays a public race through the
// lobby, the boss fills the seats with bots and every device races to the results. The boss's
// device may be cut off mid-race; the others race on under a new boss. Or its link may go
// quiet for a while; the others take its bots meanwhile. Deterministic for a
// seed: one frame of 1/60 s per step, no real time.

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "race/RaceSnapshots.hpp"

namespace Platform::Realtime {
class DeviceGroup;
}

namespace Aerorig {

struct DevicesRaceOptions {
  static constexpr int kMaxDevices = 4;
  static constexpr int kMaxSeats = 12;  // the devices' racers and the bots
  int devices = 2;
  std::string track = "oval";  // a single race's; with more races the game picks the tracks
  int bots = -1;  // -1: the seats left of six
  int laps = 0;   // 0: the track's own
  int seed = 1;
  // Races in a row in the same session. With more than one, every track is in play and each
  // next race is on a new one (the game's random tracks), and the drop below happens in the
  // second race.
  int races = 1;
  float dropBossAt = -1.0f;  // seconds of race time; below zero: never
  // The boss's link goes quiet (every packet lost both ways) at this race time, for
  // quietBossFor seconds: long enough for the others to take its bots, too short for the
  // cloud to drop it. Below zero: never.
  float quietBossAt = -1.0f;
  float quietBossFor = 2.0f;
  float loss = 0.0f;  // chance 0..1 that a packet of any device is lost, each way
  // Called after every step of the race on the first device, inside it, while it is in the
  // race; false stops the race there.
  std::function<bool()> afterFrame;
  // Called after every step once every device is in the session: a test's hand on the
  // network, such as a peer that is no game at all.
  std::function<void(Platform::Realtime::DeviceGroup&)> afterStep;
};

// One race of the run: its track, and each device's final placement, first to last.
struct DevicesRaceRecord {
  std::string track;
  std::map<std::string, std::vector<std::string>> placements;
};

// What a device let its player hear and feel over the whole run.
struct DeviceOutput {
  double soundSeconds = 0.0;  // of its mix in which some sound played
  int hapticPulses = 0;
};

struct DevicesRaceResult {
  bool raced = false;  // every remaining device reached the results
  double simulatedSeconds = 0.0;  // from the first device's boot to the last results
  std::string failure;
  // What was seen on every frame of the race.
  int mostBossesAtOnce = 0;
  int framesWithoutBoss = 0;  // after the start, outside a boss change-over
  int botsSeen = 0;
  // A bot with no owner or more than one for longer than a hand-over takes.
  int framesWithABotNotOwnedOnce = 0;
  // Times a bot was seen without exactly one owner for a while (changing hands or going away).
  int botHandOvers = 0;
  // The drop, when asked for.
  std::string droppedBoss, newBoss;
  // Racers the dropped device owned (its bots, and its player's racer that races on as a
  // bot), each now owned by one remaining device.
  int botsHandedOver = 0;
  // The last race's: device name -> racer names from first to last.
  std::map<std::string, std::vector<std::string>> placements;
  // Every race that reached its results on every remaining device, in order.
  std::vector<DevicesRaceRecord> races;
  // What the first device's interface showed as it changed, in order (HudNarrator's lines),
  // until its results table showed or it dropped out.
  std::vector<std::string> hudEvents;
  // Device name -> its sound and haptics, a dropped device's up to its drop.
  std::map<std::string, DeviceOutput> outputs;
};

// Runs the race, printing what happens to `out` (null: quiet).
DevicesRaceResult RunDevicesRace(const DevicesRaceOptions& options, std::FILE* out);

// `aerorig race --devices D ... [--snapshots DIR [--every S]]`: the race on standard output,
// with pictures of the first device's race when asked (RaceSnapshots.hpp). Returns the exit
// code.
int RunDevicesRaceCommand(DevicesRaceOptions options, const SnapshotsRequest& pictures);

}  // namespace Aerorig
