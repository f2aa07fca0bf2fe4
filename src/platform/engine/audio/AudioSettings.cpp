/*
 * Reads the audio clock of the current engine's mixer, or 0 without one.
 */
#include "platform/engine/audio/AudioSettings.hpp"

#include "platform/engine/audio/AudioSystem.hpp"

namespace Platform {

double AudioSettings::dspTime() {
  AudioSystem* audio = AudioSystem::Current();
  return audio ? audio->dspTime() : 0.0;
}

}  // namespace Platform
