#include "CommandLine.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <iterator>

#include "game/party/PartySystemConfig.hpp"
#include "services/BackendCommand.hpp"
#include "race/RaceSetup.hpp"

namespace Aerorig {

namespace {

constexpr long kMaxSeed = 1000000000;
// Open connections the back-end can be told to allow: each is a descriptor.
constexpr long kMaxConnections = 1000000;
// Game seconds a race may run: what `--at` and `--drop-boss-at` can point into.
constexpr float kRaceSeconds = 900.0f;

// A whole number in [min, max] written plainly: digits, a minus sign only where negatives
// are allowed; no spaces, no plus sign, no other base. The text is rewritten without its
// leading zeros, so the conversion behind it cannot read "010" as eight.
CLI::Validator WholeNumber(long min, long max) {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        const std::string refusal = "takes a whole number from " + range + ", not \"" + text + "\"";
        const std::size_t first = text.starts_with('-') && min < 0 ? 1 : 0;
        if (first == text.size() || text.find_first_not_of("0123456789", first) != std::string::npos) return refusal;
        long value = 0;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (failure != std::errc() || end != text.data() + text.size() || value < min || value > max) return refusal;
        text = std::to_string(value);
        return {};
      },
      range);
}

// Seconds in [min, max] written plainly: digits with at most one decimal point; no sign, no
// exponent, no spaces.
CLI::Validator Seconds(float min, float max) {
  const std::string range = RaceSetup::Seconds(min) + " to " + RaceSetup::Seconds(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        const std::string refusal = "takes seconds from " + range + ", not \"" + text + "\"";
        const std::size_t dot = text.find('.');
        const bool plain = text.find_first_not_of("0123456789.") == std::string::npos &&
                           text.find_first_of("0123456789") != std::string::npos &&
                           (dot == std::string::npos || text.find('.', dot + 1) == std::string::npos);
        if (!plain) return refusal;
        float value = 0.0f;
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (failure != std::errc() || end != text.data() + text.size() || !(value >= min && value <= max))
          return refusal;
        return {};
      },
      range + " s");
}

// An empty value would be taken for no value at all: a folder or file named "" is refused.
const CLI::Validator NotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "takes a name, not an empty text" : std::string(); },
    "");

CLI::Validator Track() {
  return CLI::IsMember(std::vector<std::string>(std::begin(RaceSetup::kTracks), std::end(RaceSetup::kTracks)));
}

// A value option, named --name and shown with the metavariable in the usage and the help.
template <typename T>
CLI::Option* Add(CLI::App& app, const std::string& name, T& value, const char* metavar, const std::string& what) {
  return app.add_option(name, value, what)->type_name(metavar);
}

struct Flag {
  const CLI::App* command;
  const CLI::Option* option;
};

// A flag: given twice or given a value ("--race-recording=0"), it is a misuse. The library
// would take the last of several and read a value as the flag's setting, so a mistyped line
// could turn a flag off without a word.
CLI::Option* AddFlag(CLI::App& app, const std::string& name, bool& value, const std::string& what,
                     std::vector<Flag>& flags) {
  CLI::Option* flag = app.add_flag(name, value, what)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  flags.push_back({&app, flag});
  return flag;
}

// The first of the command's flags that the line gives a value, as "--name=value".
std::string FlagGivenAValue(const std::vector<std::string>& args, const CLI::App& command,
                            const std::vector<Flag>& flags) {
  for (const Flag& flag : flags) {
    if (flag.command != &command) continue;
    const std::string given = "--" + flag.option->get_lnames().front() + "=";
    for (const std::string& arg : args)
      if (arg.starts_with(given)) return given.substr(0, given.size() - 1) + " is a flag and takes no value, not \"" + arg + "\"";
  }
  return {};
}

CLI::Option* AddSnapshots(CLI::App& app, std::string& folder, float& every) {
  CLI::Option* snapshots = Add(app, "--snapshots", folder, "DIR",
                               "leave pictures of the races in DIR (made when missing; its parent must exist)")
                               ->check(NotEmpty);
  Add(app, "--every", every, "S", "game seconds between two pictures (default 1)")
      ->check(Seconds(0.01f, 3600.0f))
      ->needs(snapshots);
  return snapshots;
}

