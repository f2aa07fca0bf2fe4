#include "quillarc/root/widgets/QlarcAudioCues.hpp"

#include "kit/audio/AudioManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "quillarc/root/widgets/AudioCueManager.hpp"

namespace Quillarc {

namespace {
const Platform::EngineLocal<Platform::Ref<QlarcAudioCues>> s_instance;
}

QlarcAudioCues* QlarcAudioCues::Instance() {
  if (!Platform::Engine::Current()) return nullptr;
  Platform::Ref<QlarcAudioCues>& cached = s_instance.Get();
  if (!cached) cached = FindFirstObjectOfType<QlarcAudioCues>();
  return cached.Get();
}

void QlarcAudioCues::Start() {
  if (Instance() != this) Destroy(this);
}

void QlarcAudioCues::PlayCue(Sound QlarcAudioCues::*cue, const char* missing) {
  QlarcAudioCues* cues = Instance();
  if (!cues || !(cues->*cue)) {
    Platform::Console::LogError(missing);
    return;
  }
  PlayServicesSound(*(cues->*cue));
}

void QlarcAudioCues::PlayKeyboardEnter() { PlayCue(&QlarcAudioCues::m_keyboardEnter, "QLPSoundCue  missing: KeyboardEnter"); }
void QlarcAudioCues::PlayKeyboardGeneric() { PlayCue(&QlarcAudioCues::m_keyboardGeneric, "QLPSoundCue  missing: KeyboardGeneric"); }
void QlarcAudioCues::PlayButtonNavigate() { PlayCue(&QlarcAudioCues::m_buttonNavigate, "QLPSoundCue missing: ButtonNavigate"); }
void QlarcAudioCues::PlayButtonToggle() { PlayCue(&QlarcAudioCues::m_buttonToggle, "QLPSoundCue missing: ButtonToggle"); }
void QlarcAudioCues::PlayButtonGeneric() { PlayCue(&QlarcAudioCues::m_buttonGeneric, "QLPSoundCue missing: ButtonGeneric"); }
void QlarcAudioCues::PlayButtonOpenUI() { PlayCue(&QlarcAudioCues::m_buttonOpenUI, "QLPSoundCue missing: buttonOpenUI"); }
void QlarcAudioCues::PlayButtonCloseUI() { PlayCue(&QlarcAudioCues::m_buttonCloseUI, "QLPSoundCue missing: buttonCloseUI"); }
void QlarcAudioCues::PlayButtonCloseBackCancelNo() {
  PlayCue(&QlarcAudioCues::m_buttonCloseBackCancelNo, "QLPSoundCue missing: buttonCloseBackCancelNo");
}
void QlarcAudioCues::PlayButtonMail() { PlayCue(&QlarcAudioCues::m_buttonMail, "QLPSoundCue missing: buttonMail"); }

void AudioButtonClick::Start() {
  if (auto* button = GetComponent<Platform::UI::Button>())
    button->onClick().Add([this] {
      if (m_buttonSound) m_buttonSound->Play(Tessarine::Audio::AudioManager::Instance(), transform().position());
    });
}

void AudioCheckboxToggle::Start() {
  if (auto* toggle = GetComponent<Platform::UI::Toggle>())
    toggle->onValueChanged().Add([this](bool) {
      if (m_toggleSound) m_toggleSound->Play(Tessarine::Audio::AudioManager::Instance(), transform().position());
    });
}

}  // namespace Quillarc
