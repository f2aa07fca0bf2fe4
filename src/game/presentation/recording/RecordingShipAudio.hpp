/*
 * Logs every sound request and keeps no other state, so the call list alone tells what was asked
 * for and in which order. Nothing is filtered: repeated requests give repeated entries.
 */
#pragma once
// Stands in for a ship's sounds until the race presentation lands.

#include "game/race/visuals/IShipAudio.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingShipAudio final : public Platform::Behaviour, public IShipAudio {
 public:
  void StopRemainingAudio() override { calls.Record("StopRemainingAudio"); }
  void WallCollisionSounds() override { calls.Record("WallCollisionSounds"); }
  void ShipCollisionPlayerSounds(IRacer* myRacer, IRacer* otherRacer, float strength) override {
    // The order of the racers matters: Object(0) is the ship's own racer and Object(1) the one it
    // hit.
    calls.Record("ShipCollisionPlayerSounds", {strength}, {myRacer, otherRacer});
  }
  void BoostActivate() override { calls.Record("BoostActivate"); }
  void PlayBoostSound() override { calls.Record("PlayBoostSound"); }
  void PlayPlayerEngineSounds(float thrust, float speed) override {
    calls.Record("PlayPlayerEngineSounds", {thrust, speed});
  }

  PresentationCallLog calls;
};

}  // namespace SKV
