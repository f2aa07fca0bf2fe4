/*
 * Loads a recording from text or a file, creates one ship per recorded racer and moves the ships
 * along a looping clock. SetupReplay must succeed in loading before Update does anything. Each
 * frame advances replayTimer, wraps it at either end and passes it to every ship, which is placed
 * between the two samples around that time.
 */
#include "game/recording/ships/RecordingPlayer.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "game/recording/ships/RaceRecorder.hpp"
#include "game/recording/ships/RecordingShipReplay.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/device/DataFolder.hpp"

namespace SKV {

// Either step fills the same reason, so the refusal names the one that failed. The recording is
// returned, not stored; only the session code and the refusal text change here.
std::optional<RaceRecording> RecordingPlayer::LoadRecording(const std::string& text) {
  std::string reason;
  const std::optional<std::string> json = RaceRecordingCodec::DecompressFromBase64(text, &reason);
  std::optional<RaceRecording> recording = json ? RaceRecording::FromJson(*json, &reason) : std::nullopt;
  if (recording) {
    sessionCode = recording->sessionCode;
    m_refusal.clear();
  } else {
    Refuse(reason);
  }
  return recording;
}

void RecordingPlayer::Refuse(const std::string& reason) {
  m_refusal = reason;
  Platform::Console::LogWarning("[RecordingPlayer] The recording is not played: " + reason);
}

// The name comes without its extension: "race" is accepted, while "a/race" is not, since its file
// name part differs. A bad name or unopenable file returns false and leaves the previous recording
// and refusal as they were; text that fails to decode clears the recording.
bool RecordingPlayer::LoadFile(const std::string& name) {
  // A name, not a path: the file is one of the recorder's.
  if (name.empty() || name != std::filesystem::path(name).filename().string()) return false;
  const std::filesystem::path path = Platform::DataFolder::Path() / RaceRecorder::kFolder / (name + ".txt");
  std::error_code error;
  // The text is never larger than what it inflates to.
  if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > RaceRecordingCodec::kMaximumTextSize) {
    Refuse("the file holds " + std::to_string(size) + " bytes, more than a recording may");
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  m_raceRecording = LoadRecording(text.str());
  return m_raceRecording.has_value();
}

void RecordingPlayer::Start() { SetupReplay(); }

void RecordingPlayer::SetupReplay() {
  // Despite its name, recordingJson holds the Base64 file text, and it wins over fileName. With
  // both empty, a recording loaded earlier is used.
  if (!recordingJson.empty()) m_raceRecording = LoadRecording(recordingJson);
  else if (!fileName.empty()) LoadFile(fileName);
  m_loadedReplay = true;
  if (!m_raceRecording) return;
  replayTimer = 0.0f;
  for (MapOptions& map : maps)
    if (Platform::GameObject* visuals = map.mapVisuals.Get()) {
      if (map.mapName == m_raceRecording->mapScene) visuals->SetActive(true);
      else if (visuals->activeSelf()) visuals->SetActive(false);
    }
  if (!shipTemplate) return;
  for (auto& ship : m_createdShips)
    if (RecordingShipReplay* replay = ship.Get()) Platform::Object::Destroy(&replay->gameObject());
  m_createdShips.clear();
  for (std::size_t i = 0; i < m_raceRecording->shipRecordings.size(); ++i) {
    Platform::GameObject* object = Platform::Object::Instantiate(*shipTemplate);
    RecordingShipReplay* replay = object ? object->GetComponent<RecordingShipReplay>() : nullptr;
    if (!replay) continue;
    replay->UpdateVisuals(m_raceRecording->shipRecordings[i]);
    m_createdShips.emplace_back(replay);
    // Places the ship at its first sample at once, so it stands correctly even while playback is
    // off.
    UpdateShipReplay(m_createdShips.size() - 1, 0.0f);
  }
}

void RecordingPlayer::Update() {
  if (m_loadedReplay && m_raceRecording) PlayRecording();
}

void RecordingPlayer::PlayRecording() {
  if (playRecording) replayTimer += Platform::Time::deltaTime() * replaySpeed;
  // The last two samples are the loop's seam.
  const float end = m_raceRecording->recordingLength - 2.0f * m_raceRecording->recordingRate;
  // With a length of 10 s and a rate of 0.25 s the end is 9.5 s: forward play returns to 0 there,
  // and backward play passing 0 continues from 9.5.
  if (replayTimer >= end) {
    Platform::Console::Log("Reached end of recording");
    replayTimer = 0.0f;
  } else if (replayTimer < 0.0f) {
    replayTimer = end;
  }
  // Skips the work while the clock stands still, yet a timer changed from outside still moves the
  // ships when playback is off.
  if (replayTimer == lastTimer) return;
  for (std::size_t i = 0; i < m_createdShips.size(); ++i) UpdateShipReplay(i, replayTimer);
  lastTimer = replayTimer;
}

void RecordingPlayer::UpdateShipReplay(std::size_t index, float time) {
  if (!m_raceRecording || index >= m_createdShips.size() || index >= m_raceRecording->shipRecordings.size()) return;
  RecordingShipReplay* replay = m_createdShips[index].Get();
  const std::vector<ShipPoint>& points = m_raceRecording->shipRecordings[index].recordedPoints;
  const float rate = m_raceRecording->recordingRate;
  if (!replay || points.size() < 2 || !(rate > 0.0f)) return;
  // Counted in doubles and compared before it becomes an index: a clock far past the samples
  // is no index.
  const double sample = std::floor(static_cast<double>(time) / rate);
  // At 0.6 s with a rate of 0.25 s the sample is 2 and the fraction 0.4, so the ship is placed
  // between points 2 and 3.
  const float fraction = std::fmod(time, rate) / rate;
  // The last point is excluded because its successor is read too; outside the range the ship stays
  // where it is.
  if (sample >= 0.0 && sample < static_cast<double>(points.size() - 1)) {
    const auto index = static_cast<std::size_t>(sample);
    replay->UpdateShip(points[index], points[index + 1], fraction);
  }
  // The clock is exactly 0 at setup and after a forward wrap, where the ship's new place does not
  // follow from its last.
  if (replayTimer == 0.0f) replay->ResetTrails();
}

}  // namespace SKV
