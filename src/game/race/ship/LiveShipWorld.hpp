#pragma once
// The world the live ship's physics step runs in: what the step asks of the race, answered
// for the ship's own racer in its own frame.

#include "game/race/steps/IShipCatchUp.hpp"

namespace SKV {

class Ship;

class LiveShipWorld final : public IShipCatchUp {
 public:
  explicit LiveShipWorld(Ship& ship) noexcept : m_ship(ship) {}

  // Asked afresh every frame; the ship's data keeps the last answer.
  float LinearDragMultiplier() override;

 private:
  Ship& m_ship;
};

}  // namespace SKV
