// The command line: the help of the program and of each command, misuse told with its reason
// and the command's whole usage, strict numbers, and the values each command is given.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.hpp"

namespace {

// Runs the command-line parser on argument lists and looks at its three results: the parsed line,
// the text for standard output and the text for standard error. Exit code 0 stands for help, 2 for
// misuse and -1 for a line whose command is to run, so the value checks first assert -1. The
// parser's own help text serves as the list of options for the usage and repetition tests, which
// keeps them in step with the parser. The parser only fills in values here; no command is run.
struct Parsed {
  Aerorig::ParsedCommandLine line;
  std::string out, err;
};

Parsed Parse(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  // The two texts start out empty and are taken from the streams afterwards, since the streams
  // hold nothing until the parser has returned.
  Parsed parsed{Aerorig::ParseCommandLine(args, out, err), {}, {}};
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

// Returns each option once, however often the text mentions it, so help and usage can be compared
// even where their wording or order differs. `--help` is left out because it is common to all
// commands.
std::set<std::string> OptionNames(const std::string& text) {
  std::set<std::string> names;
  // The match takes as many letters and dashes as it can, so `--max-connections-per-address` is
  // one name and is not mistaken for `--max-connections`. The pattern is a named variable because
  // the iterator keeps a pointer to it.
  const std::regex option("--[a-z][a-z-]*");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    names.insert(it->str());
  names.erase("--help");
  return names;
}

// The road that runs without a command is not in this list, so the tests handle it separately.
const std::vector<std::string> kCommands = {"sim", "race", "snapshot", "backend"};

TEST(CommandLine, HelpListsTheCommandsAndEachCommandsOptions) {
  const Parsed top = Parse({"--help"});
  EXPECT_EQ(top.line.exitCode, 0) << top.err;
  for (const char* word : {"--devices", "--races", "--seed", "--snapshots", "--every"})
    EXPECT_NE(top.out.find(word), std::string::npos) << word << "\n" << top.out;
  for (const std::string& command : kCommands) EXPECT_NE(top.out.find(command), std::string::npos) << command;

  // These sets are compared for equality, not inclusion: an option added to a command's help has
  // to be added here as well, and one that vanishes from the help fails too.
  const std::map<std::string, std::set<std::string>> expected = {
      {"sim", {"--track", "--ships", "--seconds", "--laps", "--csv"}},
      {"race",
       {"--track", "--bots", "--laps", "--seed", "--races", "--devices", "--drop-boss-at", "--race-recording", "--recorder-quickstart", "--snapshots",
        "--every"}},
      {"snapshot", {"--track", "--at", "--out"}},
      {"backend",
       {"--port", "--data", "--max-connections", "--max-connections-per-address", "--expose-email-codes", "--store-public-key"}},
  };
  for (const auto& [command, options] : expected) {
    const Parsed help = Parse({command, "--help"});
    EXPECT_EQ(help.line.exitCode, 0) << command << ": " << help.err;
    EXPECT_EQ(OptionNames(help.out), options) << help.out;
  }
}

TEST(CommandLine, AMisuseTellsItsReasonAndTheWholeUsageOfItsCommand) {
  for (const std::string& command : kCommands) {
    const Parsed help = Parse({command, "--help"});
    const Parsed misuse = Parse({command, "--bogus", "3"});
    EXPECT_EQ(misuse.line.exitCode, 2) << command;
    EXPECT_NE(misuse.err.find("aerorig " + command + ": unknown option --bogus"), std::string::npos) << misuse.err;
    // The text before `usage:` is cut off because the reason names `--bogus`, which would
    // otherwise be collected as one of the command's options.
    const std::string usage = misuse.err.substr(misuse.err.find("usage:"));
    EXPECT_EQ(OptionNames(usage), OptionNames(help.out)) << usage;
  }
  const Parsed road = Parse({"--bogus"});
  EXPECT_EQ(road.line.exitCode, 2);
  EXPECT_NE(road.err.find("unknown option --bogus"), std::string::npos) << road.err;
  EXPECT_EQ(OptionNames(road.err.substr(road.err.find("usage:"))), OptionNames(Parse({"--help"}).out)) << road.err;
  const Parsed unknown = Parse({"fly"});
  EXPECT_EQ(unknown.line.exitCode, 2);
  EXPECT_NE(unknown.err.find("unknown command fly"), std::string::npos) << unknown.err;
}

TEST(CommandLine, MalformedOutOfRangeRepeatedAndMismatchedOptionsExitTwoWithTheirReason) {
  struct Case {
    std::vector<std::string> args;
    std::string reason;  // a part of what standard error says
  };
  // Each line should break one rule and be valid otherwise, or another complaint could come first.
  // Some sit just past a limit: 65536 is one above the highest port, 4 devices with 9 bots make 13
  // for 12 seats, and 101 connections per address exceed a total of 100. The twenty nines of the
  // seed do not fit in 64 bits. The 5000 per address given alone is measured against the default
  // total.
  const std::vector<Case> cases = {
      {{"sim", "--track", "oval", "--seconds", "10", "--ships", "9"}, "--ships"},
      {{"sim", "--track", "moon", "--seconds", "10"}, "moon"},
      {{"sim", "--track", "oval"}, "--seconds"},
      {{"sim", "--track", "oval", "--seconds", "+10"}, "--seconds"},
      {{"sim", "--track", "oval", "--seconds", "1e1"}, "--seconds"},
      {{"sim", "--track", "oval", "--seconds", "10", "--csv", ""}, "--csv"},
      {{"race", "--bots", " 3"}, "--bots"},
      {{"race", "--bots", "+3"}, "--bots"},
      {{"race", "--bots", "3 "}, "--bots"},
      {{"race", "--laps", "0x3"}, "--laps"},
      {{"race", "--seed", "-1"}, "--seed"},
      {{"race", "--seed", "99999999999999999999"}, "--seed"},
      {{"race", "--bots", "8"}, "offline"},
      {{"race", "--laps"}, "--laps needs a value"},
      {{"race", "--snapshots", ""}, "--snapshots"},
      {{"race", "--snapshots", "x", "--every", "-1"}, "--every"},
      {{"race", "--snapshots", "x", "--every", " 1"}, "--every"},
      {{"race", "--every", "2"}, "--snapshots"},
      {{"race", "--track", "oval", "--track", "sbends"}, "--track"},
      {{"race", "--drop-boss-at", "3"}, "--devices"},
      {{"race", "--devices", "4", "--bots", "9"}, "12 seats"},
      {{"race", "--devices", "2", "--devices", "3"}, "--devices"},
      {{"snapshot", "--track", "oval"}, "--out"},
      {{"snapshot", "--track", "oval", "--out", ""}, "--out"},
      {{"snapshot", "--track", "oval", "--at", "+1", "--out", "a.png"}, "--at"},
      {{"backend", "--port", ""}, "--port"},
      {{"backend", "--port", "65536"}, "--port"},
      {{"backend", "--port", "+80"}, "--port"},
      {{"backend", "--port"}, "--port needs a value"},
      {{"backend", "--data", ""}, "--data"},
      {{"backend", "--expose-email-codes", "--expose-email-codes"}, "--expose-email-codes"},
      {{"backend", "--store-public-key", ""}, "--store-public-key"},
      {{"backend", "extra"}, "unexpected argument extra"},
      {{"backend", "--max-connections", "0"}, "--max-connections"},
      {{"backend", "--max-connections-per-address", "5000"}, "a share of --max-connections"},
      {{"backend", "--max-connections", "100", "--max-connections-per-address", "101"}, "a share of --max-connections"},
      {{"--devices", "4"}, "--devices"},  // more than a party holds
      {{"--races", "2", "--races", "3"}, "--races"},
      {{"--snapshots", ""}, "--snapshots"},
      {{"--devices", "2", "race"}, "without a command"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = Parse(c.args);
    const std::string line = ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.line.exitCode, 2) << line;
    // Looks for a fragment only, so messages can be reworded as long as they still name the option
    // or the reason listed.
    EXPECT_NE(parsed.err.find(c.reason), std::string::npos) << line << "\n" << parsed.err;
    EXPECT_NE(parsed.err.find("usage:"), std::string::npos) << line;
  }
}

// Every option and flag of every command, given twice, is refused by its name: the library
// would otherwise keep the last of two flags without a word.
TEST(CommandLine, EveryOptionAndFlagGivenTwiceIsRefusedByItsName) {
  // A value each option takes, and what the command needs besides to get as far as the
  // repetition (a required option, or the option another one goes with).
  const std::map<std::string, std::string> values = {
      {"--devices", "2"}, {"--races", "2"}, {"--seed", "4"}, {"--snapshots", "pics"}, {"--every", "2"},
      {"--track", "oval"}, {"--ships", "2"}, {"--seconds", "5"}, {"--laps", "2"}, {"--csv", "t.csv"},
      {"--bots", "2"}, {"--drop-boss-at", "3"}, {"--at", "1"}, {"--out", "a.png"}, {"--port", "0"},
      {"--data", "store"}, {"--max-connections", "20"}, {"--max-connections-per-address", "5"},
      {"--store-public-key", "key.hex"}};
  // The empty name stands for the road without a command. The listed options are given once, so
  // that the parser does not stop at a missing one before it reaches the repetition.
  const std::map<std::string, std::vector<std::string>> needs = {
      {"sim", {"--track", "--seconds"}}, {"snapshot", {"--track", "--out"}}, {"race", {}}, {"backend", {}}, {"", {}}};
  // Options that are refused without a partner. Repeating `--every` for a race therefore gives
  // `race --snapshots pics --every 2 --every 2`.
  const std::map<std::string, std::string> goesWith = {{"--every", "--snapshots"}, {"--drop-boss-at", "--devices"}};
  int checked = 0;
  for (const auto& [command, required] : needs) {
    const Parsed help = command.empty() ? Parse({"--help"}) : Parse({command, "--help"});
    // The options come from the help text, so a new one is tried without a change here, provided
    // it is a flag or has an entry in `values`.
    for (const std::string& option : OptionNames(help.out)) {
      std::vector<std::string> args;
      if (!command.empty()) args.push_back(command);
      std::vector<std::string> before = required;
      if (auto partner = goesWith.find(option); partner != goesWith.end()) before.push_back(partner->second);
      // The option under test is skipped here, or it would appear three times. For `--track` of
      // `sim` the line becomes `sim --seconds 5 --track oval --track oval`.
      for (const std::string& other : before)
        if (other != option) args.insert(args.end(), {other, values.at(other)});
      for (int twice = 0; twice < 2; ++twice) {
        args.push_back(option);
        // An option with no entry in `values` is taken for a flag and repeated bare. One that
        // needs a value must be listed, or its own repetition would be read as its value or
        // refused for another reason.
        if (auto value = values.find(option); value != values.end()) args.push_back(value->second);
      }
      const Parsed parsed = Parse(args);
      const std::string line = ::testing::PrintToString(args);
      EXPECT_EQ(parsed.line.exitCode, 2) << line;
      EXPECT_NE(parsed.err.find(option + " is given more than once"), std::string::npos) << line << "\n" << parsed.err;
      EXPECT_NE(parsed.err.find("usage:"), std::string::npos) << line;
      ++checked;
    }
  }
  // Guards against a help text that yields no options, with which the loops would pass without
  // testing anything. The sets expected above come to 5 + 11 + 3 + 6 = 25 for the four commands,
  // and the road adds its own.
  EXPECT_GE(checked, 25) << "every command's options were tried";
}

TEST(CommandLine, AFlagGivenAValueIsRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string flag;
  };
  // Values of either sense and a meaningless one are all refused, so `=0` or `=false` is no way to
  // switch a flag off.
  for (const Case& c : {Case{{"race", "--race-recording=0"}, "--race-recording"},
                        Case{{"race", "--race-recording=true"}, "--race-recording"},
                        Case{{"race", "--recorder-quickstart=no"}, "--recorder-quickstart"},
                        Case{{"race", "--race-recording=maybe"}, "--race-recording"},
                        Case{{"--devices", "2", "--drop-leader=1"}, "--drop-leader"},
                        Case{{"backend", "--expose-email-codes=false"}, "--expose-email-codes"}}) {
    const Parsed parsed = Parse(c.args);
    const std::string line = ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.line.exitCode, 2) << line;
    EXPECT_NE(parsed.err.find(c.flag + " is a flag and takes no value"), std::string::npos) << line << "\n" << parsed.err;
    EXPECT_NE(parsed.err.find("usage:"), std::string::npos) << line;
  }
  // The same flag without a value is accepted with two devices, which shows that the refusal above
  // was due to the `=1`.
  EXPECT_TRUE(Parse({"--devices", "2", "--drop-leader"}).line.road.dropLeaderBetweenRaces);
}

