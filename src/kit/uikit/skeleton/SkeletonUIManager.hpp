#pragma once
// SkeletonUIManager: one per interface root. Builds each placeholder's replacement in the
// background under a staging area, and once the replacement says it is ready puts it
// exactly where the placeholder was.

#include <functional>
#include <vector>

#include "kit/uikit/skeleton/AsyncLoadedUIObject.hpp"
#include "kit/uikit/skeleton/SkeletonUIComponent.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"

namespace Tessarine::UIKit {

class SkeletonUIManager : public Platform::Behaviour {
 public:
  // A placeholder and the replacement built for it. The objects belong to the scene.
  struct SkeletonReplacement {
    Platform::Ref<SkeletonUIComponent> skeleton;
    Platform::Ref<Platform::GameObject> replacement;
    Platform::Ref<AsyncLoadedUIObject> loadingIndicator;
  };

  // --- editor settings ---
  // Parent of replacements while they are built and wait, and of parked placeholders.
  Platform::Ref<Platform::Transform> stagingArea;

  // Builds the placeholder's replacement under the staging area; OnComplete runs once it
  // is built (on the main thread, a later frame).
  void LoadReplacementObject(SkeletonUIComponent& fromSkeleton, std::function<void()> OnComplete);

  // Gives `replacementObject` the place of `existingObject`: its parent, sibling index and
  // rectangle layout, and activates it.
  static void SetupObjectToReplaceOtherObject(Platform::GameObject& existingObject,
                                              Platform::GameObject& replacementObject);

  // Built and waiting to become ready, in the order their building completed.
  const std::vector<SkeletonReplacement>& loadingObjects() const noexcept { return m_loadingObjects; }
  // Shown, with their placeholders parked.
  const std::vector<SkeletonReplacement>& loadedObjects() const noexcept { return m_loadedObjects; }

 protected:
  void Update() override;

 private:
  void ReplaceSkeletonWithLoadedObject(const SkeletonReplacement& pair);

  std::vector<SkeletonReplacement> m_loadingObjects;
  std::vector<SkeletonReplacement> m_loadedObjects;
};

}  // namespace Tessarine::UIKit
