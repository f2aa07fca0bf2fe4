/*
 * Loads the curve asset once for the whole program and hands out copies of its curves, with a
 * straight line standing in for any curve that is not found.
 */
#include "game/ui/framework/AnimationCurvesContainer.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace SKV::UI {

const AnimationCurvesContainer& AnimationCurvesContainer::Instance() {
  // The static initialiser runs on the first call only, so a failed load is not retried and the
  // empty container stays.
  static const AnimationCurvesContainer container = [] {
    std::string error;
    std::optional<AnimationCurvesContainer> loaded = Platform::Resources::Load<AnimationCurvesContainer>(kAssetName, &error);
    return loaded ? std::move(*loaded) : AnimationCurvesContainer{};
  }();
  return container;
}

Platform::AnimationCurve AnimationCurvesContainer::GetCurve(std::size_t index) const {
  // With three curves, index 2 gives the last one and index 3 the linear curve.
  return index < _curves.size() ? _curves[index].Curve : Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

Platform::AnimationCurve AnimationCurvesContainer::GetCurve(AnimationCurveIds id) const {
  for (const AnimationCurveAsset& entry : _curves)
    if (entry.ID == id) return entry.Curve;
  return Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
}

}  // namespace SKV::UI
