#pragma once
// `aerorig sim`: an offline race flown headless by scripted drivers.
//
//   aerorig sim --track NAME --ships N --seconds S [--laps L] [--csv FILE]

#include <string>

#include "game/net/simulation/RaceSimulation.hpp"

namespace Aerorig {

struct SimArgs {
  SKV::RaceSimulationSettings settings;
  float seconds = 0.0f;
  std::string csv;  // empty: no trajectory file
};

// Returns the process exit code.
int RunSim(const SimArgs& args);

}  // namespace Aerorig
