#pragma once
// RGBA colour in bytes. Converting from Color clamps each component to [0, 1] and rounds
// (half to even) to the nearest of 0..255.

#include <cstdint>
#include <stdexcept>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace Platform {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  std::uint8_t& operator[](int index) {
    switch (index) {
      case 0: return r;
      case 1: return g;
      case 2: return b;
      case 3: return a;
      default: throw std::out_of_range("Invalid Color32 index!");
    }
  }
  std::uint8_t operator[](int index) const { return const_cast<Color32&>(*this)[index]; }

  friend constexpr bool operator==(Color32, Color32) = default;

  static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  // Components are truncated towards zero.
  static Color32 LerpUnclamped(Color32 x, Color32 y, float t) {
    return {Mix(x.r, y.r, t), Mix(x.g, y.g, t), Mix(x.b, y.b, t), Mix(x.a, y.a, t)};
  }

 private:
  static std::uint8_t ToByte(float f) {
    // NaN becomes 0 rather than an undefined cast.
    return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::RoundToInt(Mathf::Clamp01(f) * 255.0f), 0, 255));
  }
  static std::uint8_t Mix(std::uint8_t from, std::uint8_t to, float t) {
    // Wraps like the engine's byte cast when t leaves [0, 1].
    int value = MathfDetail::SaturatingToInt(from + (to - from) * t);
    return static_cast<std::uint8_t>(value & 0xFF);
  }
};

}  // namespace Platform
