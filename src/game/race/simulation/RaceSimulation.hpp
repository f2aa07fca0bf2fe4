#pragma once
// RaceSimulation: an offline race without the game flow around it, for the `aerorig sim`
// program, the tests and the benchmarks. In the current engine it builds the game root
// with the race's managers, loads a track, puts N ships on its start slots, each steered
// by a ScriptedDriver, starts them all at once and then runs frames of 1/60 s. Every ship
// is simulated on this device, as offline. It counts each ship's laps (with their times),
// wall contacts and ship contacts as the ships report them.
//
// A directional finish counts a lap only for a ship that has come round from the end of
// the lap. Until race placement follows the ships along the track's race position path,
// the simulation tells the lap logic where each ship is: it measures lap progress along the
// track's walls (their points run in lap order) and marks a ship as at the end of the lap
// once it has passed the half-lap forwards.

#include <memory>
#include <string>
#include <vector>

#include "game/race/ship/ScriptedDriver.hpp"
#include "game/track/paths/PathPoint.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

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
  // Off, the timetable steers no ship, so another driver (a bot) may.
  bool scriptedDrivers = true;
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
    // Lap progress along the walls, 0 at the finish line.
    float progress = 0.0f;
    bool pastHalfway = false;
    std::vector<int> nearest;  // per wall, the point nearest the ship last frame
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
  struct WallTrack {
    std::vector<Platform::Vector2> points;
    int finishIndex = 0;  // the point nearest the finish line
    int direction = 1;    // +1 when the points run the way the finish is crossed
  };

  bool Build(std::string* error);
  void Observe();
  float Progress(Racer& racer, Platform::Vector3 position) const;
  void PlaceForLapCount(Racer& racer);

  Platform::Engine& m_engine;
  RaceSimulationSettings m_settings;
  std::vector<Racer> m_racers;
  std::vector<WallTrack> m_walls;
  PathPoint m_startArea;
  PathPoint m_endOfLap;
  int m_frame = 0;
  int m_wallSegments = 0;
};

}  // namespace SKV
