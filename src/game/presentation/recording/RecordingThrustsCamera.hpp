/*
 * Turns each camera request into one entry of a call log and moves nothing itself. Numbers go in
 * the entry's second argument and ships in its third, so the log alone holds what was asked and in
 * which order.
 */
#pragma once
// Stands in for the follow camera until the race presentation lands.

#include "game/race/visuals/IThrustsCamera.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingThrustsCamera final : public Platform::Behaviour, public IThrustsCamera {
 public:
  void SetCameraShip(IRacer* ship) override { calls.Record("SetCameraShip", {}, {ship}); }
  void CameraInit() override { calls.Record("CameraInit"); }
  void FollowEntity(IRacer* ship) override { calls.Record("FollowEntity", {}, {ship}); }
  void ResetPosition() override { calls.Record("ResetPosition"); }
  // The flag joins a list of floats, so a snap is logged as 1 and no snap as 0.
  void Update3PCamera(bool snap) override { calls.Record("Update3PCamera", {snap ? 1.0f : 0.0f}); }
  void PanShake(Platform::Vector2 direction, float size, int durationFrames) override {
    calls.Record("PanShake", {direction.x, direction.y, size, static_cast<float>(durationFrames)});
  }

  PresentationCallLog calls;
};

}  // namespace SKV
