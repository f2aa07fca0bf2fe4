/*
 * Holds four floats and does arithmetic on them component by component, alpha included and without
 * clamping, so sums and products may leave [0, 1]. Conversions to and from Vector4 are implicit
 * and map r, g, b, a to x, y, z, w; equality goes through them. The HSV conversions are the only
 * members defined out of line, apart from the named constants after the struct.
 */
#pragma once
// Linear RGBA colour with float components, usually in [0, 1]. == is approximate, as for
// the vectors. The named colours are the engine's (its yellow is not pure yellow).

#include <stdexcept>

#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Platform {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // A default colour is fully transparent, while the three-component constructor gives alpha 1.
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
  constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr operator Vector4() const { return {r, g, b, a}; }

  static const Color white, black, clear, red, green, blue, yellow, cyan, magenta, gray, grey;

  float& operator[](int index) {
    switch (index) {
      case 0: return r;
      case 1: return g;
      case 2: return b;
      case 3: return a;
      default: throw std::out_of_range("Invalid Color index!");
    }
  }
  // Shares the switch and its exception with the other overload; the cast is harmless here because
  // the component is only read and returned by value.
  float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  // Alpha is scaled too: white * 0.5f has alpha 0.5.
  friend constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
  friend constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }

  static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  // t outside [0, 1] extrapolates: from 0.25 to 0.5 with t = 2 gives 0.75.
  static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  // Hue, saturation and value in [0, 1] to an opaque colour; with hdr false the result is
  // clamped to [0, 1].
  static Color HSVToRGB(float H, float S, float V, bool hdr = true);
  // Alpha is ignored. Greys have no hue and report H as 0; black also reports S as 0.
  static void RGBToHSV(Color rgbColor, float& H, float& S, float& V);
};

// Defined after the struct because a constexpr object needs a complete type, which Color is not
// inside its own body.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace Platform
