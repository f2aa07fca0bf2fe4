/*
 * Looks a dialogue line's text up afresh on each call, caching nothing.
 */
#include "game/core/managers/IDialogueManager.hpp"

#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"

namespace SKV::Managers {

std::string IDialogueManager::Dialogue::dialogue() const {
  // A missing term, no localization manager or an empty translation all fall through to the raw
  // text.
  if (term)
    if (const auto* localization = GameManager::Get<ILocalizationManager>())
      if (std::string translated = localization->GetLocalizedTerm(*term); !translated.empty()) return translated;
  return dialogueRaw;
}

}  // namespace SKV::Managers
