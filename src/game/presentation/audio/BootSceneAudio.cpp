/*
 * Puts the audio engine and its three companion components on one object, either by completing the
 * object that already carries the engine or by creating one that survives scene loads.
 */
#include "game/presentation/audio/BootSceneAudio.hpp"

#include "game/presentation/audio/TessarineAudioSync.hpp"
#include "game/presentation/haptics/MobileVibration.hpp"
#include "kit/audio/AudioManager.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV {

Platform::GameObject& CreateBootSceneAudio() {
  if (Tessarine::Audio::AudioManager* engine = Tessarine::Audio::AudioManager::Instance()) {
    Platform::GameObject& object = engine->gameObject();
    // Each part is tested by itself, so an engine object holding only some of them gets just the
    // missing ones.
    if (!object.GetComponent<TessarineAudioSync>()) object.AddComponent<TessarineAudioSync>();
    if (!object.GetComponent<UIAudioManager>()) object.AddComponent<UIAudioManager>();
    if (!object.GetComponent<MobileVibration>()) object.AddComponent<MobileVibration>();
    return object;
  }
  Platform::GameObject& object = Platform::GameObject::Create("AudioEngine");
  Platform::Object::DontDestroyOnLoad(&object);
  object.AddComponent<Tessarine::Audio::AudioManager>();
  object.AddComponent<TessarineAudioSync>();
  object.AddComponent<UIAudioManager>();
  object.AddComponent<MobileVibration>();
  return object;
}

}  // namespace SKV
