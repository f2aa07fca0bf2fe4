#pragma once
// The premium rail's confirmation: what the purchase costs, and yes or no. Closing it for any
// reason runs the reject action, so the buy button is usable again unless a purchase started.

#include <functional>

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/localization/LocalizedString.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/Text.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc::UI::SeasonPass {

class SeasonPassPurchaseConfirmation final : public SDKScreen {
 public:
  static constexpr const char* DefaultDescription = "You are about to spend {0} on the Season Pass.";

  // --- editor-set ---
  Platform::Ref<Platform::UI::Text> _descriptionLabel;
  Platform::LocalizedString PassPurchaseDescriptionLoc;
  Platform::Ref<Platform::UI::Button> _acceptButton, _rejectButton;
  Platform::Ref<Platform::UI::RectTransform> _root, _container, _viewport, _content;

  void Begin(ScreenType prevScreenType, const Param& data) override;
  void End(ScreenType nextScreenType) override;
  void AcceptAction();
  void RejectAction();

  static bool IsLandscape();

 protected:
  void Start() override;

 private:
  Platform::Routine FitContent();

  std::function<void()> _acceptAction;
  std::function<void()> _rejectAction;
};

}  // namespace Quillarc::UI::SeasonPass
