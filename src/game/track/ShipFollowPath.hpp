#pragma once
// The bot driver of a racer, as the race reads and drives it: how much it wants each
// booster cut, its rubber-band settings, its personality and path, and taking over the
// ship. The driving itself belongs to the race flow.

#include <cstdint>

#include "platform/engine/Behaviour.hpp"

namespace SKV {

class ShipFollowPath : public Platform::Behaviour {
 public:
  // 0 to 1: how much the driver wants the left and right sides cut.
  float LeftBoosterAmount = 0.0f;
  float RightBoosterAmount = 0.0f;
  float RubberbandScale = 1.0f;
  float RubberbandDistanceScale = 1.0f;
  // The distance type of RaceManager::BotGetRaceDistance.
  std::int32_t RubberbandingType = 0;

  // Resets the driver's values and applies the personality's record.
  void ChoosePersonality(std::int32_t personality) { m_personality = personality; }
  // Selects an AI path of the track (clamped to the paths there are).
  void SetPath(std::int32_t index) { m_path = index; }
  // Hands the ship to the driver.
  void EnableAI() { m_enabled = true; }

  std::int32_t Personality() const noexcept { return m_personality; }
  std::int32_t Path() const noexcept { return m_path; }
  bool AIEnabled() const noexcept { return m_enabled; }

 private:
  std::int32_t m_personality = -1;
  std::int32_t m_path = -1;
  bool m_enabled = false;
};

}  // namespace SKV
