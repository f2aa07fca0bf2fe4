#pragma once
// A colour ramp made in the editor: colour keys and alpha keys on times 0..1, blended
// linearly (Blend) or held (Fixed: a key's colour holds from the key before it up to
// and including its own time). A new gradient is opaque white.
//
// JSON form (assets):
//   {"colorKeys": [{"color": {"r": 1, "g": 0, "b": 0, "a": 1}, "time": 0}],
//    "alphaKeys": [{"alpha": 1, "time": 0}], "mode": "Blend"}

#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

AERORIG_ENUM(GradientMode, int, (Blend, 0), (Fixed, 1));

struct GradientColorKey {
  Color color = Color::white;  // the alpha of a colour key is not used
  float time = 0.0f;

  constexpr GradientColorKey() = default;
  constexpr GradientColorKey(Color color_, float time_) : color(color_), time(time_) {}
  friend bool operator==(const GradientColorKey&, const GradientColorKey&) = default;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;

  constexpr GradientAlphaKey() = default;
  constexpr GradientAlphaKey(float alpha_, float time_) : alpha(alpha_), time(time_) {}
  friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

class Gradient {
 public:
  Gradient();

  // t is clamped to [0, 1]. With no colour keys the colour is white, with no alpha keys
  // the alpha is 1.
  Color Evaluate(float time) const;

  const std::vector<GradientColorKey>& colorKeys() const { return m_colorKeys; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphaKeys; }
  // Both lists are sorted by time.
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  void SetColorKeys(std::vector<GradientColorKey> keys);
  void SetAlphaKeys(std::vector<GradientAlphaKey> keys);
  // The same, copying into the gradient's own key storage: no allocation once it has held as
  // many keys (for gradients rebuilt every frame).
  void AssignKeys(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys);

  GradientMode mode() const { return m_mode; }
  void SetMode(GradientMode mode) { m_mode = mode; }

  friend bool operator==(const Gradient&, const Gradient&) = default;

 private:
  std::vector<GradientColorKey> m_colorKeys;
  std::vector<GradientAlphaKey> m_alphaKeys;
  GradientMode m_mode = GradientMode::Blend;
};

void to_json(nlohmann::json& j, const GradientColorKey& key);
void from_json(const nlohmann::json& j, GradientColorKey& key);
void to_json(nlohmann::json& j, const GradientAlphaKey& key);
void from_json(const nlohmann::json& j, GradientAlphaKey& key);
void to_json(nlohmann::json& j, const Gradient& gradient);
void from_json(const nlohmann::json& j, Gradient& gradient);

}  // namespace Platform
