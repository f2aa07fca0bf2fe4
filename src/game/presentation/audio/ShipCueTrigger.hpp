#pragma once
// A sound cue trigger with an audio source of its own, as the ship sounds use them: the race
// reaches it through ISoundCueTrigger, the ship audio also sets its pitch and volume.

#include "kit/audio/ISoundCueTrigger.hpp"
#include "kit/audio/SingleAudioSource.hpp"
#include "kit/audio/SoundCueTrigger.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class ShipCueTrigger final : public Tessarine::Audio::SoundCueTrigger, public Tessarine::Audio::ISoundCueTrigger {
 public:
  void Play() override { Tessarine::Audio::SoundCueTrigger::Play(); }
  void Stop() override { Tessarine::Audio::SoundCueTrigger::Stop(); }

  // The trigger's own source (made with it).
  Tessarine::Audio::SingleAudioSource* Source() const { return m_source.Get(); }
  void SetPitch(float pitch);
  void SetVolume(float volume);
  float Pitch() const { return m_pitch; }
  float Volume() const { return m_volume; }
  // Holds or releases what the source plays.
  void SetPaused(bool paused);
  bool Paused() const { return m_paused; }

 protected:
  void Awake() override;

 private:
  Platform::Ref<Tessarine::Audio::SingleAudioSource> m_source;
  float m_pitch = 1.0f;
  float m_volume = 1.0f;
  bool m_paused = false;
};

}  // namespace SKV
