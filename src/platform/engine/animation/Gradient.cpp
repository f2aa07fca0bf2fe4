/*
 * Evaluates a ramp of colour and alpha keys and converts it to and from JSON. Every way of setting
 * keys passes through SortKeys, because Locate finds its keys by binary search and needs them in
 * time order. Evaluate looks up the two lists separately, so colour and alpha keys may differ in
 * number and times.
 */
#include "platform/engine/animation/Gradient.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/math/MathJson.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace Platform {

namespace {

// NaN times are dropped first, since they have no place in an ordering and would break the sort.
// Keys at equal times keep their given order, which matters for a hard step: with A then B at 0.5,
// the ramp reaches A at 0.5 and continues from B just after it.
template <typename Key>
void SortKeys(std::vector<Key>& keys) {
  std::erase_if(keys, [](const Key& k) { return std::isnan(k.time); });
  const auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
  // A stable sort takes a buffer; keys that arrive in order need none.
  if (!std::is_sorted(keys.begin(), keys.end(), earlier)) std::stable_sort(keys.begin(), keys.end(), earlier);
}

// Index of the key to hold (Fixed) or the pair to blend (Blend) at time t; keys non-empty
// and sorted. Returns {i, j, f}: the result is key i blended towards key j by f.
template <typename Key>
struct Span {
  std::size_t from, to;
  float f;
};

template <typename Key>
Span<Key> Locate(const std::vector<Key>& keys, float t, GradientMode mode) {
  // The first key at or after t.
  auto it = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& k, float time) { return k.time < time; });
  if (it == keys.end()) return {keys.size() - 1, keys.size() - 1, 0.0f};
  auto at = static_cast<std::size_t>(it - keys.begin());
  if (mode == GradientMode::Fixed || at == 0 || it->time == t) return {at, at, 0.0f};
  const Key& a = keys[at - 1];
  // Here the time lies strictly between the two keys, so the divisor is above zero. With keys at
  // 0.2 and 0.6, a time of 0.3 gives 0.1 / 0.4, a blend of 0.25.
  return {at - 1, at, (t - a.time) / (it->time - a.time)};
}

}  // namespace

Gradient::Gradient()
    : m_colorKeys{{Color::white, 0.0f}, {Color::white, 1.0f}}, m_alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Color Gradient::Evaluate(float time) const {
  float t = Mathf::Clamp01(time);
  // A NaN time reads as the start of the ramp.
  if (std::isnan(t)) t = 0.0f;
  Color result = Color::white;
  if (!m_colorKeys.empty()) {
    auto s = Locate(m_colorKeys, t, m_mode);
    Color a = m_colorKeys[s.from].color, b = m_colorKeys[s.to].color;
    // The alpha set here stands when there are no alpha keys.
    result = Color(a.r + (b.r - a.r) * s.f, a.g + (b.g - a.g) * s.f, a.b + (b.b - a.b) * s.f, 1.0f);
  }
  if (!m_alphaKeys.empty()) {
    auto s = Locate(m_alphaKeys, t, m_mode);
    result.a = Mathf::LerpUnclamped(m_alphaKeys[s.from].alpha, m_alphaKeys[s.to].alpha, s.f);
  }
  return result;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  SetColorKeys(std::move(colorKeys));
  SetAlphaKeys(std::move(alphaKeys));
}

// The spans must not view this gradient's own key lists, which assign overwrites while reading
// from them.
void Gradient::AssignKeys(std::span<const GradientColorKey> colorKeys, std::span<const GradientAlphaKey> alphaKeys) {
  m_colorKeys.assign(colorKeys.begin(), colorKeys.end());
  SortKeys(m_colorKeys);
  m_alphaKeys.assign(alphaKeys.begin(), alphaKeys.end());
  SortKeys(m_alphaKeys);
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
  SortKeys(keys);
  m_colorKeys = std::move(keys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
  SortKeys(keys);
  m_alphaKeys = std::move(keys);
}

void to_json(nlohmann::json& j, const GradientColorKey& key) { j = {{"color", key.color}, {"time", key.time}}; }
void from_json(const nlohmann::json& j, GradientColorKey& key) {
  JsonFields::RequireObject(j);
  JsonFields::Read(j, "color", key.color);
  JsonFields::Read(j, "time", key.time);
}

void to_json(nlohmann::json& j, const GradientAlphaKey& key) { j = {{"alpha", key.alpha}, {"time", key.time}}; }
void from_json(const nlohmann::json& j, GradientAlphaKey& key) {
  JsonFields::RequireObject(j);
  JsonFields::Read(j, "alpha", key.alpha);
  JsonFields::Read(j, "time", key.time);
}

void to_json(nlohmann::json& j, const Gradient& gradient) {
  j = nlohmann::json::object();
  j["colorKeys"] = gradient.colorKeys();
  j["alphaKeys"] = gradient.alphaKeys();
  JsonFields::Write(j, "mode", gradient.mode());
}

void from_json(const nlohmann::json& j, Gradient& gradient) {
  JsonFields::RequireObject(j);
  // Starting from the present values lets a missing field keep what the gradient holds. All fields
  // are read before any is set, so a read that throws leaves the gradient unchanged.
  std::vector<GradientColorKey> colorKeys = gradient.colorKeys();
  std::vector<GradientAlphaKey> alphaKeys = gradient.alphaKeys();
  GradientMode mode = gradient.mode();
  JsonFields::Read(j, "colorKeys", colorKeys);
  JsonFields::Read(j, "alphaKeys", alphaKeys);
  JsonFields::Read(j, "mode", mode);
  gradient.SetKeys(std::move(colorKeys), std::move(alphaKeys));
  gradient.SetMode(mode);
}

}  // namespace Platform
