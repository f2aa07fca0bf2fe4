#pragma once
// RacerReplication: the racer's replicated state on this device. It keeps the properties'
// values while the racer has no block (what a block starts with, and what it held at the
// last despawn), watches the block for changes once spawned and runs each changed
// property's callback, and, on the owner, publishes the racer's mirrors into the block
// every rendered frame and resubmits the session properties now and then.
//
// Owned by its NetworkedShip; main thread only.

#include <string>

#include "game/core/states/GameFlowStates.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/realtime/objects/ChangeDetector.hpp"

namespace SKV {

class NetworkedShip;

class RacerReplication {
 public:
  // Seconds between two resubmissions of the session properties.
  static constexpr float kResubmitSeconds = 10.0f;

  explicit RacerReplication(NetworkedShip& racer) noexcept : m_racer(racer) {}
  RacerReplication(const RacerReplication&) = delete;
  RacerReplication& operator=(const RacerReplication&) = delete;

  // The networking engine's calls: the block is filled from the defaults at the spawn, and
  // the defaults from the block at the despawn.
  void CopyDefaultsToState();
  void CopyStateToDefaults();
  // The spawn hands over the block's detector; the despawn ends the watch.
  void StartDetecting(const Platform::Realtime::ChangeDetector& detector);
  void StopDetecting() noexcept;
  // Runs the callback of every property changed since the last check, in the detector's
  // order; nothing before the spawn.
  void CheckChangeDetector();

  // --- the owner's publishing ---
  // Every kResubmitSeconds: the session properties again, and the party flag.
  void ResubmitPropertiesUpdate();
  // The racer's mirrors into the block.
  void NetworkedValuesUpdate();
  // Seconds to the next resubmission.
  float resubmitPropertyTime = kResubmitSeconds;

 private:
  // The replicated properties' values while the racer has no block: the state a block
  // starts with, and what it held when the racer last despawned.
  struct Defaults {
    float RotVelocity = 0.0f;
    Platform::Vector3 NET_Rotation;
    bool IgnoreCollisions = false;
    std::string NET_PlayerName;
    int NetRank = 6;
    int Stat_GamesPlayed = 0;
    int Stat_TotalPlacement = 0;
    int ModelChoice = 0;
    int TrailChoice = 0;
    int CharChoice = 0;
    float NET_LastUpdateTimestamp = 0.0f;
    bool ConnectionCheck = false;
    int NetworkedState = static_cast<int>(EGameplayState::Play);
    bool NET_Boss = false;
    int NET_PlayerSessionCode = 0;
    bool NET_DoingFinalCountdown = false;
    float Net_WaitCountdown = 0.0f;
    float NET_EndGameCountdown = 0.0f;
    bool NET_EndingGame = false;
    bool NET_WillLeave = false;
    float NetGameTime = 0.0f;
    float NetStartTime = 0.0f;
    bool NET_Started = false;
    int NET_LapNumber = 0;
    int NET_Backwards = 0;
    int NET_LapNode = 0;
    int NET_Place = 0;
    bool NET_Finished = false;
    bool NET_DNF = false;
    int NetSpawnID = 0;
    bool HasLoaded = false;
    bool InSpectatorMode = false;
    int NET_SpectatingId = 0;
    bool NET_SpectatorDidntRace = false;
    int BotPersonality = 0;
    int BotPath = 0;
    bool HasBotName = false;
    bool BotBeingClaimed = false;
    int NetworkedBot = 0;
    bool HasBoosted = false;
    bool IsBoostActive = false;
    float OvertakeCharge = 0.0f;
    bool SlipstreamActive = false;
    int SlipstreamedShip = 0;
    bool IsInSlowzone = false;
    bool IsInChargeZone = false;
    bool IsInCutoutZone = false;
    bool IsInTimedCutout = false;
    std::string NET_QlarcUsername;
    std::string NET_QlarcAvatarID;
    std::string NakamaUserID;
    std::string TessarineID;
    bool IsInParty = false;
    int NetworkedBestThruster = -1;
    Platform::Vector3 VisualPosition;
    bool VisualActive = false;
    int totalSimulations = 0;
  };

  NetworkedShip& m_racer;
  Defaults m_defaults;
  Platform::Realtime::ChangeDetector m_changeDetector;
  bool m_hasChangeDetector = false;
  // The game time last sent to the session (the boss, every 10 s of race).
  float m_oldGameTime = 0.0f;
  bool m_previousHasFinished = false;
};

}  // namespace SKV
