#pragma once
// Keeps the audio library's pooled engine muted while the player has sound effects off, so
// that what the services layer and the interface kit play through it follows the setting.

#include "game/core/root/ManagerRef.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Routine.hpp"

namespace SKV {

class TessarineAudioSync final : public Platform::Behaviour, public Managers::ISettingsManagerListener {
 public:
  void ApplyAllAudioSettings(bool enabled) { SetTessarineAudioEnabled(enabled); }
  void SetTessarineAudioEnabled(bool enabled);

  void ToggleSettingChanged(std::int32_t setting, bool newValue) override;
  void RegionSettingChanged(std::int32_t newRegionIndex) override {}

  bool IsSubscribed() const { return _isSubscribed; }
  bool SfxEnabled() const { return _sfxEnabled; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::Routine WaitForSettings();

  bool _isSubscribed = false;
  bool _sfxEnabled = true;
  ManagerRef<Managers::SettingsManager> _settingsManager;
};

// The interface's sound singleton, looked up in the scene on first use; a second one removes
// its object.
class UIAudioManager final : public Platform::Behaviour {
 public:
  static UIAudioManager* Instance();

 protected:
  void Awake() override;
};

}  // namespace SKV
