/*
 * Plays interface sounds by two independent routes. Static calls find the scene's cue component
 * through a per-engine cached reference and play one of its sounds, while the button and toggle
 * components play their own sound from a handler on the control beside them. Cues can be loaded
 * from a JSON asset, and Start hands the two keyboard cues to the simulated keyboard.
 */
#include "quillarc/root/widgets/QlarcAudioCues.hpp"

#include "kit/audio/AudioManager.hpp"
#include "kit/audio/SoundLibrary.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/SimulatedKeyboard.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "quillarc/root/widgets/AudioCueManager.hpp"

namespace Quillarc {

namespace {
const Platform::EngineLocal<Platform::Ref<QlarcAudioCues>> s_instance;
}

QlarcAudioCues* QlarcAudioCues::Instance() {
  // The cache belongs to an engine, so with none current there is nothing to search. An empty
  // cached reference leads to a new search on the next call.
  if (!Platform::Engine::Current()) return nullptr;
  Platform::Ref<QlarcAudioCues>& cached = s_instance.Get();
  if (!cached) cached = FindFirstObjectOfType<QlarcAudioCues>();
  return cached.Get();
}

void QlarcAudioCues::Start() {
  // Of several components only the one Instance() finds stays. The others remove themselves and
  // return before they can replace the keyboard's sounds.
  if (Instance() != this) {
    Destroy(this);
    return;
  }
  // The keyboard keeps the sounds themselves, not this component, which may go first.
  const auto handOver = [](const Sound& sound) -> Platform::UI::SimulatedKeyboard::Sound {
    // An unset cue is handed on as a null function, because the lambda below dereferences the
    // sound without a test.
    if (!sound) return nullptr;
    return [sound] { PlayServicesSound(*sound); };
  };
  // The sounds are copied at this moment, so keyboard cues loaded after Start change PlayCue's
  // sounds but not the keyboard's.
  Platform::UI::SimulatedKeyboard::SetKeySound(handOver(m_keyboardGeneric));
  Platform::UI::SimulatedKeyboard::SetDoneSound(handOver(m_keyboardEnter));
}

void QlarcAudioCues::LoadCues(std::string_view asset) {
  std::string error;
  const std::optional<nlohmann::json> json = Platform::Resources::LoadJson(asset, &error);
  if (!json || !json->is_object()) {
    // Two failures share this branch: a value that parsed but is not an object gets its own
    // message, while a failed load reports the loader's error.
    Platform::Console::LogError("QlarcAudioCues: " + (json ? "asset \"" + std::string(asset) + "\" is not an object" : error));
    return;
  }
  Tessarine::Audio::SoundLibrary library;
  // Pairs each JSON key with the member it fills; a new cue needs a row here to be loadable.
  const std::pair<const char*, Sound QlarcAudioCues::*> fields[] = {
      {"m_buttonGeneric", &QlarcAudioCues::m_buttonGeneric},
      {"m_buttonNavigate", &QlarcAudioCues::m_buttonNavigate},
      {"m_buttonToggle", &QlarcAudioCues::m_buttonToggle},
      {"m_buttonCloseUI", &QlarcAudioCues::m_buttonCloseUI},
      {"m_buttonOpenUI", &QlarcAudioCues::m_buttonOpenUI},
      {"m_keyboardGeneric", &QlarcAudioCues::m_keyboardGeneric},
      {"m_keyboardEnter", &QlarcAudioCues::m_keyboardEnter},
      {"m_buttonCloseBackCancelNo", &QlarcAudioCues::m_buttonCloseBackCancelNo},
      {"m_buttonMail", &QlarcAudioCues::m_buttonMail}};
  // Entries are handled one by one, so a bad one does not stop those after it.
  for (const auto& [field, cue] : fields) {
    const auto name = json->find(field);
    if (name == json->end()) continue;
    if (!name->is_string()) {
      Platform::Console::LogError("QlarcAudioCues: asset \"" + std::string(asset) + "\": " + field + " is not a name");
      continue;
    }
    // The member is assigned only when a sound was found, which keeps the earlier cue otherwise.
    if (Sound sound = library.LoadSound(name->get<std::string>())) this->*cue = std::move(sound);
  }
}

void QlarcAudioCues::PlayCue(Sound QlarcAudioCues::*cue, const char* missing) {
  QlarcAudioCues* cues = Instance();
  // A missing component and an unset cue end the same way: the caller's message is logged and
  // nothing plays.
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
  m_button = GetComponent<Platform::UI::Button>();
  if (Platform::UI::Button* button = m_button.Get())
    m_click = button->onClick().Add([this] {
      // The sound is read at the click, so it may be assigned or changed after Start; null stays
      // silent.
      if (m_buttonSound) m_buttonSound->Play(Tessarine::Audio::AudioManager::Instance(), transform().position());
    });
}

void AudioButtonClick::OnDestroy() {
  // The reference is tested again because the button may already be gone, and its handler with it.
  if (Platform::UI::Button* button = m_button.Get()) button->onClick().Remove(m_click);
  m_button.Reset();
}

void AudioCheckboxToggle::Start() {
  m_toggle = GetComponent<Platform::UI::Toggle>();
  if (Platform::UI::Toggle* toggle = m_toggle.Get())
    m_change = toggle->onValueChanged().Add([this](bool) {
      // The new value is ignored, so switching on and switching off sound the same.
      if (m_toggleSound) m_toggleSound->Play(Tessarine::Audio::AudioManager::Instance(), transform().position());
    });
}

void AudioCheckboxToggle::OnDestroy() {
  if (Platform::UI::Toggle* toggle = m_toggle.Get()) toggle->onValueChanged().Remove(m_change);
  m_toggle.Reset();
}

}  // namespace Quillarc
