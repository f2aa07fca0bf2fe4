#pragma once
// The older, direct sound paths of the services screens: one scene object with nine named
// cues played by static calls, and per-control sounds on a button's click or a toggle's change.

#include <memory>

#include "kit/audio/ISound.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Ref.hpp"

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

  bool UseExternalAudioManager = false;
  Sound m_buttonGeneric, m_buttonNavigate, m_buttonToggle, m_buttonCloseUI, m_buttonOpenUI, m_keyboardGeneric,
      m_keyboardEnter, m_buttonCloseBackCancelNo, m_buttonMail;

 protected:
  void Start() override;

 private:
  static void PlayCue(Sound QlarcAudioCues::*cue, const char* missing);
};

class AudioButtonClick : public Platform::Behaviour {
 public:
  std::shared_ptr<Tessarine::Audio::ISound> m_buttonSound;

 protected:
  void Start() override;
};

class AudioCheckboxToggle : public Platform::Behaviour {
 public:
  std::shared_ptr<Tessarine::Audio::ISound> m_toggleSound;

 protected:
  void Start() override;
};

}  // namespace Quillarc
