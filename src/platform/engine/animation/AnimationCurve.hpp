#pragma once
// A curve made in the editor: keys sorted by time, cubic Hermite segments between them,
// wrap modes outside them. An empty curve is 0 everywhere, a one-key curve that key's
// value. Evaluate allocates nothing.
//
// JSON form (assets):
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}],
//    "preWrapMode": "Clamp", "postWrapMode": "Clamp"}
// Infinite tangents are written as the strings "Infinity" and "-Infinity".

#include <initializer_list>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/animation/Keyframe.hpp"
#include "platform/engine/animation/WrapMode.hpp"

namespace Platform {

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }
  AnimationCurve(std::initializer_list<Keyframe> keys) { SetKeys(std::vector<Keyframe>(keys)); }

  float Evaluate(float time) const;

  // The index of the new key, or -1 when a key already sits at that time. The keyless
  // form gives the key the slope of its neighbours (the line through them), or of its one
  // neighbour, or flat when alone.
  int AddKey(float time, float value);
  int AddKey(const Keyframe& key);
  // Replaces the key at index and returns its new index. When another key already sits at
  // key.time, the moved key keeps its old time.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);

  const std::vector<Keyframe>& keys() const { return m_keys; }
  // Sorted by time (stable, so equal times keep their order); keys whose time is NaN are dropped.
  void SetKeys(std::vector<Keyframe> keys);
  // The same, copying into the curve's own key storage: no allocation once it has held as
  // many keys (for curves rebuilt every frame).
  void AssignKeys(std::span<const Keyframe> keys);
  int length() const { return static_cast<int>(m_keys.size()); }
  const Keyframe& operator[](int index) const;

  WrapMode preWrapMode() const { return m_preWrapMode; }
  void SetPreWrapMode(WrapMode mode) { m_preWrapMode = mode; }
  WrapMode postWrapMode() const { return m_postWrapMode; }
  void SetPostWrapMode(WrapMode mode) { m_postWrapMode = mode; }

  // A straight line between the two points (one key when the times are equal).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends, S-shaped between.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

 private:
  int Insert(const Keyframe& key);
  float WrapTime(float time, WrapMode mode) const;

  std::vector<Keyframe> m_keys;
  WrapMode m_preWrapMode = WrapMode::Clamp;
  WrapMode m_postWrapMode = WrapMode::Clamp;
};

void to_json(nlohmann::json& j, const Keyframe& key);
void from_json(const nlohmann::json& j, Keyframe& key);
void to_json(nlohmann::json& j, const AnimationCurve& curve);
void from_json(const nlohmann::json& j, AnimationCurve& curve);

}  // namespace Platform
