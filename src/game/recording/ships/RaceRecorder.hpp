#pragma once
// The developer race recorder: from the first Play frame of each race it samples every
// racer at a fixed rate (position, model rotation, flames, boost, zones, slipstream, ping,
// place), and at placement (offline: at the results), when asked to, writes the race into
// the data folder's "RaceRecordings" as one compressed line. One per scene.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/recording/ships/RaceRecording.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class NetworkedShip;

class RaceRecorder final : public Platform::Behaviour {
 public:
  static constexpr const char* kFolder = "RaceRecordings";

  struct RecordShipPair {
    Platform::Ref<NetworkedShip> networkedShip;
    std::size_t shipRecording = 0;  // index in the recording's ship list
    std::uint32_t netId = 0;
  };

  // --- editor settings ---
  float recordRate = 0.25f;
  bool stopRecording = false;
  bool recordingAllRaces = true;
  bool saveRecordings = false;

  static RaceRecorder* Instance();

  // Writes the current recording now; the path written, or none.
  std::optional<std::filesystem::path> SaveButtonPressed();
  // The current recording's file text.
  std::string GetRecording() const;
  // "<map>-<year>-<month>-<day>-<hour>-<minute>-<second>.txt", no leading zeros.
  static std::string FileName(const std::string& mapScene, const std::tm& localTime);

  bool recordingStarted() const noexcept { return m_recordingStarted; }
  const RaceRecording& recording() const noexcept { return m_recording; }
  // Where the last file went.
  const std::optional<std::filesystem::path>& lastSaved() const noexcept { return m_lastSaved; }
  // Why the last recording was not written (no room, no folder, its name taken); empty after
  // one was.
  const std::string& lastFailure() const noexcept { return m_lastFailure; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void StartRecording();
  void SampleStep();
  std::optional<std::filesystem::path> SaveRecording();
  std::nullopt_t Refuse(const std::string& reason);
  static bool WriteWhole(const std::filesystem::path& path, const std::string& text, std::string& why);

  bool m_recordingStarted = false;
  RaceRecording m_recording;
  std::vector<RecordShipPair> shipRecordings;
  float recordTimer = 0.0f;
  std::optional<std::filesystem::path> m_lastSaved;
  std::string m_lastFailure;
};

}  // namespace SKV
