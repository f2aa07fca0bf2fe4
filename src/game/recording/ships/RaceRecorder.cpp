#include "game/recording/ships/RaceRecorder.hpp"

#include <chrono>
#include <fstream>
#include <system_error>

#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"

namespace SKV {

namespace {

const Platform::EngineLocal<Platform::Ref<RaceRecorder>> s_instance;
constexpr const char* kOfflineSession = "TEST";

std::uint32_t NetIdOf(const NetworkedShip& ship) {
  const Platform::Realtime::NetworkObject* object = ship.Object();
  return object ? object->Id().raw : 0;
}

}  // namespace

RaceRecorder* RaceRecorder::Instance() {
  const auto* instance = s_instance.Find();
  return instance ? instance->Get() : nullptr;
}

void RaceRecorder::Awake() {
  Platform::Ref<RaceRecorder>& instance = s_instance.Get();
  if (instance && instance.Get() != this) {
    Platform::Object::Destroy(&gameObject());
    return;
  }
  instance = this;
}

void RaceRecorder::OnDestroy() {
  if (auto* instance = s_instance.Find(); instance && instance->Get() == this) *instance = nullptr;
}

std::string RaceRecorder::FileName(const std::string& mapScene, const std::tm& t) {
  return mapScene + "-" + std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" +
         std::to_string(t.tm_mday) + "-" + std::to_string(t.tm_hour) + "-" + std::to_string(t.tm_min) + "-" +
         std::to_string(t.tm_sec) + ".txt";
}

void RaceRecorder::Update() {
  const auto* onboarding = GameManager::Get<Managers::OnboardingManager>();
  if (onboarding && onboarding->IsInTutorialRace()) return;
  const Managers::StateManager* states = GameManager::StateManager();
  if (!states) return;
  if (states->InPlayState()) {
    if (!m_recordingStarted) {
      if (stopRecording || !recordingAllRaces) return;
      StartRecording();
    }
  } else if (!m_recordingStarted) {
    return;
  }
  SampleStep();
  // An offline race goes from play straight to its results, without placement: its end is
  // the results, or it would never be written.
  const bool raceOver = states->InPlacementState() || states->InLevelCompleteState();
  if (m_recordingStarted && (raceOver || stopRecording)) {
    m_recordingStarted = false;
    if (saveRecordings) SaveRecording();
  }
}

void RaceRecorder::StartRecording() {
  recordTimer = 0.0f;
  m_recording = RaceRecording();
  m_recording.recordingRate = recordRate;
  const auto* network = GameManager::Get<Managers::INetworkManager>();
  const bool online = network && network->IsNetworked();
  m_recording.sessionCode = online ? network->SessionCode() : kOfflineSession;
  const auto* levels = GameManager::Get<Managers::ILevelManager>();
  const LevelConfig* level = levels ? levels->CurrentLevel() : nullptr;
  m_recording.mapScene = level ? level->Scene : std::string();
  shipRecordings.clear();
  const auto* ships = GameManager::Get<Managers::ShipManager>();
  const NetworkedShip* player = ships ? ships->GetPlayerShip() : nullptr;
  if (ships)
    for (const auto& loaded : ships->LoadedShips) {
      NetworkedShip* racer = loaded.Get();
      if (!racer || (online && racer->localInSpectatorMode)) continue;
      ShipRecording recording;
      recording.modelType = static_cast<std::int32_t>(racer->chosenModel);
      recording.playerName = racer->MyName;
      recording.isBot = racer->IsBot;
      recording.NetID = static_cast<std::int32_t>(NetIdOf(*racer));
      recording.stateAuthority = online ? racer->IsNetworkObjectValid() && racer->HasStateAuthority() : true;
      recording.isBoss = online && racer->Boss;
      recording.isRecordingPlayer = racer == player;
      m_recording.shipRecordings.push_back(std::move(recording));
      shipRecordings.push_back(RecordShipPair{racer, m_recording.shipRecordings.size() - 1, NetIdOf(*racer)});
    }
  m_recordingStarted = true;
}

void RaceRecorder::SampleStep() {
  // The sampling frame adds nothing to the timer: samples lie a little more than the rate
  // apart, while the length grows by the rate exactly.
  if (recordTimer <= recordRate) {
    recordTimer += Platform::Time::deltaTime();
    return;
  }
  m_recording.recordingLength += recordRate;
  recordTimer -= recordRate;
  for (const RecordShipPair& pair : shipRecordings) {
    NetworkedShip* racer = pair.networkedShip.Get();
    if (racer && NetIdOf(*racer) != pair.netId) continue;
    const Ship* ship = racer ? racer->shipControl.Get() : nullptr;
    const Platform::GameObject* model = ship ? ship->shipModel.Get() : nullptr;
    if (!racer || !ship || !model) {
      // A racer gone mid-race: this recording is dropped; the next Play frame starts anew.
      m_recordingStarted = false;
      return;
    }
    ShipPoint point;
    point.p = racer->transform().position();
    point.r = model->transform().rotation();
    if (const Thrusters* thrusters = ship->m_thrusters.Get()) {
      const auto& flames = thrusters->flameObjects;
      if (flames.size() > 0 && flames[0]) point.lf = flames[0]->transform().localScale();
      if (flames.size() > 1 && flames[1]) point.rf = flames[1]->transform().localScale();
    }
    point.pg = racer->ping;
    point.pl = racer->placement.m_place;
    if (const BoostAbility_PlayerAssist* boost = racer->BoostAbility.Get()) point.iB = boost->BoostActive();
    if (const ShipZoneCollision* zones = ship->ZoneCollision()) {
      point.iCZ = zones->chargeZoneTimer > 0;
      point.iSZ = zones->inSlowZoneTime > 0;
      point.iCT = zones->inCutoutZoneTime > 0;
    }
    if (const ShipSlipstream* slipstream = racer->slipstreamAbility.Get()) {
      point.iSS = slipstream->InSlipstream();
      point.sR = slipstream->ReadyToBoost();
      point.sD = slipstream->CurrentSlipStreamDir();
    }
    m_recording.shipRecordings[pair.shipRecording].recordedPoints.push_back(point);
  }
}

std::string RaceRecorder::GetRecording() const { return RaceRecordingCodec::CompressAndConvertToBase64(m_recording.ToJson()); }

std::optional<std::filesystem::path> RaceRecorder::SaveButtonPressed() { return SaveRecording(); }

std::optional<std::filesystem::path> RaceRecorder::SaveRecording() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = FileName(m_recording.mapScene, local);
  Platform::Console::Log("Saved Recording: " + name.substr(0, name.size() - 4));
  const std::string text = GetRecording();
  const std::filesystem::path folder = Platform::DataFolder::Path() / kFolder;
  // The map's name is the scene's: it must stay one file name inside the folder.
  const std::filesystem::path path = folder / name;
  std::error_code error;
  if (name != std::filesystem::path(name).filename().string()) return std::nullopt;
  std::filesystem::create_directories(folder, error);
  if (std::filesystem::exists(path, error)) return std::nullopt;
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file) return std::nullopt;
  Platform::Console::Log(path.string() + ":" + Platform::DataFolder::Path().string());
  m_lastSaved = path;
  return path;
}

}  // namespace SKV
