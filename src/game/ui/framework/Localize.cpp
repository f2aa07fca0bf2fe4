/*
 * Looks the localisation manager up on each call, so without one a term reads as empty text, and
 * fills placeholders in a copy.
 */
#include "game/ui/framework/Localize.hpp"

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/managers/ILocalizationManager.hpp"

namespace SKV::UI {

std::string Localize(LocalizationLookUp::Term term) {
  const auto* localization =
      GameManager::Get<Managers::ILocalizationManager>();
  return localization ? localization->GetLocalizedTerm(term) : std::string();
}

std::string Format(std::string text, std::string_view value) {
  // The search resumes after the inserted value, so a value that itself contains "{0}" is not
  // filled again.
  for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}

}  // namespace SKV::UI
