#include "kit/uikit/controls/MultiChoiceManager.hpp"

namespace Tessarine::UIKit {

bool MultiChoiceManager::ToggleSelectRequest(IMultiChoiceObject& requestingObject) {
  if (!currentSelectedObject) {
    previousSelectedObject = nullptr;
    currentSelectedObject = &requestingObject;
    return true;
  }
  if (!currentSelectedObject->IsFinished()) return false;
  previousSelectedObject = currentSelectedObject;
  currentSelectedObject = &requestingObject;
  previousSelectedObject->OnDeselected();
  return true;
}

}  // namespace Tessarine::UIKit
