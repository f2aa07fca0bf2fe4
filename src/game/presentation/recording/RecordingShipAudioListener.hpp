#pragma once
// Stands in for the scene's audio listener until the race presentation lands.

#include "game/presentation/IShipAudioListener.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingShipAudioListener final : public Platform::Behaviour, public IShipAudioListener {
 public:
  void Init(Ship* ship, IThrustsCamera* camera) override { calls.Record("Init", {}, {ship, camera}); }

  PresentationCallLog calls;
};

}  // namespace SKV
