#pragma once
// SkeletonUIComponent: a light placeholder shown while its heavier replacement is built in
// the background. When it starts it asks the skeleton manager above it for the replacement.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace Tessarine::UIKit {

class SkeletonUIComponent : public Platform::Behaviour {
 public:
  // --- editor settings ---
  // Off: once replaced, the placeholder is parked, inactive, in the staging area instead.
  bool deleteSkeletonAfterReplacement = true;
  // What replaces this placeholder; its root carries an AsyncLoadedUIObject.
  Platform::Template replacementPrefab;

  // Raised when the replacement has been built (not yet shown).
  Platform::Event<> onReplacementLoaded;

  bool DeleteSkeletonAfterReplacement() const noexcept { return deleteSkeletonAfterReplacement; }
  const Platform::Template& ReplacementPrefab() const noexcept { return replacementPrefab; }

 protected:
  void Start() override;
};

}  // namespace Tessarine::UIKit
