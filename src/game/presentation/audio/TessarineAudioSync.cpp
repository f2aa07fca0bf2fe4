/*
 * Carries the sound-effects setting to the audio library's engine: on from Awake, then as the
 * stored setting says once the settings manager exists, and after that on each change the manager
 * reports. A coroutine does the waiting, so this object may start before the managers do. The
 * interface's sound singleton is defined here too and shares no state with it.
 */
#include "game/presentation/audio/TessarineAudioSync.hpp"

#include "game/core/root/GameManager.hpp"
#include "kit/audio/AudioManager.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace SKV {

using Flags = Managers::SettingsManager::ESettingFlags;

void TessarineAudioSync::Awake() {
  _sfxEnabled = true;
  SetTessarineAudioEnabled(true);
}

void TessarineAudioSync::Start() { StartCoroutine(WaitForSettings()); }

Platform::Routine TessarineAudioSync::WaitForSettings() {
  co_await Platform::WaitUntil{[] { return GameManager::Instance() != nullptr; }};
  co_await Platform::WaitUntil{[] { return GameManager::Get<Managers::SettingsManager>() != nullptr; }};
  _settingsManager = GameManager::Get<Managers::SettingsManager>();
  // Subscribing and reading follow each other without a suspension, so no frame passes between
  // them in which a change could be missed.
  _settingsManager->AddListener(this);
  _isSubscribed = true;
  _sfxEnabled = _settingsManager->QuerySettingByFlag(Flags::SfxEnabled);
  SetTessarineAudioEnabled(_sfxEnabled);
}

void TessarineAudioSync::OnDestroy() {
  // When destroyed while still waiting for the managers, it has not registered and has nothing to
  // take back.
  if (!_isSubscribed) return;
  // The root may already be gone at shutdown; only a live settings manager is told.
  if (GameManager::Get<Managers::SettingsManager>() == _settingsManager) _settingsManager->RemoveListener(this);
  _isSubscribed = false;
}

void TessarineAudioSync::SetTessarineAudioEnabled(bool enabled) {
  if (Tessarine::Audio::AudioManager* engine = Tessarine::Audio::AudioManager::Instance())
    engine->SetAudioEnabled(enabled);
}

void TessarineAudioSync::ToggleSettingChanged(std::int32_t setting, bool newValue) {
  if (setting != static_cast<std::int32_t>(Flags::SfxEnabled)) return;
  _sfxEnabled = newValue;
  SetTessarineAudioEnabled(newValue);
}

UIAudioManager* UIAudioManager::Instance() {
  // One per device: each simulated device of a process has its own engine.
  static const Platform::EngineLocal<Platform::Ref<UIAudioManager>> s_instance;
  // Without a current engine there is no device whose slot could be read, so this comes before the
  // lookup.
  if (!Platform::Engine::Current()) return nullptr;
  Platform::Ref<UIAudioManager>& instance = s_instance.Get();
  // The search is repeated on each call for as long as the scene has no such object.
  if (!instance) instance = Platform::Object::FindFirstObjectOfType<UIAudioManager>();
  return instance.Get();
}

void UIAudioManager::Awake() {
  if (UIAudioManager* singleton = Instance(); singleton && singleton != this) Destroy(&gameObject());
}

}  // namespace SKV
