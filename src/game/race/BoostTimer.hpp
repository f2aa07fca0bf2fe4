#pragma once
// The grind score of a ship (BoostTimerManager) and its floating label (BoostTimer).
// Only the state the ship's frame reads and writes so far; the boost logic brings the
// timers, the labels and the score push.

#include <cstdint>

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Vector3.hpp"

namespace SKV {

class NetworkedShip;

class BoostTimer : public Platform::Behaviour {
 public:
  static constexpr float COOLDOWN_TIME = 0.1f;
  static constexpr float START_TIME = 0.5f;

  class BoostTimerManager {
   public:
    BoostTimerManager(NetworkedShip* networkedShip, Platform::Vector3 playerPosition)
        : m_playerPosition(playerPosition), m_networkedShip(networkedShip) {}

    void Init() {
      m_curShipDir = Platform::Vector3();
      m_boostOver = false;
      m_cooldownTimer = COOLDOWN_TIME;
      m_timer = START_TIME;
    }
    void UpdateBoostTimerManager() {}
    void AddBoostAmount(float curThrust) { m_boostAmount += curThrust; }
    void SetComplete() {}
    void SetFailed() {
      m_boostAmount = 0.0f;
      m_timer = START_TIME;
    }
    void Kill() {}

    float m_cooldownTimer = COOLDOWN_TIME;
    float m_timer = START_TIME;
    float m_boostAmount = 0.0f;
    std::int32_t m_lastBoostTime = 0;
    Platform::Vector3 m_curShipDir;
    bool m_boostOver = false;
    Platform::Vector3 m_playerPosition;
    float m_playerRotation = 0.0f;
    bool isBoosting = false;
    NetworkedShip* m_networkedShip = nullptr;
  };
};

}  // namespace SKV
