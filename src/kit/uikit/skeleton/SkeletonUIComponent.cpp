/*
 * Makes sure the placeholder has both a replacement and a manager above it, then asks that manager
 * once for the build; without either it logs an error and stays as it is.
 */
#include "kit/uikit/skeleton/SkeletonUIComponent.hpp"

#include "kit/uikit/skeleton/SkeletonUIManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::UIKit {

using namespace Platform;

void SkeletonUIComponent::Start() {
  if (!replacementPrefab) {
    Console::LogError("The object " + gameObject().GetName() + " is missing its replacement prefab. It will remain a skeleton!",
                      this);
    return;
  }
  SkeletonUIManager* manager = GetComponentInParent<SkeletonUIManager>();
  if (!manager) {
    Console::LogError(
        "SkeletonUIComponent: SkeletonUIManager wasn't found, please add one to the UI root for this object", this);
    return;
  }
  // The build ends later, when this placeholder may be gone, so the callback holds a Ref.
  manager->LoadReplacementObject(*this, [self = Ref<SkeletonUIComponent>(this)] {
    if (SkeletonUIComponent* skeleton = self.Get()) skeleton->onReplacementLoaded.Invoke();
  });
}

}  // namespace Tessarine::UIKit
