/*
 * Samples the ships of a race at a steady rate and writes the result as one text file when the
 * race ends. Update drives it all: it starts a recording in play, takes a sample when one is due,
 * and saves once the race is over or a stop is asked for. Each entry of shipRecordings ties a live
 * ship to its place in m_recording by index, so the two lists must be filled together. Saving
 * encodes the recording and writes it under a temporary name before it gets its final one.
 */
#include "game/recording/ships/RaceRecorder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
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

// A ship without a network object counts as 0, both at the start and at each sample, so the
// identity check in SampleStep also holds offline.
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
  // The first recorder keeps the place. A later one destroys its whole game object, not just this
  // component.
  if (instance && instance.Get() != this) {
    Platform::Object::Destroy(&gameObject());
    return;
  }
  instance = this;
}

void RaceRecorder::OnDestroy() {
  // Only the registered recorder clears the entry; a duplicate thrown out by Awake must not
  // unregister the first on its way out.
  if (auto* instance = s_instance.Find(); instance && instance->Get() == this) *instance = nullptr;
}

std::string RaceRecorder::FileName(const std::string& mapScene, const std::tm& t) {
  // The C time structure counts years from 1900 and months from 0, so a month field of 2 is
  // written as 3. Numbers are not padded, so these names do not sort by time as text.
  return mapScene + "-" + std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" +
         std::to_string(t.tm_mday) + "-" + std::to_string(t.tm_hour) + "-" + std::to_string(t.tm_min) + "-" +
         std::to_string(t.tm_sec) + ".txt";
}

// Starting needs the play state, but a recording under way is sampled in other states too, until
// placement, results or a stop ends it. A set stopRecording both ends the current recording and
// keeps a new one from starting.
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
  // The flag is tested again because SampleStep may just have dropped the recording, and then
  // there is nothing to save. It is cleared before saving, so the frames that follow in the same
  // state do not save again.
  if (m_recordingStarted && (raceOver || stopRecording)) {
    m_recordingStarted = false;
    if (saveRecordings) SaveRecording();
  }
}

