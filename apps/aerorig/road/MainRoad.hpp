#pragma once
// The game's main road, headless, as a player would follow it: the services splash signs a
// guest in, the game's boot splash waits for every manager, the hub, matchmaking, the lobby
// with its countdown, the race with its HUD, placement, spectating, the results, the next
// race of the session on a new track, and a clean quit. Several simulated devices share one
// process, each with its own account; or one device races offline against bots.
// The splash signs each device in through the authentication system against the embedded
// back-end, which keeps its accounts in the road's data folder; a second road on the same
// folder resumes them. Deterministic for a seed, for any number of devices: frames of 1/60 s
// of simulated time; every device's traffic takes its turn on the wire between two frames, the
// road waits for it on the wall clock, and simulated time stands still.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "race/HighlightNarration.hpp"
#include "race/RaceSnapshots.hpp"

namespace Aerorig {

struct MainRoadOptions {
  int devices = 1;
  int races = 2;
  int seed = 1;
  // Offline: the hub's offline race, against bots on this device, instead of matchmaking.
  bool offline = false;
  int seats = 6;  // racers a session seats (bots fill the rest)
  int laps = 0;   // 0: each track's own
  // Faults on the road, for the checks.
  int dropDeviceInLobby = -1;  // that device's connection is cut once it is in the first lobby
  int quitMidRace = -1;        // that device's player leaves the first race halfway round
  // The party's leader (the first device) loses its connection after the first race's results.
  bool dropLeaderBetweenRaces = false;
  // That device, a member of the party, turns hostile as the first race starts: it sends the
  // party a leader's party data naming no session, a LEAVE_MATCH and a JOIN_MATCH to a session
  // of its own.
  int hostileMember = -1;
  bool nobodyToMatch = false;  // matchmaking finds no lobby at all
  bool backendStopsInHub = false;  // the back-end stops once the first device is in the hub
  float backendDownAtStart = 0.0f;  // the back-end is down at the start and returns after this long
  // A new guest plays the tutorial race first, lesson by lesson; without, every player is
  // taken as past it.
  bool tutorial = false;
  // Where the back-end and each device's accounts are kept; empty: a folder of this road only.
  std::filesystem::path dataFolder;
  // The devices' own data (the game's saved progress) is kept under the data folder too, as a
  // phone keeps its app's data from one run to the next.
  bool keepDeviceData = false;
  // Called after every frame on the first device, inside it; false stops the road there.
  std::function<bool()> afterFrame;
  // Where the pack opening's pictures go; empty: none.
  std::filesystem::path cardPictures;
};

// One race as one device saw it.
struct RoadRace {
  std::string track;
  std::vector<std::string> placement;  // racer names, first to last
};

struct MainRoadResult {
  std::string failure;  // empty when the road was played to its end
  double simulatedSeconds = 0.0;
  // Device name -> the races it finished, in order.
  std::map<std::string, std::vector<RoadRace>> races;
  // Device name -> the game-flow states it went through, in order.
  std::map<std::string, std::vector<std::string>> flow;
  // Devices that showed the time-out popup in the hub, and whether the reason was cleared.
  std::vector<std::string> timeoutPopups;
  std::vector<std::string> quitCleanly;
  // The analytics events the back-end's collector stored, in arrival order.
  std::vector<std::string> analyticsEvents;
  // Device name -> the account it signed in to, and whether it is a guest.
  std::map<std::string, std::string> accounts;
  std::map<std::string, bool> guests;
  // Devices whose services saw the back-end gone, and the retry popups the splash showed.
  std::vector<std::string> wentOffline;
  std::vector<std::string> signInRetryPopups;
  // Device name -> what the player's pilot was seen doing on its ship: "lean" (with steering
  // and speed), "react" (a hit, an overtake or a cut-out), "celebrate" (at the finish).
  std::map<std::string, std::set<std::string>> pilotAnimations;
  // Device name -> the emotes the racers it owns sent of themselves, bots' and players'.
  std::map<std::string, int> botEmotes;
  std::map<std::string, int> playerEmotes;
  // Devices whose camera rig watched another racer once the player had finished.
  std::vector<std::string> spectatorCameras;
  // Device name -> the game's sounds that played (by name) and the buses of the game's mixer
  // that they reached; the haptic impulses the devices gave.
  std::map<std::string, std::set<std::string>> sounds;
  std::map<std::string, std::set<std::string>> mixerBuses;
  int hapticImpulses = 0;
  // Device name -> the recent-game videos its highlight recorder made, in order, and whether
  // the results screen played each.
  std::map<std::string, std::vector<HighlightSeen>> highlights;
  // Device name -> the recent games its highlights popup listed in the hub at the end.
  std::map<std::string, int> browsedRecentGames;
  // Device name -> the party's changes as it saw them, and what the players did about them
  // (the social popups, the messages, the party's notices), in order.
  std::map<std::string, std::vector<std::string>> party;
  // Device name -> what the player saw of the ads the developer menu forced, in order.
  std::map<std::string, std::vector<std::string>> ads;
  // Device name -> the friend challenge's reward it claimed, as "rank N: what".
  std::map<std::string, std::string> challengeClaims;
  // Device name -> the hub's buttons that went off ("garage", "race"), in order.
  std::map<std::string, std::vector<std::string>> hubPresses;
  // Device name -> the tutorial's lessons it was shown, in order, and the goals it ticked.
  std::map<std::string, std::vector<std::string>> tutorialLessons;
  std::map<std::string, std::vector<std::string>> tutorialObjectives;
  // Device name -> the lessons seen turning the player's ship toward their direction target.
  std::map<std::string, std::vector<std::string>> tutorialGuided;
};

MainRoadResult RunMainRoad(const MainRoadOptions& options, std::FILE* out);

// The road's last line: its races, its simulated time and the devices that agree on every
// race's placement, or where they differ. `agree` is false when they differ.
std::string RoadVerdict(const MainRoadResult& result, int races, bool& agree);

// `aerorig [--devices D] [--races N] [--seed S] [--snapshots DIR [--every S]]`: the main road on
// standard output, with pictures of its races from the first device in DIR when asked.
int RunMainRoadCommand(MainRoadOptions options, const SnapshotsRequest& pictures);

}  // namespace Aerorig
