/*
 * Tracks whether the sparks are on and logs each start and stop. Moves act on the real transform
 * instead, so they are checked by the object's position and not in the log.
 */
#pragma once
// Stands in for a booster's wall sparks until the race presentation lands.

#include "game/race/visuals/IShipWallParticle.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingShipWallParticle final : public Platform::Behaviour, public IShipWallParticle {
 public:
  void Play(float scale, Platform::Vector3 wallPoint, Platform::Vector3 lookPoint) override {
    playing = true;
    // VectorAt(1) gives the wall point and VectorAt(4) the look point. Neither moves the object.
    calls.Record("Play",
                 {scale, wallPoint.x, wallPoint.y, wallPoint.z, lookPoint.x, lookPoint.y, lookPoint.z});
  }
  void SetPosition(Platform::Vector3 point) override { transform().SetPosition(point); }
  void Stop() override {
    playing = false;
    calls.Record("Stop");
  }
  IParticleSystem* parentParticle() const override { return parent; }

  bool playing = false;
  IParticleSystem* parent = nullptr;
  PresentationCallLog calls;
};

}  // namespace SKV
