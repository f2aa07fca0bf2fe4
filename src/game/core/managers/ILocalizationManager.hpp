#pragma once
// Texts of the game's interface in the player's language.

#include <string>

#include "game/core/managers/LocalizationLookUp.hpp"
#include "game/core/root/EManagers.hpp"

namespace SKV::Managers {

class ILocalizationManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::LocalizationManager;
  virtual ~ILocalizationManager() = default;
  virtual std::string GetLocalizedTerm(LocalizationLookUp::Term term) const = 0;
};

}  // namespace SKV::Managers
