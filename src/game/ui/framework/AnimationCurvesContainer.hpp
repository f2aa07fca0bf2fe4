#pragma once
// The shared asset of named animation curves that interface and camera code look up by id,
// loaded from the resources as "AnimationCurvesContainer" on first use (an empty container
// when there is no such asset).

#include <cstdint>
#include <vector>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace SKV::UI {

AERORIG_ENUM(AnimationCurveIds, std::int32_t, (UIElementLerp, 0), (TutorialRing, 1), (BounceButton, 2), (Index3, 3),
             (UIButtonResponse, 4), (EmoteEntry, 5), (Index6, 6), (TutorialTimeStop, 7), (BoostHandIndicator, 8),
             (ThirdPersonFOV, 9), (DialogueTapIcon, 10));

struct AnimationCurveAsset {
  AnimationCurveIds ID = AnimationCurveIds::UIElementLerp;
  Platform::AnimationCurve Curve;
};
AERORIG_ASSET(AnimationCurveAsset, ID, Curve);

struct AnimationCurvesContainer {
  static constexpr const char* kAssetName = "AnimationCurvesContainer";

  std::vector<AnimationCurveAsset> _curves;

  static const AnimationCurvesContainer& Instance();
  // The curve at that position; a linear 0..1 curve past the end.
  Platform::AnimationCurve GetCurve(std::size_t index) const;
  // The first curve with that id; a linear 0..1 curve when none has it.
  Platform::AnimationCurve GetCurve(AnimationCurveIds id) const;
};
AERORIG_ASSET(AnimationCurvesContainer, _curves);

}  // namespace SKV::UI