TEST(CommandLine, EachCommandGetsTheValuesItWasGiven) {
  const Parsed road = Parse({"--devices", "3", "--races", "4", "--seed", "09", "--snapshots", "pics", "--every", "0.5"});
  // An ASSERT, because the values below mean nothing when parsing has failed; the message then
  // carries the parser's reason.
  ASSERT_EQ(road.line.exitCode, -1) << road.err;
  EXPECT_EQ(road.line.command, Aerorig::Command::MainRoad);
  EXPECT_EQ(road.line.road.devices, 3);
  EXPECT_EQ(road.line.road.races, 4);
  EXPECT_EQ(road.line.road.seed, 9) << "a leading zero is no octal";
  EXPECT_EQ(road.line.pictures.folder, "pics");
  EXPECT_FLOAT_EQ(road.line.pictures.every, 0.5f);

  const Parsed offline = Parse({"race", "--track", "sbends", "--bots", "010", "--laps", "2", "--races", "3"});
  ASSERT_EQ(offline.line.exitCode, 2) << "ten bots are too many offline";
  // Seven bots pass where the table above has eight refused, so these two cases mark the offline
  // limit from both sides.
  const Parsed race = Parse({"race", "--track", "sbends", "--bots", "07", "--laps", "2", "--races", "3"});
  ASSERT_EQ(race.line.exitCode, -1) << race.err;
  EXPECT_EQ(race.line.command, Aerorig::Command::Race);
  EXPECT_EQ(race.line.race.track, "sbends");
  EXPECT_EQ(race.line.race.bots, 7);
  EXPECT_EQ(race.line.race.laps, 2);
  EXPECT_EQ(race.line.race.races, 3);
  EXPECT_TRUE(race.line.pictures.folder.empty());
  EXPECT_FALSE(race.line.race.raceRecording);
  EXPECT_TRUE(Parse({"race", "--race-recording"}).line.race.raceRecording);
  EXPECT_EQ(Parse({"race", "--race-recording", "--devices", "2"}).line.exitCode, 2) << "offline races only";
  EXPECT_FALSE(race.line.race.recorderQuickstart);
  EXPECT_TRUE(Parse({"race", "--recorder-quickstart"}).line.race.recorderQuickstart);
  EXPECT_EQ(Parse({"race", "--recorder-quickstart", "--devices", "2"}).line.exitCode, 2) << "offline races only";

  // With `--devices` the same word `race` selects another command, and its values land in
  // `devicesRace` instead of `race`. Three devices and two bots take 5 of the 12 seats.
  const Parsed devices = Parse({"race", "--devices", "3", "--bots", "2", "--drop-boss-at", "8.5", "--seed", "21"});
  ASSERT_EQ(devices.line.exitCode, -1) << devices.err;
  EXPECT_EQ(devices.line.command, Aerorig::Command::DevicesRace);
  EXPECT_EQ(devices.line.devicesRace.devices, 3);
  EXPECT_EQ(devices.line.devicesRace.bots, 2);
  EXPECT_FLOAT_EQ(devices.line.devicesRace.dropBossAt, 8.5f);
  EXPECT_EQ(devices.line.devicesRace.seed, 21);
  EXPECT_EQ(Parse({"race", "--devices", "2"}).line.devicesRace.bots, -1) << "the seats left by default";

  const Parsed sim = Parse({"sim", "--track", "narrows", "--ships", "8", "--seconds", "12.5", "--csv", "t.csv"});
  ASSERT_EQ(sim.line.exitCode, -1) << sim.err;
  EXPECT_EQ(sim.line.command, Aerorig::Command::Sim);
  EXPECT_EQ(sim.line.sim.settings.ships, 8);
  EXPECT_FLOAT_EQ(sim.line.sim.seconds, 12.5f);
  EXPECT_EQ(sim.line.sim.csv, "t.csv");

  const Parsed backend =
      Parse({"backend", "--port", "0", "--data", "store", "--expose-email-codes", "--store-public-key", "store.pub"});
  ASSERT_EQ(backend.line.exitCode, -1) << backend.err;
  EXPECT_EQ(backend.line.command, Aerorig::Command::Backend);
  // Zero is a real value here, by which a server conventionally asks the system for a free port.
  // It must not be taken for an absent option, which gives 7350 as checked below.
  EXPECT_EQ(backend.line.backend.port, 0);
  EXPECT_EQ(backend.line.backend.dataDir, "store");
  EXPECT_TRUE(backend.line.backend.exposeEmailCodes);
  // Only the file's name is kept: the test creates no `store.pub`, and parsing still has to
  // succeed.
  EXPECT_EQ(backend.line.storePublicKeyFile, "store.pub");
  EXPECT_EQ(Parse({"backend"}).line.backend.port, 7350);
  // The share of 12000 is above the 5000 that is refused on its own, so the limit follows the
  // total given on the same line. Here 12000 fits within 20000.
  const Parsed capped = Parse({"backend", "--max-connections", "20000", "--max-connections-per-address", "12000"});
  ASSERT_EQ(capped.line.exitCode, -1) << capped.err;
  EXPECT_EQ(capped.line.backend.maxConnections, 20000);
  EXPECT_EQ(capped.line.backend.maxConnectionsPerAddress, 12000);

  const Parsed snapshot = Parse({"snapshot", "--track", "oval", "--at", "6", "--out", "a.png"});
  ASSERT_EQ(snapshot.line.exitCode, -1) << snapshot.err;
  EXPECT_EQ(snapshot.line.snapshot.out, "a.png");
  EXPECT_FLOAT_EQ(snapshot.line.snapshot.at, 6.0f);
}

}  // namespace
