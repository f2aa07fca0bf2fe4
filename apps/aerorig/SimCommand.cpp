/*
 * Flies a race without a screen for a fixed number of steps and reports each ship's laps and
 * contacts, with an optional CSV of the trajectories. RunSim checks all arguments and opens the
 * CSV before it boots the engine, so mistakes there cost no simulation time. It returns 2 for a
 * malformed command, 1 when the file or the race cannot be set up, and 0 otherwise.
 */
#include "SimCommand.hpp"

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

int Usage(const char* problem) {
  if (problem) std::fprintf(stderr, "aerorig sim: %s\n", problem);
  std::fprintf(stderr, "usage: aerorig sim --track NAME --ships N --seconds S [--laps L] [--csv FILE]\n");
  return 2;
}

// Takes whole numbers from 0 to 1000000 and leaves out untouched on failure. "12x" fails because
// end stops at the x, and an overflowing number is clamped by strtol and so fails the upper bound.
bool ParseInt(const char* text, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 0 || value > 1000000) return false;
  out = static_cast<int>(value);
  return true;
}

bool ParseSeconds(const char* text, float& out) {
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  // Written as !(value > 0) so that NaN is refused too; infinity falls to the upper bound.
  if (end == text || *end != '\0' || !(value > 0.0f) || value > 86400.0f) return false;
  out = value;
  return true;
}

std::string Seconds(float s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", s);
  return text;
}

}  // namespace

int RunSim(int argc, char** argv) {
  SKV::RaceSimulationSettings settings;
  float seconds = 0.0f;
  std::string csvPath;
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    // Options come in pairs, so the value is checked before the name: an unknown option at the
    // very end is reported as needing a value.
    if (!value) return Usage((std::string(arg) + " needs a value").c_str());
    if (std::strcmp(arg, "--track") == 0) {
      settings.track = value;
    } else if (std::strcmp(arg, "--ships") == 0) {
      if (!ParseInt(value, settings.ships)) return Usage("--ships takes a whole number");
    } else if (std::strcmp(arg, "--seconds") == 0) {
      if (!ParseSeconds(value, seconds)) return Usage("--seconds takes a positive number of seconds");
    } else if (std::strcmp(arg, "--laps") == 0) {
      // ParseInt lets 0 through, hence the extra lower bound for laps.
      if (!ParseInt(value, settings.laps) || settings.laps < 1) return Usage("--laps takes a whole number above 0");
    } else if (std::strcmp(arg, "--csv") == 0) {
      csvPath = value;
    } else {
      return Usage(("unknown option " + std::string(arg)).c_str());
    }
    // Steps over the value just used; the loop's own increment then moves to the next option.
    ++i;
  }
  if (settings.track.empty() || seconds <= 0.0f) return Usage("--track and --seconds are needed");

  std::ofstream csv;
  if (!csvPath.empty()) {
    csv.open(csvPath, std::ios::binary | std::ios::trunc);
    if (!csv) {
      std::fprintf(stderr, "aerorig sim: cannot write %s\n", csvPath.c_str());
      return 1;
    }
    csv << "frame,time,ship,x,y,z,yaw,speed\n";
  }

  Platform::Console::SetEcho(false);
  // Declared before race, which is built on it, so that the engine is destroyed after the race.
  auto engine = std::make_unique<Platform::Engine>();
  engine->Boot();
  std::string error;
  auto race = SKV::RaceSimulation::Create(*engine, settings, &error);
  if (!race) {
    std::fprintf(stderr, "aerorig sim: %s\n", error.c_str());
    return 1;
  }
  // Adding 0.5 rounds to the nearest step, so 10 s gives 600 frames even if the division lands
  // just under 600.
  const int frames = static_cast<int>(seconds / SKV::RaceSimulation::kStep + 0.5f);
  std::printf("track %s: %d wall segments; %d ships, %d laps, %d frames of 1/60 s\n", settings.track.c_str(),
              race->WallSegments(), settings.ships, settings.laps, frames);

  char line[160];
  for (int f = 0; f < frames; ++f) {
    race->Step();
    if (!csv.is_open()) continue;
    const auto& racers = race->Racers();
    for (std::size_t i = 0; i < racers.size(); ++i) {
      const SKV::Ship* ship = racers[i].ship.Get();
      // A racer whose ship is gone has no row for this frame; the others keep their index in the
      // ship column.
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
    // A negative finishTime means the ship did not finish, and that part of the line is left out.
    std::printf("ship %zu: laps [%s]%s; wall contacts %d, ship contacts %d\n", i, laps.c_str(),
                r.finishTime >= 0 ? (", finished at " + Seconds(r.finishTime) + " s").c_str() : "", r.wallContacts,
                r.shipContacts);
  }
  if (csv.is_open()) std::printf("trajectory: %s\n", csvPath.c_str());
  return 0;
}

}  // namespace Aerorig
