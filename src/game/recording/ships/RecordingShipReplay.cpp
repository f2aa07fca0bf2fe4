#include "game/recording/ships/RecordingShipReplay.hpp"

#include <algorithm>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

void RecordingShipReplay::UpdateVisuals(const ShipRecording& ship) {
  SetModel(ship.modelType);
  gameObject().SetName(ship.playerName + "-REPLAY");
  netID = ship.NetID;
  isBoss = ship.isBoss;
  isBot = ship.isBot;
  hasStateAuthority = ship.stateAuthority;
  isRecordingPlayer = ship.isRecordingPlayer;
}

void RecordingShipReplay::SetModel(std::int32_t model) {
  chosenModel = -1;
  for (std::size_t i = 0; i < modelOptions.size(); ++i) {
    const bool chosen = modelOptions[i].name == model;
    if (Platform::GameObject* parent = modelOptions[i].modelParent.Get()) parent->SetActive(chosen);
    if (chosen) chosenModel = static_cast<int>(i);
  }
  ResetVisuals();
}

void RecordingShipReplay::ResetVisuals() {
  boosting = inChargeZone = inSlowZone = inCutoutZone = inSlipstream = slipstreamReady = false;
}

void RecordingShipReplay::UpdateShip(const ShipPoint& a, const ShipPoint& b, float percent) {
  const float t = Platform::Mathf::Clamp01(percent);
  ping = a.pg;
  placement = a.pl;
  transform().SetPosition(a.p + (b.p - a.p) * t);
  if (chosenModel < 0) return;
  ModelOptions& model = modelOptions[static_cast<std::size_t>(chosenModel)];
  if (Platform::GameObject* parent = model.modelParent.Get())
    parent->transform().SetRotation(Platform::Quaternion::Lerp(a.r, b.r, percent));
  if (Platform::GameObject* left = model.flames[0].Get()) left->transform().SetLocalScale(Platform::Vector3::Lerp(a.lf, b.lf, t));
  if (Platform::GameObject* right = model.flames[1].Get()) right->transform().SetLocalScale(Platform::Vector3::Lerp(a.rf, b.rf, t));
  inSlipstream = a.iSS;
  slipstreamDirection = Platform::Vector3::Lerp(a.sD, b.sD, t);
  slipstreamReady = a.sR;
  boosting = a.iB;
  inChargeZone = a.iCZ;
  inSlowZone = a.iSZ;
  inCutoutZone = a.iCT;
}

void RecordingShipReplay::ResetTrails() {
  if (chosenModel >= 0) ++trailsCleared;
}

}  // namespace SKV
