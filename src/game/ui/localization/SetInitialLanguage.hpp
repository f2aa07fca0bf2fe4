#pragma once
// Sets the language a scene starts in, by the choice made in the editor.

#include <cstdint>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace SKV::UI {

class SetInitialLanguage : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(LanguageSelection, std::int32_t, (English, 0), (Spanish, 1), (French, 2), (EndOfSelections, 3));

  // --- editor settings ---
  LanguageSelection m_languageSelection = LanguageSelection::English;
  std::string m_languageAsset;  // kept for the editor; nothing reads it

 protected:
  void Start() override;
};

}  // namespace SKV::UI
