#include "game/ui/framework/Localize.hpp"

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/menus/ILocalizationManager.hpp"

namespace SKV::UI {

std::string Localize(LocalizationLookUp::Term term) {
  const auto* localization =
      GameManager::GetInSlot<Managers::ILocalizationManager>(Managers::EManagers::LocalizationManager);
  return localization ? localization->GetLocalizedTerm(term) : std::string();
}

}  // namespace SKV::UI
