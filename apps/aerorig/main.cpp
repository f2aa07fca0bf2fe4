#include <cstdio>
#include <string_view>

#include "BackendCommand.hpp"
#include "MainRoad.hpp"
#include "RaceCommand.hpp"
#include "SimCommand.hpp"
#include "SnapshotCommand.hpp"

int main(int argc, char** argv) {
  std::string_view command = argc > 1 ? argv[1] : "";
  // No command, or only the main road's options: the game as a player plays it.
  if (command.empty() || command.starts_with("--")) return Aerorig::RunMainRoadCommand(argc - 1, argv + 1);
  if (command == "sim") return Aerorig::RunSim(argc - 2, argv + 2);
  if (command == "race") return Aerorig::RunRace(argc - 2, argv + 2);
  if (command == "backend") return Aerorig::RunBackend(argc - 2, argv + 2);
  if (command == "snapshot") return Aerorig::RunSnapshot(argc - 2, argv + 2);
  std::fprintf(stderr, "usage: aerorig [--devices D] [--races N] [--seed S] |\n"
               "               [sim --track NAME --ships N --seconds S [--laps L] [--csv FILE] |\n"
               "               race [--track NAME] [--bots N] [--laps L] [--seed S] [--races N] [--snapshots DIR [--every S]] |\n"
               "               race --devices D [--track NAME] [--bots N] [--laps L] [--seed S] [--races N]\n"
               "                    [--drop-boss-at S] |\n"
               "               snapshot --track NAME [--at SECONDS] --out FILE.png |\n"
               "               backend [--port P] [--data DIR]]\n");
  return 2;
}
