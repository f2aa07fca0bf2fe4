#pragma once
// The older, direct sound paths of the services screens: one scene object with nine named
// cues played by static calls, and per-control sounds on a button's click or a toggle's change.

#include <memory>
#include <string_view>

#include "kit/audio/ISound.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Button;
class Toggle;
}  // namespace Platform::UI

namespace Quillarc {

class QlarcAudioCues : public Platform::Behaviour {
 public:
  using Sound = std::shared_ptr<Tessarine::Audio::ISound>;

  static QlarcAudioCues* Instance();
  static void PlayKeyboardEnter();
  static void PlayKeyboardGeneric();
  static void PlayButtonNavigate();
  static void PlayButtonToggle();
  static void PlayButtonGeneric();
  static void PlayButtonOpenUI();
  static void PlayButtonCloseUI();
  static void PlayButtonCloseBackCancelNo();
  static void PlayButtonMail();
  void SetUseExternalAudioEngine(bool external) { UseExternalAudioManager = external; }
  // The nine cues from a sound-set asset ({"m_buttonGeneric": "audio/clips/click", ...}, each
  // the name of a sound asset); a cue it leaves out, or cannot read, stays as it was (logged).
  void LoadCues(std::string_view asset);

  bool UseExternalAudioManager = false;
  Sound m_buttonGeneric, m_buttonNavigate, m_buttonToggle, m_buttonCloseUI, m_buttonOpenUI, m_keyboardGeneric,
      m_keyboardEnter, m_buttonCloseBackCancelNo, m_buttonMail;

 protected:
  void Start() override;

 private:
  static void PlayCue(Sound QlarcAudioCues::*cue, const char* missing);
};

// The handlers live on the control, which can outlive the component: they go with it.
class AudioButtonClick : public Platform::Behaviour {
 public:
  std::shared_ptr<Tessarine::Audio::ISound> m_buttonSound;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::Ref<Platform::UI::Button> m_button;
  Platform::EventHandle m_click;
};

class AudioCheckboxToggle : public Platform::Behaviour {
 public:
  std::shared_ptr<Tessarine::Audio::ISound> m_toggleSound;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Platform::Ref<Platform::UI::Toggle> m_toggle;
  Platform::EventHandle m_change;
};

}  // namespace Quillarc