void RaceRecorder::StartRecording() {
  recordTimer = 0.0f;
  // The previous recording is kept until this point, so it can still be read or saved by hand
  // between races.
  m_recording = RaceRecording();
  // The points are given no time of their own; this rate is what tells how far apart they lie.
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
      // Empty references are passed over, and online so are spectators, who fly no race.
      if (!racer || (online && racer->localInSpectatorMode)) continue;
      ShipRecording recording;
      recording.modelType = static_cast<std::int32_t>(racer->chosenModel);
      recording.playerName = racer->MyName;
      recording.isBot = racer->IsBot;
      recording.NetID = static_cast<std::int32_t>(NetIdOf(*racer));
      // Offline there is no network authority to ask, so each ship counts as owned here.
      recording.stateAuthority = online ? racer->IsNetworkObjectValid() && racer->HasStateAuthority() : true;
      recording.isBoss = online && racer->Boss;
      recording.isRecordingPlayer = racer == player;
      m_recording.shipRecordings.push_back(std::move(recording));
      // The index is taken after the push, so the third ship gets 2. An index stays valid when the
      // vector grows, where a pointer to the recording would not. The network id is kept to notice
      // later if the ship object stands for someone else.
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
  // Taking the rate off, instead of setting the timer to zero, carries the overshoot into the next
  // step. With a rate of 0.1 and frames of 0.04 the timer reaches 0.12, the fourth frame samples,
  // and 0.02 is left.
  m_recording.recordingLength += recordRate;
  recordTimer -= recordRate;
  for (const RecordShipPair& pair : shipRecordings) {
    NetworkedShip* racer = pair.networkedShip.Get();
    // A ship object whose network id has changed since the start is no longer the racer recorded
    // here, so its data must not be mixed in. The other ships are still sampled.
    if (racer && NetIdOf(*racer) != pair.netId) continue;
    const Ship* ship = racer ? racer->shipControl.Get() : nullptr;
    const Platform::GameObject* model = ship ? ship->shipModel.Get() : nullptr;
    if (!racer || !ship || !model) {
      // A racer gone mid-race: this recording is dropped; the next Play frame starts anew.
      m_recordingStarted = false;
      return;
    }
    ShipPoint point;
    // The position comes from the networked ship but the rotation from its visible model, which
    // has a transform of its own.
    point.p = racer->transform().position();
    point.r = model->transform().rotation();
    // From here on the parts are optional: if a ship lacks one, the point keeps its default values
    // for those fields. Each flame is checked for both its place in the list and a null entry.
    if (const Thrusters* thrusters = ship->m_thrusters.Get()) {
      const auto& flames = thrusters->flameObjects;
      if (flames.size() > 0 && flames[0]) point.lf = flames[0]->transform().localScale();
      if (flames.size() > 1 && flames[1]) point.rf = flames[1]->transform().localScale();
    }
    point.pg = racer->ping;
    point.pl = racer->placement.m_place;
    if (const BoostAbility_PlayerAssist* boost = racer->BoostAbility.Get()) point.iB = boost->BoostActive();
    if (const ShipZoneCollision* zones = ship->ZoneCollision()) {
      // The zone timers are reduced to flags: anything above zero means the effect is still
      // running.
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

// The text is built anew at each call from the points so far: JSON, compressed, then Base64, so
// that the packed bytes can be stored as plain text.
std::string RaceRecorder::GetRecording() const { return RaceRecordingCodec::CompressAndConvertToBase64(m_recording.ToJson()); }

// Saving by hand ignores saveRecordings and does not end a running recording; it writes what has
// been sampled so far.
std::optional<std::filesystem::path> RaceRecorder::SaveButtonPressed() { return SaveRecording(); }

std::optional<std::filesystem::path> RaceRecorder::SaveRecording() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = FileName(m_recording.mapScene, local);
  Platform::Console::Log("Saved Recording: " + name.substr(0, name.size() - 4));
  const std::filesystem::path folder = Platform::DataFolder::Path() / kFolder;
  // The map's name is the scene's: it must stay one file name inside the folder.
  if (name != std::filesystem::path(name).filename().string()) return Refuse(name + " is no file name");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Refuse("cannot make " + folder.string() + ": " + error.message());
  const std::filesystem::path path = folder / name;
  // Two races ending in the same second on one map: the first keeps its file.
  if (std::filesystem::exists(path, error)) return Refuse(path.string() + " is taken");
  if (std::string why; !WriteWhole(path, GetRecording(), why)) return Refuse(why);
  Platform::Console::Log(path.string() + ":" + Platform::DataFolder::Path().string());
  // Success clears the last failure, while a failure leaves the last saved path alone, so that
  // path keeps naming the latest file that was written.
  m_lastFailure.clear();
  m_lastSaved = path;
  return path;
}

// The return type converts to an empty optional, so a caller can record the reason, log it and
// leave in one statement.
std::nullopt_t RaceRecorder::Refuse(const std::string& reason) {
  m_lastFailure = reason;
  Platform::Console::LogError("[RaceRecorder] The recording was not written: " + reason);
  return std::nullopt;
}

// The text goes to a file of its own first and takes its name only once it is whole, and only
// while nobody has it: a full disk leaves no cut file, and no race's file is written over.
bool RaceRecorder::WriteWhole(const std::filesystem::path& path, const std::string& text, std::string& why) {
  const std::string partial = path.string() + ".part";
  // The error code is passed in because removing the partial file may itself change errno.
  const auto failed = [&](const std::string& what, int code) {
    why = what + ": " + std::strerror(code);
    ::unlink(partial.c_str());
    return false;
  };
  // Exclusive creation fails if the partial file already exists. In that case it is not removed
  // below, since this call did not make it.
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int code = errno;
    why = "cannot write " + partial + ": " + std::strerror(code);
    return false;
  }
  // A write may take only part of the text: of 10000 bytes the first call might take 4096, and the
  // next starts there with 5904 left. An interrupted call is simply repeated. A result of 0 sets
  // no errno, so it is reported as a full disk.
  for (std::size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int code = n < 0 ? errno : ENOSPC;
      ::close(fd);
      return failed("cannot write " + path.string(), code);
    }
    written += static_cast<std::size_t>(n);
  }
  // The contents are forced to disk before the final name appears, so a crash cannot leave that
  // name on text that was never stored.
  if (::fsync(fd) != 0 || ::close(fd) != 0) return failed("cannot write " + path.string(), errno);
  // A hard link fails when the name exists, where a rename would replace the file. This also
  // covers a file that appeared after the earlier check in SaveRecording. Afterwards both names
  // mean the same file, and dropping the partial one leaves the text in place.
  if (::link(partial.c_str(), path.c_str()) != 0) {
    const int code = errno;
    ::unlink(partial.c_str());
    why = code == EEXIST ? path.string() + " is taken" : "cannot name " + path.string() + ": " + std::strerror(code);
    return false;
  }
  ::unlink(partial.c_str());
  return true;
}

}  // namespace SKV
