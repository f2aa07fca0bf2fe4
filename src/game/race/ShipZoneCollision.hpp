#pragma once
// A ship's zone state and the handlers the ship calls when its trigger volume meets a
// track zone.
// Only the state the ship's frame reads and writes so far, and the handlers' signatures;
// the zone logic brings the handlers, the laps and the zone feedback.

#include <cstdint>

#include "game/race/Ship.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/LayerMask.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/engine/Vector3.hpp"

namespace Platform {
class Collider;
class GameObject;
}  // namespace Platform

namespace SKV {

class BoostZone_InstantBoost;
class IThrustsCamera;
class Thrusters;
struct ShipMacros;

class ShipZoneCollision : public Platform::Behaviour {
 public:
  using ShipData = Ship::ShipData;

  void ChargeZoneEnterCollision(Thrusters* thrusters, Platform::GameObject& zone) {}
  void ChargeZoneStayCollision(IThrustsCamera* cam, Thrusters* thrusters, std::uint8_t numBoosters) {}
  void ChargeZoneExitCollision(Thrusters* thrusters) {}
  void InstantBoostEnterCollision(Platform::Collider& zoneCollider, Platform::GameObject& zone) {}
  void InstantBoostStayCollision() {}
  void InstantBoostExitCollision() {}
  void CutoutZoneEnterCollision(Thrusters* thrusters, IThrustsCamera* cam) {}
  void CutoutZoneStayCollision(std::uint8_t numBoosters, Thrusters* thrusters, ShipData& data, float dt) {}
  void CutoutZoneExitCollision(Thrusters* thrusters) {}
  void CutoutTimeZoneEnterCollision(IThrustsCamera* cam, Platform::GameObject& zone, std::uint8_t numBoosters,
                                    Thrusters* thrusters) {}
  void SlowZoneEnterCollision() {}
  void SlowZoneStayCollision(IThrustsCamera* cam) {}
  void WindZoneEnterCollision() {}
  void WindZoneStayCollision(IThrustsCamera* cam, ShipData& data, Platform::GameObject& zone) {}
  void SpongeZoneEnterCollision(Platform::Vector3 oldPos, ShipData data, Platform::LayerMask wallsMask) {}
  void SpongeZoneStayCollision(ShipData& data, const ShipMacros* macros) {}
  void SpongeZoneExitCollision() {}
  void SwitchZoneEnterCollision(Platform::GameObject& zone) {}
  void PushBackZoneEnterCollision(Platform::Vector3 oldPos, ShipData data, Platform::LayerMask wallsMask) {}
  void PushBackZoneStayCollision(IThrustsCamera* cam, ShipData& data, Platform::GameObject& zone) {}
  void PushBackZoneExitCollision() {}
  void MultiLapFinishLineZoneEnterCollision() {}

  // Frame counters: 5 on each contact frame, counted down once per frame by the ship's
  // level collision.
  std::int32_t chargeZoneTimer = 0;
  std::int32_t instantBoostZoneTimer = 0;
  bool inInstantBoostZone = false;
  Platform::Vector3 InstantBoostForwardDir;
  std::int32_t inInstantBoostFrame = 0;
  Platform::Ref<BoostZone_InstantBoost> InstantBoostZone;
  std::int32_t inCutoutZoneTime = 0;
  std::int32_t inSlowZoneTime = 0;
  float cutoutTimeDelay = 0.0f;
  std::int32_t inWindZoneTime = 0;

  Platform::Event<> OnChargeZoneEntered;
  Platform::Event<> OnInstantBoostZoneEntered;
};

}  // namespace SKV
