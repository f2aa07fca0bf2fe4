#pragma once
// Keeps the time a ship has spent inside a cutout zone. Nothing reads it yet.

#include <cstdint>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class Ship;

class CutoutZone_RandomThruster : public Platform::Behaviour {
 public:
  static constexpr float interval = 1.0f;

  float elapsedTime = 0.0f;
  std::int32_t initialHit = 0;

 protected:
  void Awake() override;
  void Update() override;

 private:
  Platform::Ref<Ship> m_ship;
};

}  // namespace SKV
