#pragma once
// MultiChoiceManager: one selected item among many. An item asks before it selects itself;
// the request is refused while the current item is still busy with its own selection.

#include "kit/uikit/controls/IMultiChoiceObject.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::UIKit {

class MultiChoiceManager : public Platform::Behaviour {
 public:
  // Items are components of the screen, not owned here: they are held by handle, so an item
  // destroyed while chosen reads as none instead of being called after it is gone.
  bool ToggleSelectRequest(IMultiChoiceObject& requestingObject);

  IMultiChoiceObject* ChosenObject() const noexcept { return currentSelectedObject.Get(); }
  IMultiChoiceObject* previousSelected() const noexcept { return previousSelectedObject.Get(); }

 protected:
  void OnDisable() override {
    currentSelectedObject.Reset();
    previousSelectedObject.Reset();
  }

 private:
  Platform::Ref<IMultiChoiceObject> currentSelectedObject;
  Platform::Ref<IMultiChoiceObject> previousSelectedObject;
};

}  // namespace Tessarine::UIKit
