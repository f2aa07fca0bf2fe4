#pragma once
// The program's command line: the main road's options, or one of its commands (sim, race,
// snapshot, backend) with its own. One definition serves the parsing, the usage line a
// misuse prints and the help, so they cannot drift apart.
//
// A misuse (an unknown option or command, a value out of range or malformed, an option or
// flag given twice, a flag given a value, options that do not go together) prints the reason
// and the command's usage and exits 2 before anything runs; `--help` prints the command's options and exits 0.

#include <iosfwd>
#include <string>
#include <vector>

#include "road/DevicesRace.hpp"
#include "road/MainRoad.hpp"
#include "race/RaceCommand.hpp"
#include "race/RaceSnapshots.hpp"
#include "race/SimCommand.hpp"
#include "race/SnapshotCommand.hpp"
#include "server/ServerOptions.hpp"

namespace Aerorig {

enum class Command { MainRoad, Sim, Race, DevicesRace, Snapshot, Backend };

struct ParsedCommandLine {
  // Set when the parsing alone ends the program: 0 after the help, 2 after a misuse.
  int exitCode = -1;
  Command command = Command::MainRoad;
  MainRoadOptions road;
  SimArgs sim;
  RaceOptions race;
  DevicesRaceOptions devicesRace;
  SnapshotArgs snapshot;
  Server::ServerOptions backend;
  std::string storePublicKeyFile;  // the back-end's; empty: the store stand-in's key
  SnapshotsRequest pictures;  // the road's and the races'
};

// `args` without the program's name. The help goes to `out`, a misuse's reason and usage
// to `err`.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Parses and runs; returns the exit code.
int RunCommandLine(const std::vector<std::string>& args);

}  // namespace Aerorig
