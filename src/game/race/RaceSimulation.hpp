#pragma once
// RaceSimulation: an offline race without the game flow around it, for the `aerorig sim`
// program, the tests and the benchmarks. In the current engine it builds the game root
// with the race's managers, loads a track, puts N ships on its start slots, each steered
// by a ScriptedDriver, starts them all at once and then runs frames of 1/60 s. Every ship
// is simulated on this device, as offline. It counts each ship's laps (with their times),
// wall contacts and ship contacts as the ships report them.
//
// The track's finish line counts in any direction for now: a directional finish needs the
// ships' places on the race position path, which the tracks do not carry yet.

#include <memory>
#include <string>
#include <vector>

#include "game/race/ScriptedDriver.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Ref.hpp"

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace SKV {

class NetworkedShip;
class Ship;
class ShipInput;

struct RaceSimulationSettings {
  std::string track;
  int ships = 1;
  int laps = 2;
  // Every ship runs the same timetable, shifted by this much more than the ship before it,
  // so the field spreads out.
  ScriptedTimetable timetable;
  float phaseStep = 0.37f;
};

class RaceSimulation {
 public:
  static constexpr float kStep = 1.0f / 60.0f;
  static constexpr int kMaxShips = 8;

  struct Racer {
    Racer(ShipInput& input, ScriptedTimetable timetable) : driver(input, timetable) {}

    Platform::Ref<Platform::GameObject> object;
    Platform::Ref<Ship> ship;
    Platform::Ref<NetworkedShip> racer;
    ScriptedDriver driver;
    std::vector<float> lapTimes;  // completed laps, seconds each
    int wallContacts = 0;
    int shipContacts = 0;
    int lapsSeen = -1;           // the ship's lap count as last seen
    float finishTime = -1.0f;    // race time when it finished, or -1
    Platform::EventHandle wallHandle, shipHandle;
  };

  ~RaceSimulation();
  RaceSimulation(const RaceSimulation&) = delete;
  RaceSimulation& operator=(const RaceSimulation&) = delete;

  // Null, with the reason in *error, when the track cannot be read, has no finish line, or
  // has fewer start slots than ships.
  static std::unique_ptr<RaceSimulation> Create(Platform::Engine& engine, const RaceSimulationSettings& settings,
                                                std::string* error = nullptr);

  // One frame: the drivers set their controls for the race time, then the engine runs.
  void Step();
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }

  int Frame() const noexcept { return m_frame; }
  float RaceTime() const noexcept { return static_cast<float>(m_frame) * kStep; }
  const std::vector<Racer>& Racers() const noexcept { return m_racers; }
  std::vector<Racer>& Racers() noexcept { return m_racers; }
  const RaceSimulationSettings& Settings() const noexcept { return m_settings; }
  int WallSegments() const noexcept { return m_wallSegments; }
  bool AllFinished() const;

 private:
  RaceSimulation(Platform::Engine& engine, RaceSimulationSettings settings);
  bool Build(std::string* error);
  void Observe();

  Platform::Engine& m_engine;
  RaceSimulationSettings m_settings;
  std::vector<Racer> m_racers;
  int m_frame = 0;
  int m_wallSegments = 0;
};

}  // namespace SKV
