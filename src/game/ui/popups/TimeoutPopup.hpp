#pragma once
// Explains why the race connection was lost, from the reason the race manager recorded.

#include <optional>

#include "game/menus/LocalizationLookUp.hpp"
#include "game/track/race/TimeoutReason.hpp"
#include "game/ui/popups/UIPopupBase.hpp"

namespace Platform::UI {
class Text;
}

namespace SKV {
class ButtonAnimation;
}

namespace SKV::UI {

class TimeoutPopup : public UIPopupBase {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> _text;
  Platform::Ref<ButtonAnimation> _confirmBtn;

  void Load() override;
  void Sync() override;
  void OnConfirmClicked();

  // The term that explains a reason; none leaves the text as it is.
  static std::optional<LocalizationLookUp::Term> ReasonTerm(Managers::TimeoutReason reason);
};

}  // namespace SKV::UI
