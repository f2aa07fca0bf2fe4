/*
 * Blends width curves and colour gradients key by key, pairing keys by index rather than by time.
 * Both lerps clamp t and size the output to the shorter input, so an empty side gives an empty
 * result. AlphaFactor is the one fade rule, shared by the blended alpha keys and by
 * ShapeAlphaKeys, which applies it to a single gradient.
 */
#include "game/presentation/effects/GradientBlend.hpp"

#include <algorithm>

#include "platform/engine/math/Mathf.hpp"

namespace SKV::GradientBlend {

using Platform::Mathf;

void LerpCurveKeys(std::span<const Platform::Keyframe> a, std::span<const Platform::Keyframe> b, float t,
                   std::vector<Platform::Keyframe>& out) {
  t = Mathf::Clamp01(t);
  const std::size_t count = std::min(a.size(), b.size());
  out.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // The whole key is copied first, so whatever it holds besides time and value comes from a,
    // even at t = 1.
    out[i] = a[i];
    out[i].time = a[i].time + (b[i].time - a[i].time) * t;
    out[i].value = a[i].value + (b[i].value - a[i].value) * t;
  }
}

float AlphaFactor(float time, float alpha, float alphaDistance) {
  // The test also guards the division. With alpha 0.2 and alphaDistance 0.4, a key at time 0.1 has
  // a reach of 0.25 and a factor of 0.8 x 0.25 + 0.2 = 0.4; from time 0.4 on the factor is 1.
  const float reach = alphaDistance > 0.0f ? std::min(time / alphaDistance, 1.0f) : 1.0f;
  return (1.0f - alpha) * reach + alpha;
}

void LerpGradientKeys(std::span<const Platform::GradientColorKey> aColour,
                      std::span<const Platform::GradientColorKey> bColour,
                      std::span<const Platform::GradientAlphaKey> aAlpha,
                      std::span<const Platform::GradientAlphaKey> bAlpha, float t, float multiplier, float alpha,
                      float alphaDistance, std::vector<Platform::GradientColorKey>& outColour,
                      std::vector<Platform::GradientAlphaKey>& outAlpha) {
  t = Mathf::Clamp01(t);
  const std::size_t colours = std::min(aColour.size(), bColour.size());
  outColour.resize(colours);
  for (std::size_t i = 0; i < colours; ++i) {
    const Platform::Color a = aColour[i].color;
    const Platform::Color b = bColour[i].color;
    outColour[i].color = Platform::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                                         a.a + (b.a - a.a) * t) *
                         multiplier;
    outColour[i].time = aColour[i].time + (bColour[i].time - aColour[i].time) * t;
  }
  const std::size_t alphas = std::min(aAlpha.size(), bAlpha.size());
  outAlpha.resize(alphas);
  for (std::size_t i = 0; i < alphas; ++i) {
    outAlpha[i].time = aAlpha[i].time + (bAlpha[i].time - aAlpha[i].time) * t;
    // The fade is taken at b's key time, not at the blended time just written, so it stays put
    // while t moves.
    outAlpha[i].alpha =
        (aAlpha[i].alpha + (bAlpha[i].alpha - aAlpha[i].alpha) * t) * AlphaFactor(bAlpha[i].time, alpha, alphaDistance);
  }
}

void ShapeAlphaKeys(std::span<const Platform::GradientAlphaKey> alphaKeys, float alpha, float alphaDistance,
                    std::vector<Platform::GradientAlphaKey>& outAlpha) {
  outAlpha.resize(alphaKeys.size());
  for (std::size_t i = 0; i < alphaKeys.size(); ++i) {
    outAlpha[i].time = alphaKeys[i].time;
    outAlpha[i].alpha = alphaKeys[i].alpha * AlphaFactor(alphaKeys[i].time, alpha, alphaDistance);
  }
}

}  // namespace SKV::GradientBlend
