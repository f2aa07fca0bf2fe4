#pragma once
// `aerorig sim`: an offline race flown headless by scripted drivers.
//
//   aerorig sim --track NAME --ships N --seconds S [--laps L] [--csv FILE]

namespace Aerorig {

// The arguments after "sim". Returns the process exit code.
int RunSim(int argc, char** argv);

}  // namespace Aerorig
