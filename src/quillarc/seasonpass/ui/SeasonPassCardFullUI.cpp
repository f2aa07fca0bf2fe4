/*
 * Passes its own object to the current card controller at start, doing nothing without one, and
 * returns to full scale whenever it is enabled.
 */
#include "quillarc/seasonpass/ui/SeasonPassCardFullUI.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "quillarc/seasonpass/ui/SeasonPassCardController.hpp"

namespace Quillarc::UI::SeasonPass {

void SeasonPassCardFullUI::Start() {
  if (SeasonPassCardController* controller = SeasonPassCardController::Instance())
    controller->UpdateSeasonPassCard(&gameObject());
}

void SeasonPassCardFullUI::OnEnable() { transform().SetLocalScale(Platform::Vector3::one); }

}  // namespace Quillarc::UI::SeasonPass
