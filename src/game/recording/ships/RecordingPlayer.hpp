#pragma once
// Plays a developer race recording back with stand-alone ship models over the map's
// scenery, forwards, backwards or at any speed, looping for as long as it lives.

#include <optional>
#include <string>
#include <vector>

#include "game/recording/ships/RaceRecording.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

class RecordingShipReplay;

class RecordingPlayer final : public Platform::Behaviour {
 public:
  struct MapOptions {
    std::string mapName;
    Platform::Ref<Platform::GameObject> mapVisuals;
  };

  // --- editor settings ---
  std::string fileName;
  std::string recordingJson;
  const Platform::Template* shipTemplate = nullptr;
  std::vector<MapOptions> maps;
  bool playRecording = false;
  float replaySpeed = 1.0f;

  float replayTimer = 0.0f;
  std::string sessionCode;

  // Reads RaceRecordings/<name>.txt of the data folder.
  bool LoadFile(const std::string& name);
  // Decodes the file text (Base64, GZip, JSON); none when it is not a recording.
  std::optional<RaceRecording> LoadRecording(const std::string& text);
  void SetupReplay();
  void PlayRecording();
  void UpdateShipReplay(std::size_t index, float time);

  const std::optional<RaceRecording>& raceRecording() const noexcept { return m_raceRecording; }
  const std::vector<Platform::Ref<RecordingShipReplay>>& createdShips() const noexcept { return m_createdShips; }
  bool loadedReplay() const noexcept { return m_loadedReplay; }
  // Why the last recording was not loaded; empty when none was refused.
  const std::string& refusal() const noexcept { return m_refusal; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Refuse(const std::string& reason);

  float lastTimer = 0.0f;
  std::string m_refusal;
  std::optional<RaceRecording> m_raceRecording;
  std::vector<Platform::Ref<RecordingShipReplay>> m_createdShips;
  bool m_loadedReplay = false;
};

}  // namespace SKV
