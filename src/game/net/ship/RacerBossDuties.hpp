#pragma once
// RacerBossDuties: what the session boss decides for every racer (the spawn slots, the start
// countdown, the start itself and the succession when the boss leaves) and the requests the
// other devices send it: a slot for the racer and, until the level is known, the level.
// The level, the joins, the restart and the map vote travel as remote calls.
//
// Owned by its NetworkedShip; main thread only.

namespace SKV {

class NetworkedShip;

class RacerBossDuties {
 public:
  explicit RacerBossDuties(NetworkedShip& racer) noexcept : m_racer(racer) {}
  RacerBossDuties(const RacerBossDuties&) = delete;
  RacerBossDuties& operator=(const RacerBossDuties&) = delete;

  // The first free slot: the lowest below the last that no loaded racer holds, else the
  // last.
  int GetFreeSpawnID() const;
  // Records the slot; in the lobby with the level loaded, puts the ship on its spawn point
  // (and tells every device).
  void SetSpawnPoint(int point);
  // The pre-race countdown of `countdown` seconds (local player ship).
  void BeginStartCountdown(float countdown);

  // --- steps of the render callback and the frame ---
  // The boss's session must show the race as started once it plays.
  void HasGameStartedUpdate();
  // The device that is now the session's master client becomes the boss and takes over the
  // waiting claims.
  void PlayerLeftUpdate();
  // The level and slot requests: the boss picks the level and hands out slots; the others
  // ask it, a slot every second and the level a bounded number of times before they leave.
  void LoadLevelUpdate();

  // The boss answered with the level: the requests stop.
  void LevelAnswered() noexcept;
  // The next slot request waits a second.
  void WaitForSpawnSlot() noexcept { m_waitingForSpawnID = 1.0f; }
  int LevelRequestCount() const noexcept { return m_levelRequestCount; }

 private:
  NetworkedShip& m_racer;
  float m_waitingForLevel = 0.0f;
  int m_levelRequestCount = 0;
  int m_maxLevelRequests = 6;
  float m_waitingForSpawnID = 1.0f;
};

}  // namespace SKV
