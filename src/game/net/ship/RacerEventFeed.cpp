// The racer's events, fed from the parts of its object.

#include "game/net/ship/RacerEventFeed.hpp"

#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"

namespace SKV {

// Calling this again for the same ship does nothing, so a contact is not answered twice.
void RacerEventFeed::AddCollisionListener() {
  Ship* ship = m_racer.shipControl.Get();
  if (!ship || m_collisionShip == ship) return;
  m_collisionShip = ship;
  m_hitHandle = ship->shipCollidedEvent.Add([this](IRacer* hit) { m_racer.CollidedWithShip(NetworkedShip::Of(hit)); });
}

void RacerEventFeed::RemoveCollisionListener() {
  // Goes through the remembered ship rather than shipControl, because the handle belongs to the
  // ship it was added to.
  if (Ship* ship = m_collisionShip.Get()) ship->shipCollidedEvent.Remove(m_hitHandle);
}

// Meant to be called repeatedly. Each source has its own remembered reference, so a missing part
// holds up none of the others and is picked up by a later call.
void RacerEventFeed::InitExternalEvents() {
  // Each source once, as soon as it is there: the race hears of contacts from the first
  // frame the racer exists, and parts added later still get fed.
  Ship* ship = m_racer.shipControl.Get();
  if (ship && !m_eventsShip) {
    m_eventsShip = ship;
    // The handlers capture this feed, so they must be removed before it is destroyed; the handles
    // are kept for that.
    m_wallHandle = ship->OnWallCollided.Add([this] { m_racer.OnWallCollided.Invoke(); });
    m_collideHandle = ship->shipCollidedEvent.Add([this](IRacer* racer) {
      NetworkedShip* other = NetworkedShip::Of(racer);
      m_racer.OnShipCollided.Invoke(other);
      const BoostAbility_PlayerAssist* boost = m_racer.BoostAbility.Get();
      // A lower place number is further ahead. With boost immunity on, a racer in third place that
      // touches the one in second raises the shove event; touching the one in fourth does not. A
      // contact that is no NetworkedShip gives null and is left out.
      if (boost && boost->BoostImmunity && other && other->placement.m_place < m_racer.placement.m_place)
        m_racer.OnBoostAbilityShove.Invoke();
    });
  }
  if (ShipZoneCollision* zone = ship ? ship->ZoneCollision() : nullptr; zone && !m_eventsZone) {
    m_eventsZone = zone;
    m_chargeHandle = zone->OnChargeZoneEntered.Add([this] { m_racer.OnChargeZoneEntered.Invoke(); });
    m_instantBoostHandle =
        zone->OnInstantBoostZoneEntered.Add([this] { m_racer.OnInstantBoostZoneEntered.Invoke(); });
  }
  if (Thrusters* boosters = ship ? ship->m_thrusters.Get() : nullptr; boosters && !m_eventsThrusters) {
    m_eventsThrusters = boosters;
    m_grindHandle =
        boosters->OnGrindPerformed.Add([this](float score) { m_racer.OnGrindPerformed.Invoke(score); });
  }
  if (ShipSlipstream* slipstream = m_racer.slipstreamAbility.Get(); slipstream && !m_eventsSlipstream) {
    m_eventsSlipstream = slipstream;
    m_slipstreamHandle =
        slipstream->OnSlipstreamBoostPerformed.Add([this] { m_racer.OnSlipstreamBoostPerformed.Invoke(); });
  }
  // This event belongs to the class and not to an object, so a flag takes the place of a
  // remembered source. Every racer's feed hears it, hence the check for the player's ship.
  if (!m_externalEventsFed) {
    m_externalEventsFed = true;
    m_boostTriggeredHandle = BoostAbility_PlayerAssist::OnPlayerBoostTriggered.Add([this] {
      if (m_racer.IsPlayerShip()) m_racer.OnBoostAbilityUsed.Invoke();
    });
  }
}

void RacerEventFeed::RemoveExternalEvents() {
  if (Ship* ship = m_eventsShip.Get()) {
    ship->OnWallCollided.Remove(m_wallHandle);
    ship->shipCollidedEvent.Remove(m_collideHandle);
  }
  if (ShipZoneCollision* zone = m_eventsZone.Get()) {
    zone->OnChargeZoneEntered.Remove(m_chargeHandle);
    zone->OnInstantBoostZoneEntered.Remove(m_instantBoostHandle);
  }
  if (Thrusters* boosters = m_eventsThrusters.Get()) boosters->OnGrindPerformed.Remove(m_grindHandle);
  if (ShipSlipstream* slipstream = m_eventsSlipstream.Get())
    slipstream->OnSlipstreamBoostPerformed.Remove(m_slipstreamHandle);
  // The class-wide event outlives the racer, so its handler has to go even when all the parts are
  // already gone.
  BoostAbility_PlayerAssist::OnPlayerBoostTriggered.Remove(m_boostTriggeredHandle);
}

}  // namespace SKV
