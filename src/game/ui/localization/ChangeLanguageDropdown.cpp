/*
 * Links a dropdown of language names to the localization system and the saved settings. Start
 * fills the list, selects the stored index and applies it quietly; a later choice passes through
 * OnValueChanged, which applies it, saves it and then raises an event shared by the whole engine.
 * The saved value is an index, so it depends on the order of the options.
 */
#include "game/ui/localization/ChangeLanguageDropdown.hpp"

#include <memory>

#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/player/SettingsManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/localization/Localization.hpp"

namespace SKV::UI {

namespace {

class LanguageChangedEvent final : public Platform::EngineService {
 public:
  Platform::Event<> event;
};

// The term table's languages, when the editor left the options empty.
std::vector<std::string> TermTableLanguages() {
  // The first source matching by name or asset is used; without one the list is empty.
  for (const auto& source : Platform::Localization::Current().sources())
    if (source->name() == LocalizationLookUp::kSourceName || source->name() == LocalizationLookUp::kSourceAsset) {
      std::vector<std::string> names;
      for (const auto& language : source->languages()) names.push_back(language.name);
      return names;
    }
  return {};
}

}  // namespace

// The event is created on first request and kept by the engine, so listeners can subscribe with no
// dropdown alive.
Platform::Event<>& ChangeLanguageDropdown::OnLanguageChanged() {
  Platform::Engine& engine = Platform::Engine::Require();
  if (auto* changed = engine.GetService<LanguageChangedEvent>()) return changed->event;
  return engine.AddService<LanguageChangedEvent>().event;
}

void ChangeLanguageDropdown::Start() {
  Platform::UI::Dropdown* dropdown = m_dropdown.Get();
  if (!dropdown) return;
  const auto* settings = GameManager::Get<Managers::SettingsManager>();
  const int stored = settings ? settings->Settings.SelectedLanguage : 0;
  LocalizationLookUp::UpdateLangIndex();  // makes sure the term table is among the sources
  if (dropdown->options().empty()) dropdown->AddOptions(TermTableLanguages());
  // Set after the options exist, and without notifying, so that opening the screen neither saves
  // nor announces a change. SetLanguageAt is called directly below for that reason.
  dropdown->SetValueWithoutNotify(stored);
  if (m_subscription) dropdown->onValueChanged().Remove(m_subscription);
  // The handler captures a bare this, so OnDestroy has to remove it before the object goes.
  m_subscription = dropdown->onValueChanged().Add([this](int index) { OnValueChanged(index); });
  SetLanguageAt(stored);
}

void ChangeLanguageDropdown::OnDestroy() {
  if (Platform::UI::Dropdown* dropdown = m_dropdown.Get(); dropdown && m_subscription)
    dropdown->onValueChanged().Remove(m_subscription);
  m_subscription = {};
}

void ChangeLanguageDropdown::OnValueChanged(int index) {
  Platform::UI::Dropdown* dropdown = m_dropdown.Get();
  if (!dropdown) return;
  if (index < 0) {
    dropdown->SetValueWithoutNotify(0);
    index = 0;
  }
  // Listeners are told last, so they already find the new language and setting in place.
  SetLanguageAt(index);
  if (auto* settings = GameManager::Get<Managers::SettingsManager>()) settings->UpdateLanguage(index);
  Platform::Event<>& changed = OnLanguageChanged();
  if (!changed.Empty()) changed.Invoke();
}

void ChangeLanguageDropdown::SetLanguageAt(int index) {
  const Platform::UI::Dropdown* dropdown = m_dropdown.Get();
  // An index outside the options leaves the current language alone. The option's text is itself
  // the language name passed on, so it must match a name the localization system knows.
  if (!dropdown || index < 0 || static_cast<std::size_t>(index) >= dropdown->options().size()) return;
  Platform::Localization::Current().SetCurrentLanguage(dropdown->options()[static_cast<std::size_t>(index)].text);
}

}  // namespace SKV::UI
