#pragma once
// The look and timing of the unlock reveal, by rarity: the crate, its colour and god rays, the
// drop, the pause and the rise of the platform.

#include <array>

#include "game/core/player/CosmeticItems.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/tween/Ease.hpp"

namespace SKV {

struct GodRaysColorPreset {
  Platform::Color colorMain = Platform::Color::white;
  Platform::Color colorEmissive = Platform::Color::white;
  Platform::Color colorRays = Platform::Color::white;
  Platform::Color colorA = Platform::Color::white;
  Platform::Color colorB = Platform::Color::white;
  Platform::Color colorC = Platform::Color::white;
  Platform::Color colorBloom = Platform::Color::white;
};

struct UnlockAnimationConfig {
  Platform::Color ColorCommon{0.55f, 0.78f, 1.0f, 1.0f};
  Platform::Color ColorRare{0.72f, 0.35f, 1.0f, 1.0f};
  Platform::Color ColorLegendary{1.0f, 0.78f, 0.2f, 1.0f};
  float GlowRayMaxBrightness = 4.0f;
  Platform::Tweening::Ease PlatformRiseRotationEase = Platform::Tweening::Ease::OutCubic;
  Platform::AnimationCurve PlatformRiseAnimCurve = Platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float InitDrop = -0.4f;  // how far the platform sinks before the crate drops
  float InitTime = 0.5f;
  float DropTime = 0.6f;
  float RaiseTime = 1.2f;
  // By rarity: Common, Rare, Legendary.
  std::array<GodRaysColorPreset, 3> GodRaysPresets{};
  GodRaysColorPreset GodRaysPresetInitial;
  std::array<Platform::Template, 3> CrateModels{};
};

}  // namespace SKV
