/*
 * Answers an instant-boost pad with a push, an effect, a camera kick and a flare of the flames.
 * OnPlayerBoostZoneTriggered does the one-off part when a pad is reported. Update does the timed
 * part by polling the ship's inInstantBoostZone flag, so the flare does not depend on that call.
 * canScale limits the flare to one step per contact, and changeFlameColour limits the search for
 * materials to the frames where the colours change.
 */
#include "game/race/zones/BoostZone_InstantBoost.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/visuals/ICameraAddons.hpp"
#include "game/race/visuals/IChangeShipMaterial.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "game/race/visuals/IShip_Shake.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/assists/BoostZone_PlayerAssist.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector2;

void BoostZone_InstantBoost::Awake() {
  ship = GetComponent<Ship>();
  boostAbility = GetComponent<BoostAbility_PlayerAssist>();
  shipShake = GetComponent<IShip_Shake>();
  overscaleAmount = initialOverscaleAmount;
}

void BoostZone_InstantBoost::Start() {
  if (const Ship* s = ship.Get()) cam = s->m_camera;
}

void BoostZone_InstantBoost::OnPlayerBoostZoneTriggered(Ship& target, bool isPrediction, float multiply) {
  // The push comes before the prediction test, so a look-ahead gets the changed strength without
  // sending a call or showing an effect.
  BoostZone_PlayerAssist::BoostZoneInstant(target, target.boostEffect, multiply);
  if (isPrediction) return;

  IRacer* racer = target.networkedShip.Get();
  auto* network = GameManager::Get<Managers::INetworkManager>();
  if (network && network->IsNetworked()) {
    if (racer && racer->HasStateAuthority()) racer->Rpc_InstantBoost();
  } else {
    PlayParticles();
  }

  const auto* ships = GameManager::Get<Managers::IShipManager>();
  // Only the local player's ship moves the camera; a pad hit by any other ship stops here.
  if (!racer || !ships || ships->PlayerRacer() != racer) return;
  IThrustsCamera* camera = target.m_camera.Get();
  if (ICameraAddons* addons = ICameraAddons::Find()) addons->PositionOffset(camera, racer, posCurve, 0.33f, 1.5f);
  if (camera) {
    camera->PanShake(Vector2(0.0f, 1.0f), 0.1f, 5);
    camera->fovOffset = 5.0f;
  }
}

void BoostZone_InstantBoost::PlayParticles() {
  if (IParticleSystem* effect = particles.Get()) effect->Play(true);
}

void BoostZone_InstantBoost::UpdateBoostMats(bool boost, Ship& target) {
  const IRacer* racer = target.networkedShip.Get();
  if (!racer) return;
  for (IChangeShipMaterial* material : racer->gameObject().GetComponentsInChildren<IChangeShipMaterial>(true))
    material->SetBoosting(boost);
}

void BoostZone_InstantBoost::Update() {
  Ship* s = ship.Get();
  const ShipZoneCollision* zone = s ? s->ZoneCollision() : nullptr;
  Thrusters* thrusters = s ? s->m_thrusters.Get() : nullptr;
  if (!s || !zone || !thrusters) return;

  if (!zone->inInstantBoostZone) {
    canScale = true;
    if (IParticleSystem* effect = particles.Get())
      if (effect->isPlaying()) effect->Stop(true);
  } else if (canScale) {
    // Each new pad contact flares the flames further, up to the cap.
    scaleDownTimer = 0.0f;
    // With the default values, pads hit in quick succession give 1.5 * 1.5 = 2.25, then 3.375 cut
    // to 3.0. Half a second without a new contact drops the scale back to 1.5.
    overscaleAmount = Mathf::Min(maxOverscaleAmount, overscaleAmount * scaleUpAmount);
    thrusters->boostZoneBoosting = true;
    canScale = false;
  }

  if (thrusters->boostZoneBoosting) {
    scaleDownTimer += Platform::Time::deltaTime();
    if (scaleDownTimer < maxScaleDownTime) {
      if (changeFlameColour) {
        UpdateBoostMats(true, *s);
        changeFlameColour = false;
      }
      if (IShip_Shake* shake = shipShake.Get()) shake->ShipShake(scaleDownTimer, 0.015f, 0.01f);
    } else {
      overscaleAmount = initialOverscaleAmount;
      thrusters->boostZoneBoosting = false;
      scaleDownTimer = 0.0f;
    }
  } else {
    const BoostAbility_PlayerAssist* boost = boostAbility.Get();
    // While the boost ability is active the boosting colours stay on; they are cleared in the
    // first frame that finds both boosts over.
    if ((!boost || !boost->boostActive) && !changeFlameColour) {
      changeFlameColour = true;
      UpdateBoostMats(false, *s);
    }
  }
}

}  // namespace SKV
