/*
 * Converts between RGB and hue, saturation and value, with hue as a fraction of a full turn.
 * HSVToRGB blends within one of six hue sectors, and RGBToHSV finds the sector again from the
 * largest channel.
 */
#include "platform/engine/math/Color.hpp"

#include <cmath>

namespace Platform {

Color Color::HSVToRGB(float H, float S, float V, bool hdr) {
  Color result(V, V, V, 1.0f);
  if (S != 0.0f) {
    float h6 = (H - std::floor(H)) * 6.0f;  // hue wraps round
    int sector = static_cast<int>(std::floor(h6));
    float f = h6 - static_cast<float>(sector);
    float p = V * (1.0f - S);
    float q = V * (1.0f - S * f);
    float t = V * (1.0f - S * (1.0f - f));
    // H 0.5 with S and V 1 gives h6 3, f 0 and (0, 1, 1). The modulo covers a tiny negative H,
    // whose wrapped hue can round up to 6.
    switch (sector % 6) {
      case 0: result = Color(V, t, p); break;
      case 1: result = Color(q, V, p); break;
      case 2: result = Color(p, V, t); break;
      case 3: result = Color(p, q, V); break;
      case 4: result = Color(t, p, V); break;
      default: result = Color(V, p, q); break;
    }
  }
  if (!hdr) {
    result.r = Mathf::Clamp01(result.r);
    result.g = Mathf::Clamp01(result.g);
    result.b = Mathf::Clamp01(result.b);
  }
  return result;
}

void Color::RGBToHSV(Color c, float& H, float& S, float& V) {
  float max = Mathf::Max(c.r, c.g, c.b);
  float min = Mathf::Min(c.r, c.g, c.b);
  float delta = max - min;
  V = max;
  S = max > 0.0f ? delta / max : 0.0f;
  if (delta <= 0.0f) {
    H = 0.0f;
    return;
  }
  float h;
  if (max == c.r) {
    h = (c.g - c.b) / delta;
  } else if (max == c.g) {
    h = (c.b - c.r) / delta + 2.0f;
  } else {
    h = (c.r - c.g) / delta + 4.0f;
  }
  h /= 6.0f;
  // Magenta gives -1 / 6, which wraps to about 0.833.
  if (h < 0.0f) h += 1.0f;
  H = h;
}

}  // namespace Platform
