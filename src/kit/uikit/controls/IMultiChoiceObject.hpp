#pragma once
// IMultiChoiceObject: an item that a MultiChoiceManager selects one at a time.

namespace Tessarine::UIKit {

class IMultiChoiceObject {
 public:
  virtual ~IMultiChoiceObject() = default;
  // Done with its own selection effect, so it may hand the selection over.
  virtual bool IsFinished() const = 0;
  virtual void OnDeselected() = 0;
};

}  // namespace Tessarine::UIKit
