#pragma once
// IAudioSourceProvider: what every sound plays through. It hands out a source to play on
// and hosts the routines of the sounds it plays (fades, retriggers); those routines end
// with the provider's component.

#include <memory>

#include "kit/audio/ICoroutineWrapper.hpp"
#include "platform/engine/core/Routine.hpp"

namespace Tessarine::Audio {

class OwnedAudioSource;

class IAudioSourceProvider {
 public:
  virtual ~IAudioSourceProvider() = default;

  // A source to play on, or null when none is free.
  virtual OwnedAudioSource* GetAudioSource() = 0;
  virtual std::shared_ptr<Common::ICoroutineWrapper> StartCoroutine(Platform::Routine routine) = 0;
  virtual void StopCoroutine(const std::shared_ptr<Common::ICoroutineWrapper>& wrapper) = 0;
};

}  // namespace Tessarine::Audio
