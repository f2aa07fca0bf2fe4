/*
 * Plays back one recorded racer by blending between two of its samples and handing the recorded
 * effect states to the ship model in use. UpdateVisuals takes the facts that hold for the whole
 * recording and selects the model through SetModel, which also looks up the effect components that
 * UpdateShip later drives. The index chosenModel ties the methods together: while it is -1,
 * UpdateShip still moves the object and updates ping and placement, but everything on the model is
 * skipped.
 */
#include "game/recording/ships/RecordingShipReplay.hpp"

#include <algorithm>

#include "game/presentation/effects/ChangeShipMaterial.hpp"
#include "game/presentation/effects/ShipVisuals.hpp"
#include "game/presentation/effects/SlipstreamWake.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "game/race/visuals/IShipTrail.hpp"
#include "game/race/visuals/ITrailRenderer.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

namespace {

// Started while its flag is set, stopped once it clears; a system already there is left alone.
void Follow(IParticleSystem* particles, bool on) {
  if (!particles) return;
  if (on && !particles->isPlaying()) particles->Play();
  else if (!on && !particles->isStopped()) particles->Stop();
}

}  // namespace

// Gives null both for -1 and for an index past the end, so callers test one pointer. It points
// into modelOptions, so it must not be kept across a change to that vector.
RecordingShipReplay::ModelOptions* RecordingShipReplay::Chosen() {
  return chosenModel >= 0 && static_cast<std::size_t>(chosenModel) < modelOptions.size()
             ? &modelOptions[static_cast<std::size_t>(chosenModel)]
             : nullptr;
}

void RecordingShipReplay::UpdateVisuals(const ShipRecording& ship) {
  SetModel(ship.modelType);
  gameObject().SetName(ship.playerName + "-REPLAY");
  netID = ship.NetID;
  isBoss = ship.isBoss;
  isBot = ship.isBot;
  hasStateAuthority = ship.stateAuthority;
  isRecordingPlayer = ship.isRecordingPlayer;
}

// Goes on through the options after a match, because the parents of the models not chosen have to
// be switched off too. A value that no option carries leaves every model off and chosenModel at
// -1.
void RecordingShipReplay::SetModel(std::int32_t model) {
  chosenModel = -1;
  for (std::size_t i = 0; i < modelOptions.size(); ++i) {
    ModelOptions& option = modelOptions[i];
    if (ShipVisuals* visuals = option.modelVisuals.Get()) {
      if (option.flameMaterials.empty())
        for (ChangeShipMaterial* material : visuals->gameObject().GetComponentsInChildren<ChangeShipMaterial>(true))
          option.flameMaterials.emplace_back(material);
      if (!option.slipstreamTexture) {
        option.slipstreamTexture = visuals->gameObject().GetComponentInChildren<SlipstreamScrollingTexture>(true);
        // The tube turns with the replayed model, as a racer's turns with its racer.
        if (SlipstreamScrollingTexture* tube = option.slipstreamTexture.Get(); tube && option.modelParent)
          tube->SetBaseTransform(&option.modelParent->transform());
      }
    }
    // Compares the ship value, not the index, since the two can differ. If the options hold ships
    // 0, 1 and 3, ship 3 sits at index 2.
    const bool chosen = option.name == model;
    if (Platform::GameObject* parent = option.modelParent.Get()) parent->SetActive(chosen);
    if (chosen) chosenModel = static_cast<int>(i);
  }
  // Comes after the loop because ResetVisuals works on whichever model chosenModel now names.
  ResetVisuals();
}

void RecordingShipReplay::ResetVisuals() {
  const ModelOptions* chosen = Chosen();
  const ShipVisuals* visuals = chosen ? chosen->modelVisuals.Get() : nullptr;
  if (!visuals) return;
  for (ITrailRenderer* trail : visuals->boostTrails) {
    if (!trail) continue;
    trail->SetVisible(false);
    trail->SetColor(visuals->boostTrailColor);
  }
}

// Flags, ping and placement come from a alone and so hold until the caller passes the next pair,
// while positions, flame sizes and the slipstream direction blend towards b. With x going from 10
// to 20, a percent of 0.25 gives 12.5, and 1.2 is clamped to give 20.
void RecordingShipReplay::UpdateShip(const ShipPoint& a, const ShipPoint& b, float percent) {
  const float t = Platform::Mathf::Clamp01(percent);
  ping = a.pg;
  placement = a.pl;
  transform().SetPosition(a.p + (b.p - a.p) * t);
  ModelOptions* model = Chosen();
  if (!model) return;
  if (Platform::GameObject* parent = model->modelParent.Get())
    parent->transform().SetRotation(Platform::Quaternion::Lerp(a.r, b.r, percent));
  ShipVisuals* visuals = model->modelVisuals.Get();
  if (!visuals) return;
  // The flames, left then right.
  for (std::size_t i = 0; i < visuals->flames.size() && i < 2; ++i)
    if (Platform::GameObject* flame = visuals->flames[i].Get())
      flame->transform().SetLocalScale(i == 0 ? Platform::Vector3::Lerp(a.lf, b.lf, t) : Platform::Vector3::Lerp(a.rf, b.rf, t));
  if (SlipstreamScrollingTexture* tube = model->slipstreamTexture.Get()) {
    tube->InSlipstream = a.iSS;
    tube->CurrentSlipStreamDir = Platform::Vector3::Lerp(a.sD, b.sD, t);
    tube->ReadyToBoost = a.sR;
  }
  for (const auto& ref : model->flameMaterials)
    if (ChangeShipMaterial* material = ref.Get()) {
      material->SetBoosting(a.iB);
      material->inSlipstream = a.iSS;
    }
  Follow(visuals->overtakeParticles, a.iB);
  Follow(visuals->chargeZoneParticles, a.iCZ);
  Follow(visuals->slowZoneParticles, a.iSZ);
  Follow(visuals->cutoutZoneParticles, a.iCT);
}

// Clears the flame trails of the chosen model; UpdateShip never does this itself, so a caller that
// makes the ship jump has to ask for it.
void RecordingShipReplay::ResetTrails() {
  const ModelOptions* model = Chosen();
  const ShipVisuals* visuals = model ? model->modelVisuals.Get() : nullptr;
  if (!visuals) return;
  for (IShipTrail* trail : visuals->shipFlameTrails)
    if (trail) trail->Clear();
}

}  // namespace SKV
