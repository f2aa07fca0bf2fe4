#pragma once
// RacerEventFeed: feeds the racer's events from the parts of its object: the ship
// simulation's wall and ship contacts, its zones, its thrusters, its slipstream and the
// boost ability, and answers the ship's contact event. Each source is subscribed once, as
// soon as it is there, and every subscription goes when the racer does.
//
// Owned by its NetworkedShip; main thread only.

#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class NetworkedShip;
class Ship;
class ShipSlipstream;
class ShipZoneCollision;
class Thrusters;

class RacerEventFeed {
 public:
  explicit RacerEventFeed(NetworkedShip& racer) noexcept : m_racer(racer) {}
  RacerEventFeed(const RacerEventFeed&) = delete;
  RacerEventFeed& operator=(const RacerEventFeed&) = delete;

  // The racer answers its ship's contacts (once per ship simulation).
  void AddCollisionListener();
  void RemoveCollisionListener();
  // Subscribes every source that is there and not yet fed.
  void InitExternalEvents();
  void RemoveExternalEvents();

 private:
  NetworkedShip& m_racer;
  Platform::Ref<Ship> m_collisionShip;
  Platform::EventHandle m_hitHandle;
  Platform::Ref<Ship> m_eventsShip;
  Platform::EventHandle m_wallHandle;
  Platform::EventHandle m_collideHandle;
  Platform::Ref<ShipZoneCollision> m_eventsZone;
  Platform::EventHandle m_chargeHandle;
  Platform::EventHandle m_instantBoostHandle;
  Platform::Ref<Thrusters> m_eventsThrusters;
  Platform::EventHandle m_grindHandle;
  Platform::Ref<ShipSlipstream> m_eventsSlipstream;
  Platform::EventHandle m_slipstreamHandle;
  Platform::EventHandle m_boostTriggeredHandle;
  bool m_externalEventsFed = false;
};

}  // namespace SKV
