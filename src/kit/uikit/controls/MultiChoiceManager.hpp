#pragma once
// MultiChoiceManager: one selected item among many. An item asks before it selects itself;
// the request is refused while the current item is still busy with its own selection.

#include "kit/uikit/controls/IMultiChoiceObject.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace Tessarine::UIKit {

class MultiChoiceManager : public Platform::Behaviour {
 public:
  // Items are not owned; the screen that holds them disables the manager before they go.
  bool ToggleSelectRequest(IMultiChoiceObject& requestingObject);

  IMultiChoiceObject* ChosenObject() const noexcept { return currentSelectedObject; }
  IMultiChoiceObject* previousSelected() const noexcept { return previousSelectedObject; }

 protected:
  void OnDisable() override {
    currentSelectedObject = nullptr;
    previousSelectedObject = nullptr;
  }

 private:
  IMultiChoiceObject* currentSelectedObject = nullptr;
  IMultiChoiceObject* previousSelectedObject = nullptr;
};

}  // namespace Tessarine::UIKit
