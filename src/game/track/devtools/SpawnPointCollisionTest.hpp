#pragma once
// A developer's rig for tuning start-grid collisions: the first two racers are started again
// and again from two adjustable slots, the second boosting all the time. X/Z turn the first
// slot, C/V the second, B freezes and thaws time.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/input/InputDevices.hpp"

namespace SKV {

class SpawnPoint;

class SpawnPointCollisionTest : public Platform::Behaviour {
 public:
  float testTimer = 0.0f;
  float timeBetweenTests = 2.25f;
  float angleIncrease = 10.0f;
  float myStartingAngle = 210.0f;
  float hitStartingAngle = 180.0f;
  SpawnPoint* myShipSpawn = nullptr;
  SpawnPoint* hitShipSpawn = nullptr;

  // Both racers back onto their slots, at rest; the timer starts again.
  void ResetCycle();
  void ChangeAngle(SpawnPoint& spawn, float change);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool Pressed(Platform::Key key);

  bool m_held[6] = {};
};

}  // namespace SKV
