#pragma once
// ISound: a sound asset of the audio package (a clip, a music cue or a cue of other
// sounds). A sound plays through a provider at a world position and returns the context
// of that play, which the caller keeps to stop, fade or move it.
//
// Assets are shared: every caller that plays one sees the same run-time state (a cue's
// last play time, its sequence, its playing instances).

#include <memory>
#include <string>

#include "kit/audio/IAudioSourceProvider.hpp"
#include "kit/audio/SoundPlaybackContext.hpp"
#include "kit/audio/SoundProperties.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Tessarine::Audio {

class ISound {
 public:
  using SoundProperties = Tessarine::Audio::SoundProperties;

  virtual ~ISound() = default;
  ISound(const ISound&) = delete;
  ISound& operator=(const ISound&) = delete;

  // The asset's name ("audio/ui_click").
  const std::string& name() const noexcept { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }

  // The context of the new play, or null when nothing started.
  virtual std::shared_ptr<SoundPlaybackContext> Play(IAudioSourceProvider* provider,
                                                     const Platform::Vector3& position) = 0;
  // Loads (unloads) the audio data of every clip the sound uses.
  virtual void Load() = 0;
  virtual void Unload() = 0;
  // Plays as part of an enclosing sound: a clip adds its source to `context` (making one
  // when it is null), a cue adds its own context as a child of it (or stores it there).
  virtual void PlayInternal(IAudioSourceProvider* provider, const Platform::Vector3& position,
                            std::shared_ptr<SoundPlaybackContext>& context,
                            const SoundProperties* parentSoundProperties, float delay) = 0;
  // True when the sound keeps playing by itself.
  virtual bool IsLoopOrContinuous() const = 0;
  virtual bool PlaysIn3DSpace() const = 0;

 protected:
  ISound() = default;

 private:
  std::string m_name;
};

}  // namespace Tessarine::Audio
