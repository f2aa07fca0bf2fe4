/*
 * At Start, passes the selected enumerator's name, such as "French", to the engine as its current
 * language.
 */
#include "game/ui/localization/SetInitialLanguage.hpp"

#include "platform/engine/localization/Localization.hpp"

namespace SKV::UI {

void SetInitialLanguage::Start() {
  Platform::Localization::Current().SetCurrentLanguage(Platform::EnumName(m_languageSelection));
}

}  // namespace SKV::UI
