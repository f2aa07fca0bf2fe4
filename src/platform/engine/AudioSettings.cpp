/*
 * Reads the audio clock from the current engine's audio system, or gives 0 without an engine.
 */
#include "platform/engine/AudioSettings.hpp"

#include "platform/engine/AudioSystem.hpp"

namespace Platform {

double AudioSettings::dspTime() {
  AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->dspTime() : 0.0;
}

}  // namespace Platform
