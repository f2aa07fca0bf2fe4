#pragma once
// AudioUtils: fades of one engine audio source, as routines for a host to run. Each step
// uses the frame's scaled time; a source that is gone ends the fade without touching
// anything.

#include "platform/engine/audio/AudioSource.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"

namespace Tessarine::Audio {

class AudioUtils {
 public:
  // Starts the source and raises it from 0 to the volume it had; 0 or less plays at that
  // volume at once. Ends early, at full volume, when the source stops playing.
  static Platform::Routine FadeIn(Platform::Ref<Platform::AudioSource> source, float fadeTime);
  // Lowers the source from its volume to 0 and stops it; 0 or less stops it at once.
  static Platform::Routine FadeOut(Platform::Ref<Platform::AudioSource> source, float fadeTime);
};

}  // namespace Tessarine::Audio
