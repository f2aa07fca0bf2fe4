/*
 * Runs a race without a picture for a fixed number of frames and reports how each racer did. The
 * settings go to a RaceSimulation on a freshly booted engine, which is stepped in a plain loop.
 * Trajectory rows are written during the loop if a CSV path was given, and lap times and contacts
 * are printed after it.
 */
#include "race/SimCommand.hpp"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "game/net/NetworkedShip.hpp"
#include "game/net/simulation/RaceSimulation.hpp"
#include "game/race/ship/Ship.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Aerorig {

namespace {

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

}  // namespace

int RunSim(const SimArgs& args) {
  const SKV::RaceSimulationSettings& settings = args.settings;
  const float seconds = args.seconds;
  const std::string& csvPath = args.csv;
  std::ofstream csv;
  // Opened before the engine boots, so a bad path ends the run early; an existing file is emptied
  // even if the race then cannot be created.
  if (!csvPath.empty()) {
    csv.open(csvPath, std::ios::binary | std::ios::trunc);
    if (!csv) {
      std::fprintf(stderr, "aerorig sim: cannot write %s\n", csvPath.c_str());
      return 1;
    }
    csv << "frame,time,ship,x,y,z,yaw,speed\n";
  }

  Platform::Console::SetEcho(false);
  auto engine = std::make_unique<Platform::Engine>();
  engine->Boot();
  std::string error;
  // Declared after the engine, so it is destroyed before it on return.
  auto race = SKV::RaceSimulation::Create(*engine, settings, &error);
  if (!race) {
    std::fprintf(stderr, "aerorig sim: %s\n", error.c_str());
    return 1;
  }
  // Adding a half rounds to the nearest frame: at 60 a second, 1.01 s gives 60.6 + 0.5, cut to 61.
  const int frames = static_cast<int>(seconds / SKV::RaceSimulation::kStep + 0.5f);
  std::printf("track %s: %d wall segments; %d ships, %d laps, %d frames of 1/60 s\n", settings.track.c_str(),
              race->WallSegments(), settings.ships, settings.laps, frames);

  char line[160];
  for (int f = 0; f < frames; ++f) {
    // Stepping comes first, so the first rows show the state after one step, not the starting
    // grid.
    race->Step();
    if (!csv.is_open()) continue;
    const auto& racers = race->Racers();
    for (std::size_t i = 0; i < racers.size(); ++i) {
      const SKV::Ship* ship = racers[i].ship.Get();
      // The index still advances, so the other ships keep their numbers.
      if (!ship) continue;
      // Speed in units per second (the ship keeps it per 1/60 s step).
      std::snprintf(line, sizeof line, "%d,%.4f,%zu,%.3f,%.3f,%.3f,%.2f,%.3f\n", race->Frame(), race->RaceTime(), i,
                    ship->m_state.pos.x, ship->m_state.pos.y, ship->m_state.pos.z, ship->m_state.rotation.y,
                    ship->m_state.vel.magnitude() * 60.0f);
      csv << line;
    }
  }

  const auto& racers = race->Racers();
  for (std::size_t i = 0; i < racers.size(); ++i) {
    const auto& r = racers[i];
    std::string laps;
    for (float t : r.lapTimes) laps += (laps.empty() ? "" : " ") + Seconds(t);
    // A negative finish time means the ship did not finish.
    std::printf("ship %zu: laps [%s]%s; wall contacts %d, ship contacts %d\n", i, laps.c_str(),
                r.finishTime >= 0 ? (", finished at " + Seconds(r.finishTime) + " s").c_str() : "", r.wallContacts,
                r.shipContacts);
  }
  if (csv.is_open()) std::printf("trajectory: %s\n", csvPath.c_str());
  return 0;
}

}  // namespace Aerorig
