#pragma once
// The player of a new guest's tutorial race: the bot driver steers the player's ship, the
// player taps through the tutorial's lines and presses boost when asked; every lesson that
// starts and every goal shown and ticked is told.

#include <functional>
#include <string>
#include <vector>

#include "game/core/root/GameManagerConfig.hpp"
#include "platform/engine/core/Event.hpp"

namespace Aerorig {

// The tutorial level among the road's levels: a shipped track with the tutorial staged on it,
// two laps, never drawn for a public race.
void AddTutorialLevel(SKV::GameManagerConfig& config);
// The tutorial's templates and its level's scene; false when the track cannot be read.
bool RegisterTutorialScene();

class TutorialDriver {
 public:
  using Say = std::function<void(const std::string&)>;
  TutorialDriver(Say say, std::vector<std::string>& lessons, std::vector<std::string>& objectives,
                 std::vector<std::string>& guided)
      : m_say(std::move(say)), m_lessons(lessons), m_objectives(objectives), m_guidedLessons(guided) {}
  ~TutorialDriver();
  TutorialDriver(const TutorialDriver&) = delete;
  TutorialDriver& operator=(const TutorialDriver&) = delete;

  // Once a frame on the device, inside it.
  void Frame(double now);

 private:
  void Steer();
  void Tap(double now);
  void Narrate();
  // The goal on the panel: told when it changes, and once when it is ticked.
  void TellGoal();
  // The race's end leaves the play state, and its HUD, within the frame: the goal it ticks is
  // heard from the state's own end.
  void ListenForTheEnd();

  Say m_say;
  std::vector<std::string>& m_lessons;
  std::vector<std::string>& m_objectives;
  std::vector<std::string>& m_guidedLessons;
  const void* m_steered = nullptr;  // the ship the bot driver was given to
  double m_lastTap = -1.0;
  bool m_pressed = false;
  std::vector<const void*> m_seenLessons;
  std::vector<const void*> m_guided;  // lessons whose direction guidance was seen running
  std::string m_goal;
  bool m_goalTicked = false;
  bool m_boosted = false;
  std::string m_ghosts;  // the ghost ships flying, by name
  void* m_listenedState = nullptr;  // the play state whose end is listened to
  const void* m_listenedRunner = nullptr;  // the runner whose lessons were up then
  Platform::EventHandle m_endHandle;
};

}  // namespace Aerorig
