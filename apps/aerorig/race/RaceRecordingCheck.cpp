/*
 * Works in two stages, both driven by Frame(): it waits until the recorder has saved a race, then
 * has a player load that file and measures how far the replayed ships are from the recorded
 * points. A live m_player marks the second stage, and a negative largestOffset means the
 * comparison is still to be made. Findings go into the caller's RaceRecordingReplay, held by
 * reference, so it must outlive this object.
 */
#include "race/RaceRecordingCheck.hpp"

#include <algorithm>
#include <cstdio>

#include "game/recording/ships/RaceRecorder.hpp"
#include "game/recording/ships/RecordingPlayer.hpp"
#include "game/recording/ships/RecordingShipReplay.hpp"
#include "game/recording/ships/ReplayShipTemplate.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Aerorig {

RaceRecordingCheck::RaceRecordingCheck(Say say, RaceRecordingReplay& replay)
    : m_say(std::move(say)),
      m_replay(replay),
      m_ship(SKV::MakeReplayShipTemplate()) {
  Platform::GameObject& object = Platform::GameObject::Create("RaceRecorder");
  Platform::Object::DontDestroyOnLoad(object);
  auto& recorder = object.AddComponent<SKV::RaceRecorder>();
  recorder.saveRecordings = true;
  m_recorder = &recorder;
}

void RaceRecordingCheck::Frame() {
  // While the player exists the recorder is no longer polled, so races saved later are not looked
  // at.
  if (SKV::RecordingPlayer* player = m_player.Get()) {
    // The player loads its file as it starts, one frame after it was made.
    if (player->loadedReplay() && m_replay.largestOffset < 0.0f) Replay();
    return;
  }
  const SKV::RaceRecorder* recorder = m_recorder.Get();
  // Only the first failure is kept, but polling goes on: a file saved afterwards is still taken up
  // and replayed.
  if (recorder && !recorder->lastFailure().empty() && m_replay.failure.empty()) {
    m_replay.failure = "the race was not written: " + recorder->lastFailure();
    m_say("race recording: " + m_replay.failure);
  }
  if (!recorder || !recorder->lastSaved() || !m_replay.file.empty()) return;
  const SKV::RaceRecording& recording = recorder->recording();
  m_replay.file = recorder->lastSaved()->filename().string();
  m_replay.racers = static_cast<int>(recording.shipRecordings.size());
  // The longest ship's count stands for all in the line below; ships with fewer points do not
  // lower it.
  for (const SKV::ShipRecording& ship : recording.shipRecordings)
    m_replay.samples = std::max(m_replay.samples, static_cast<int>(ship.recordedPoints.size()));
  // The file's name carries the wall-clock time: the run says only the map's part.
  m_say("race recording: " + recording.mapScene + " written to RaceRecordings, " + std::to_string(m_replay.racers) +
        " racers, " + std::to_string(m_replay.samples) + " samples each " +
        std::to_string(static_cast<int>(recording.recordingRate * 1000.0f)) + " ms apart");
  Platform::GameObject& object = Platform::GameObject::Create("RecordingPlayer");
  Platform::Object::DontDestroyOnLoad(object);
  auto& player = object.AddComponent<SKV::RecordingPlayer>();
  // The player gets the name without its extension, whereas m_replay.file keeps it.
  player.fileName = recorder->lastSaved()->stem().string();
  // The player points into this object, so the check must stay alive for as long as the player may
  // use the template.
  player.shipTemplate = &m_ship;
  m_player = &player;
}

// Every replayed ship at every sample's time but the last (the player shows a sample with the
// one after it), against where the race had it.
void RaceRecordingCheck::Replay() {
  SKV::RecordingPlayer& player = *m_player.Get();
  const SKV::RaceRecorder* recorder = m_recorder.Get();
  const auto& loaded = player.raceRecording();
  // Raised from its negative start before anything can return, or Frame() would run the comparison
  // again every frame, even after a failed load.
  m_replay.largestOffset = 0.0f;
  if (!loaded || !recorder) {
    m_replay.failure = "the replay could not read the file" + (player.refusal().empty() ? "" : ": " + player.refusal());
    m_say("race recording: " + m_replay.failure);
    return;
  }
  // These points come from the recorder's memory and the replay from the file, so whatever is lost
  // in writing or reading shows up as an offset.
  const SKV::RaceRecording& raced = recorder->recording();
  // Ships are paired by index, which relies on the player creating them in the recording's order;
  // the shorter list ends the loop.
  for (std::size_t s = 0; s < player.createdShips().size() && s < raced.shipRecordings.size(); ++s) {
    const auto& points = raced.shipRecordings[s].recordedPoints;
    // Four points give samples 0 to 2. Written as i + 1 < size because size - 1 would wrap around
    // for a ship without points.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      // Sample i lies at i times the rate: at 0.05 s apart, sample 3 is asked for at 0.15 s.
      player.UpdateShipReplay(s, static_cast<float>(i) * loaded->recordingRate);
      const SKV::RecordingShipReplay* ship = player.createdShips()[s].Get();
      if (!ship) continue;
      m_replay.largestOffset =
          std::max(m_replay.largestOffset, Platform::Vector3::Distance(ship->transform().position(), points[i].p));
      ++m_replay.comparedSamples;
    }
  }
  // A negative chosenModel leaves the ship out of the modelled count, though its samples were
  // compared all the same.
  for (const auto& ref : player.createdShips())
    if (const SKV::RecordingShipReplay* ship = ref.Get(); ship && ship->chosenModel >= 0) ++m_replay.modelled;
  char offset[32];
  std::snprintf(offset, sizeof offset, "%.3f", static_cast<double>(m_replay.largestOffset));
  m_say("race recording: replayed " + std::to_string(player.createdShips().size()) + " ships (" +
        std::to_string(m_replay.modelled) + " on their own models) over " + std::to_string(m_replay.comparedSamples) +
        " samples, at most " + offset + " m from the race");
}

}  // namespace Aerorig
