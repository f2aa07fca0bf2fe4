/*
 * Moves the selection to the asking item unless the current one is unfinished.
 */
#include "kit/uikit/controls/MultiChoiceManager.hpp"

namespace Tessarine::UIKit {

bool MultiChoiceManager::ToggleSelectRequest(IMultiChoiceObject& requestingObject) {
  IMultiChoiceObject* current = currentSelectedObject.Get();
  if (!current) {
    previousSelectedObject.Reset();
    currentSelectedObject = &requestingObject;
    return true;
  }
  if (!current->IsFinished()) return false;
  previousSelectedObject = currentSelectedObject;
  currentSelectedObject = &requestingObject;
  // Runs last, so a handler that queries the manager already sees the new choice.
  current->OnDeselected();
  return true;
}

}  // namespace Tessarine::UIKit
