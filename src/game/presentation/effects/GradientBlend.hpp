#pragma once
// The key-by-key blends of width curves and colour gradients that the trails and sparks run
// every frame. Each writes into a buffer the caller keeps, so a warm caller allocates nothing.

#include <span>
#include <vector>

#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/animation/Keyframe.hpp"

namespace SKV::GradientBlend {

// The first min(|a|, |b|) keys, time and value blended from a to b by t (clamped to 0..1).
void LerpCurveKeys(std::span<const Platform::Keyframe> a, std::span<const Platform::Keyframe> b, float t,
                   std::vector<Platform::Keyframe>& out);

// Colour keys: (a + (b - a) t) x multiplier on all four channels, times blended; alpha keys:
// times blended, values blended by t and shaped by AlphaFactor of b's key time. Key counts are
// the smaller of each pair.
void LerpGradientKeys(std::span<const Platform::GradientColorKey> aColour,
                      std::span<const Platform::GradientColorKey> bColour,
                      std::span<const Platform::GradientAlphaKey> aAlpha,
                      std::span<const Platform::GradientAlphaKey> bAlpha, float t, float multiplier, float alpha,
                      float alphaDistance, std::vector<Platform::GradientColorKey>& outColour,
                      std::vector<Platform::GradientAlphaKey>& outAlpha);

// (1 - alpha) x min(time / alphaDistance, 1) + alpha: transparent toward the trail's newest end
// up to alphaDistance. A distance of 0 or less counts as reached at once.
float AlphaFactor(float time, float alpha, float alphaDistance);

// The alpha keys of `alphaKeys`, each multiplied by AlphaFactor of its own time.
void ShapeAlphaKeys(std::span<const Platform::GradientAlphaKey> alphaKeys, float alpha, float alphaDistance,
                    std::vector<Platform::GradientAlphaKey>& outAlpha);

}  // namespace SKV::GradientBlend