// One line of every option the command takes, from the same definitions as the parsing.
std::string UsageLine(const CLI::App& app, const std::string& path) {
  std::string line = "usage: " + path;
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_lnames().empty() || option->get_lnames().front() == "help") continue;
    std::string text = "--" + option->get_lnames().front();
    if (const std::string type = option->get_type_name(); option->get_type_size() > 0 && !type.empty())
      text += " " + type.substr(0, type.find(':'));
    line += " " + (option->get_required() ? text : "[" + text + "]");
  }
  return line;
}

std::string CommandPath(const CLI::App& app, const CLI::App* command) {
  return command ? app.get_name() + " " + command->get_name() : app.get_name();
}

// What a misuse is told: the reason, then the usage of the command it was for.
void TellMisuse(const CLI::App& app, const CLI::App* command, const std::string& reason, std::ostream& err) {
  const std::string path = CommandPath(app, command);
  err << path << ": " << reason << "\n";
  if (command) {
    err << UsageLine(*command, path) << "\n";
  } else {
    err << UsageLine(app, path) << "\n";
    err << "       " << path << " COMMAND [OPTIONS], COMMAND one of:";
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; })) err << " " << sub->get_name();
    err << "\n";
  }
  err << "(" << path << " --help tells what each option does)\n";
}

// An option given twice: the library tells it as a count of values.
std::string Repeated(const CLI::App& app, const CLI::App* command) {
  for (const CLI::Option* option : (command ? *command : app).get_options())
    if (option->count() > 1 && !option->get_lnames().empty())
      return "--" + option->get_lnames().front() + " is given more than once";
  return {};
}

