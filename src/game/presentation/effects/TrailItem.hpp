#pragma once
// The trail item a ship model hangs behind each thruster: the flame (an outer shape and a core,
// each a mesh with its own flame material, sized by the flame object's scale), its sparks, the older wall particles, the wall-grind spray and the ribbon trail,
// tied together by a ShipTrail. The look (colours, curves) is the cosmetic's; this builds the
// tree.

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

struct TrailItemLook {
  Platform::Color flameColor = Platform::Color(0.2f, 0.6f, 1.0f, 1.0f);
  Platform::Color boostFlameColor = Platform::Color(1.0f, 0.5f, 0.1f, 1.0f);
  Platform::Gradient trailGradient;
  Platform::Gradient boostTrailGradient;
  Platform::AnimationCurve widthCurve = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  Platform::AnimationCurve boostWidthCurve = Platform::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 0.0f);
};

Platform::Template MakeTrailItemTemplate(TrailItemLook look);

}  // namespace SKV
