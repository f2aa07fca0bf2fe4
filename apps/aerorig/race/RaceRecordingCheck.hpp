#pragma once
// `aerorig race --race-recording`: the developer race recorder rides along, writes the race
// into the data folder's "RaceRecordings" at placement, and the replay player reads the file
// back; the run says what was written and how far each replayed ship stands from where the
// race had it at every sample.

#include <cstdio>
#include <functional>
#include <string>

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {
class RaceRecorder;
class RecordingPlayer;
}  // namespace SKV

namespace Aerorig {

struct RaceRecordingReplay {
  std::string file;          // the file's name, empty until written
  int racers = 0;
  int samples = 0;           // the most samples of one racer
  int comparedSamples = 0;   // samples checked against their replay, over all racers
  float largestOffset = -1;  // metres between a replayed ship and its sample; -1 until replayed
  int modelled = 0;          // replayed ships shown on the model their racer flew
  // Why the race was not written or not read back (no room, no folder, its name taken); empty
  // while it was.
  std::string failure;
};

class RaceRecordingCheck {
 public:
  using Say = std::function<void(const std::string&)>;

  // Inside the race's engine, once the game root is up.
  RaceRecordingCheck(Say say, RaceRecordingReplay& replay);
  // Once a frame.
  void Frame();

 private:
  void Replay();

  Say m_say;
  RaceRecordingReplay& m_replay;
  Platform::Ref<SKV::RaceRecorder> m_recorder;
  Platform::Ref<SKV::RecordingPlayer> m_player;
  Platform::Template m_ship;
};

}  // namespace Aerorig