// The reason of an unknown word: an option, a command or a stray value.
std::string Unknown(const std::vector<std::string>& extras, bool commandGiven) {
  const std::string& first = extras.front();
  if (first.starts_with('-')) return "unknown option " + first;
  return commandGiven ? "unexpected argument " + first : "unknown command " + first;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ParsedCommandLine parsed;
  CLI::App app("Aerorig Racer, headless. Without a command: the game's main road as a player follows it, from the "
               "sign-in to the last race's results.",
               "aerorig");
  app.require_subcommand(0, 1);
  app.footer("aerorig COMMAND --help lists the command's options.");
  std::vector<Flag> flags;

  // The main road.
  MainRoadOptions& road = parsed.road;
  road.tutorial = true;
  std::string roadPictures;
  float roadEvery = SnapshotsRequest::kDefaultEvery;
  std::vector<CLI::Option*> roadOptions = {
      Add(app, "--devices", road.devices, "D", "simulated devices in one process, each with its own guest, one party")
          ->transform(WholeNumber(1, Tessarine::Party::PartySystemConfig{}.GetMaxMemberCount())),
      Add(app, "--races", road.races, "N", "races of the session (default 2)")->transform(WholeNumber(1, 20)),
      Add(app, "--seed", road.seed, "S", "the same seed gives the same output")->transform(WholeNumber(0, kMaxSeed)),
      AddFlag(app, "--drop-leader", road.dropLeaderBetweenRaces,
              "with several devices, the party's leader loses its connection after the first race", flags),
  };
  roadOptions.push_back(AddSnapshots(app, roadPictures, roadEvery));

  // sim
  SimArgs& sim = parsed.sim;
  CLI::App* simCommand = app.add_subcommand("sim", "scripted ships fly round a track; lap times and contacts");
  Add(*simCommand, "--track", sim.settings.track, "NAME", "oval, circuit, sbends or narrows")->required()->check(Track());
  Add(*simCommand, "--ships", sim.settings.ships, "N", "ships in the race (default 1)")
      ->transform(WholeNumber(1, SKV::RaceSimulation::kMaxShips));
  Add(*simCommand, "--seconds", sim.seconds, "S", "seconds of race to fly")->required()->check(Seconds(0.01f, 86400.0f));
  Add(*simCommand, "--laps", sim.settings.laps, "L", "laps of the race (default 2)")->transform(WholeNumber(1, 100));
  Add(*simCommand, "--csv", sim.csv, "FILE", "write every ship's trajectory, frame by frame")->check(NotEmpty);

  // race, offline or between devices
  RaceOptions& race = parsed.race;
  int devices = 0, bots = -1, laps = 0, seed = race.seed, races = race.races;
  float dropBossAt = -1.0f;
  std::string racePictures;
  float raceEvery = SnapshotsRequest::kDefaultEvery;
  CLI::App* raceCommand = app.add_subcommand(
      "race", "an offline race through the game flow, or with --devices a race between simulated devices");
  CLI::Option* trackOption =
      Add(*raceCommand, "--track", race.track, "NAME", "oval (default), circuit, sbends or narrows")->check(Track());
  Add(*raceCommand, "--bots", bots, "N", "bots in the race (offline at most 7, default 5; between devices the seats "
                                         "left of 6 by default, at most 12 seats)")
      ->transform(WholeNumber(0, DevicesRaceOptions::kMaxSeats - 2));
  Add(*raceCommand, "--laps", laps, "L", "laps of each race (default: the track's own)")->transform(WholeNumber(1, 100));
  Add(*raceCommand, "--seed", seed, "S", "the same seed gives the same race")->transform(WholeNumber(0, kMaxSeed));
  Add(*raceCommand, "--races", races, "N", "races in a row with the same racers")
      ->transform(WholeNumber(1, RaceSetup::kMaxRaces));
  CLI::Option* devicesOption =
      Add(*raceCommand, "--devices", devices, "D", "race between this many simulated devices in one process")
          ->transform(WholeNumber(2, DevicesRaceOptions::kMaxDevices));
  Add(*raceCommand, "--drop-boss-at", dropBossAt, "S", "cut the boss's device off this long into the race")
      ->check(Seconds(0.0f, kRaceSeconds))
      ->needs(devicesOption);
  AddFlag(*raceCommand, "--race-recording", race.raceRecording,
          "the developer race recorder writes the first race to the data folder's RaceRecordings and replays it", flags)
      ->excludes(devicesOption);
  AddFlag(*raceCommand, "--recorder-quickstart", race.recorderQuickstart,
          "the screen recorder's try-out films each race into the data folder's gameplay.mp4", flags)
      ->excludes(devicesOption);
  AddSnapshots(*raceCommand, racePictures, raceEvery);

  // snapshot
  SnapshotArgs& snapshot = parsed.snapshot;
  CLI::App* snapshotCommand = app.add_subcommand("snapshot", "one picture of an offline race at a moment");
  Add(*snapshotCommand, "--track", snapshot.track, "NAME", "oval, circuit, sbends or narrows")->required()->check(NotEmpty);
  Add(*snapshotCommand, "--at", snapshot.at, "SECONDS", "game time of the picture (default: as the race starts)")
      ->check(Seconds(0.0f, kRaceSeconds));
  Add(*snapshotCommand, "--out", snapshot.out, "FILE.png", "the picture's file")->required()->check(NotEmpty);

  // backend
  Server::ServerOptions& backend = parsed.backend;
  int port = 7350;
  std::string data;
  CLI::App* backendCommand = app.add_subcommand("backend", "the embedded back-end alone, until interrupted");
  Add(*backendCommand, "--port", port, "P", "loopback port (default 7350; 0: any free one)")->transform(WholeNumber(0, 65535));
  Add(*backendCommand, "--data", data, "DIR", "where its store lives (default: the data folder's backend)")
      ->check(NotEmpty);
  Add(*backendCommand, "--max-connections", backend.maxConnections, "N",
      "connections open at once, sockets included (default 4096; kept under the descriptor limit)")
      ->transform(WholeNumber(1, kMaxConnections));
  Add(*backendCommand, "--max-connections-per-address", backend.maxConnectionsPerAddress, "N",
      "of those, what one peer address may hold (default: a quarter)")
      ->transform(WholeNumber(1, kMaxConnections));
  AddFlag(*backendCommand, "--expose-email-codes", backend.exposeEmailCodes,
          "for local test runs: the codes a mail would carry are readable on loopback", flags);
  Add(*backendCommand, "--store-public-key", parsed.storePublicKeyFile, "FILE",
      "the platform store's public key its receipts are checked with (hex; default: the store stand-in's, "
      "made beside the data folder)")
      ->check(NotEmpty);

  for (CLI::App* command : {simCommand, raceCommand, snapshotCommand, backendCommand}) command->allow_extras()->footer("");
  app.allow_extras();

  // The library takes its arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  const auto commandOf = [&]() -> const CLI::App* {
    const auto chosen = app.get_subcommands();
    return chosen.empty() ? nullptr : chosen.front();
  };
  const auto misuse = [&](const std::string& reason) {
    TellMisuse(app, commandOf(), reason, err);
    parsed.exitCode = 2;
    return parsed;
  };
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    parsed.exitCode = 0;
    return parsed;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    parsed.exitCode = 0;
    return parsed;
  } catch (const CLI::ParseError& e) {
    // A word the command does not know explains the rest better than what it lacks.
    const std::vector<std::string> extras = app.remaining(true);
    if (!extras.empty()) return misuse(Unknown(extras, commandOf() != nullptr));
    if (const std::string valued = FlagGivenAValue(args, commandOf() ? *commandOf() : app, flags); !valued.empty())
      return misuse(valued);
    const std::string repeated = Repeated(app, commandOf());
    if (!repeated.empty()) return misuse(repeated);
    // The library tells a value missing as a count of values: "--laps: 1 required L missing".
    const std::string told = e.what();
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && told.ends_with(" missing") && told.find(':') != std::string::npos)
      return misuse(told.substr(0, told.find(':')) + " needs a value");
    return misuse(told);
  }
  const CLI::App* command = commandOf();
  if (const std::vector<std::string> extras = app.remaining(true); !extras.empty())
    return misuse(Unknown(extras, command != nullptr));
  if (const std::string valued = FlagGivenAValue(args, command ? *command : app, flags); !valued.empty())
    return misuse(valued);

  if (!command) {
    parsed.command = Command::MainRoad;
    parsed.pictures = {roadPictures, roadEvery};
  } else if (std::any_of(roadOptions.begin(), roadOptions.end(), [](const CLI::Option* o) { return o->count() > 0; })) {
    return misuse("the main road's options go without a command");
  } else if (command == simCommand) {
    parsed.command = Command::Sim;
  } else if (command == snapshotCommand) {
    parsed.command = Command::Snapshot;
  } else if (command == backendCommand) {
    if (backend.maxConnectionsPerAddress > backend.maxConnections)
      return misuse("--max-connections-per-address is a share of --max-connections");
    parsed.command = Command::Backend;
    backend.port = static_cast<std::uint16_t>(port);
    backend.dataDir = data;
  } else if (devicesOption->count() > 0) {
    parsed.command = Command::DevicesRace;
    parsed.pictures = {racePictures, raceEvery};
    DevicesRaceOptions& networked = parsed.devicesRace;
    networked.devices = devices;
    networked.track = race.track;
    networked.bots = bots;
    networked.laps = laps;
    networked.seed = seed;
    networked.races = races;
    networked.dropBossAt = dropBossAt;
    if (bots >= 0 && devices + bots > DevicesRaceOptions::kMaxSeats)
      return misuse("at most " + std::to_string(DevicesRaceOptions::kMaxSeats) + " seats in a race");
    if (trackOption->count() > 0 && races > 1)
      return misuse("--track picks the track of one race; over --races the game picks them");
  } else {
    parsed.command = Command::Race;
    parsed.pictures = {racePictures, raceEvery};
    if (bots > 7) return misuse("--bots takes a whole number from 0 to 7 offline");
    race.bots = bots >= 0 ? bots : race.bots;
    race.laps = laps;
    race.seed = seed;
    race.races = races;
  }
  return parsed;
}

int RunCommandLine(const std::vector<std::string>& args) {
  const ParsedCommandLine parsed = ParseCommandLine(args, std::cout, std::cerr);
  std::cout.flush();
  if (parsed.exitCode >= 0) return parsed.exitCode;
  switch (parsed.command) {
    case Command::MainRoad: return RunMainRoadCommand(parsed.road, parsed.pictures);
    case Command::Sim: return RunSim(parsed.sim);
    case Command::Race: return RunRace(parsed.race, parsed.pictures);
    case Command::DevicesRace: return RunDevicesRaceCommand(parsed.devicesRace, parsed.pictures);
    case Command::Snapshot: return RunSnapshot(parsed.snapshot);
    case Command::Backend: return RunBackend(parsed.backend, parsed.storePublicKeyFile);
  }
  return 2;
}

}  // namespace Aerorig
