#pragma once
// AudioListener: where the player hears from. The first enabled listener of the engine is the
// one the mixer uses: its position sets 3D attenuation, its orientation the 3D pan, and the
// components on its object that implement AudioFilter receive every mixed block.
//
// volume and pause act on the whole output of the current engine, as the original's statics.

#include "platform/engine/core/Behaviour.hpp"

namespace Platform {

class AudioSystem;

class AudioListener final : public Behaviour {
 public:
  AudioListener() = default;
  ~AudioListener() override;

  // Master gain of everything but sources that ignore the listener volume; 0..1.
  static float volume();
  static void SetVolume(float volume);
  // While true, every source but those set to ignore it holds still (and stays "playing").
  static bool pause();
  static void SetPause(bool pause);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  AudioSystem* m_system = nullptr;  // while registered
};

}  // namespace Platform
