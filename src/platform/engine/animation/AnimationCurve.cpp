/*
 * Evaluates and edits a curve of keys that are kept sorted by time, which the binary searches in
 * Evaluate, Insert and AddKey depend on. Every way of adding keys therefore drops or refuses NaN
 * times, as these have no place in an order. Evaluate first wraps a time outside the keys, then
 * finds the segment around it and blends its two keys with Hermite. Bulk setters accept several
 * keys at one time, while adding single keys refuses a time already taken.
 */
#include "platform/engine/animation/AnimationCurve.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace Platform {

namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
  // An infinite tangent on either side of the segment makes it a step.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float dt = b.time - a.time;
  // s runs from 0 to 1 over the segment. Tangents are slopes per unit of time, so they are
  // multiplied by dt below to match.
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // With keys (0, 0) and (1, 1) and flat tangents, time 0.25 gives h01 = 0.15625, which is the
  // result: a slow start.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
  if (m_keys.empty()) return 0.0f;
  if (m_keys.size() == 1) return m_keys[0].value;
  const Keyframe& first = m_keys.front();
  const Keyframe& last = m_keys.back();
  if (time < first.time) {
    time = WrapTime(time, m_preWrapMode);
    // Clamping modes leave the time outside, so the end key's value is held; looping modes bring
    // it back among the keys and go on.
    if (time <= first.time) return first.value;
  } else if (time > last.time) {
    time = WrapTime(time, m_postWrapMode);
    if (time >= last.time) return last.value;
  }
  if (!(time < last.time)) return last.value;  // also NaN
  // The first key after time; the segment starts one before it.
  auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  if (next == m_keys.begin()) return first.value;
  return Hermite(*(next - 1), *next, time);
}

float AnimationCurve::WrapTime(float time, WrapMode mode) const {
  float start = m_keys.front().time;
  float span = m_keys.back().time - start;
  // All keys share one time, so there is no length to repeat over; the start makes the caller
  // return an end key's value.
  if (span <= 0.0f) return start;
  switch (mode) {
    // With keys from 0 to 2, Loop takes time 5 to 1.
    case WrapMode::Loop: return start + Mathf::Repeat(time - start, span);
    case WrapMode::PingPong: return start + Mathf::PingPong(time - start, span);
    default: return time;  // Clamp, Once, ClampForever, Default: the caller holds the end key
  }
}

int AnimationCurve::Insert(const Keyframe& key) {
  if (std::isnan(key.time)) return -1;
  auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, EarlierKey);
  // lower_bound gives the first key not earlier than the new one, so a key at the same time can
  // only be found here.
  if (at != m_keys.end() && at->time == key.time) return -1;
  at = m_keys.insert(at, key);
  return static_cast<int>(at - m_keys.begin());
}

int AnimationCurve::AddKey(const Keyframe& key) { return Insert(key); }

int AnimationCurve::AddKey(float time, float value) {
  if (std::isnan(time)) return -1;
  auto at = std::lower_bound(m_keys.begin(), m_keys.end(), Keyframe(time, value), EarlierKey);
  // Checked before the slopes are worked out, since an equal time would divide by zero.
  if (at != m_keys.end() && at->time == time) return -1;
  const Keyframe* before = at != m_keys.begin() ? &*(at - 1) : nullptr;
  const Keyframe* after = at != m_keys.end() ? &*at : nullptr;
  float slope = 0.0f;
  if (before && after) {
    // The new value plays no part here: adding (1, 5) between (0, 0) and (2, 4) gives slope 2.
    slope = (after->value - before->value) / (after->time - before->time);
  } else if (before) {
    slope = (value - before->value) / (time - before->time);
  } else if (after) {
    slope = (after->value - value) / (after->time - time);
  }
  return Insert(Keyframe(time, value, slope, slope));
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) throw std::out_of_range("AnimationCurve::MoveKey: index out of range");
  Keyframe moved = key;
  // Looks for another key at the wanted time before anything is erased, while the old time can
  // still be read.
  for (int i = 0; i < length(); ++i)
    if (i != index && m_keys[static_cast<std::size_t>(i)].time == moved.time) {
      moved.time = m_keys[static_cast<std::size_t>(index)].time;
      break;
    }
  // NaN equals nothing, so the loop above cannot catch it; the key keeps its old time.
  if (std::isnan(moved.time)) moved.time = m_keys[static_cast<std::size_t>(index)].time;
  m_keys.erase(m_keys.begin() + index);
  return Insert(moved);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) throw std::out_of_range("AnimationCurve::RemoveKey: index out of range");
  m_keys.erase(m_keys.begin() + index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // NaN keys go before the sort, because they would break the ordering that the comparison must
  // provide.
  std::erase_if(keys, [](const Keyframe& k) { return std::isnan(k.time); });
  std::stable_sort(keys.begin(), keys.end(), EarlierKey);
  m_keys = std::move(keys);
}

void AnimationCurve::AssignKeys(std::span<const Keyframe> keys) {
  // The span must not point into this curve's own keys, as vector::assign does not allow that.
  m_keys.assign(keys.begin(), keys.end());
  std::erase_if(m_keys, [](const Keyframe& k) { return std::isnan(k.time); });
  // A stable sort takes a buffer; keys that arrive in order need none.
  if (!std::is_sorted(m_keys.begin(), m_keys.end(), EarlierKey))
    std::stable_sort(m_keys.begin(), m_keys.end(), EarlierKey);
}

const Keyframe& AnimationCurve::operator[](int index) const {
  if (index < 0 || index >= length()) throw std::out_of_range("AnimationCurve: key index out of range");
  return m_keys[static_cast<std::size_t>(index)];
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero below; the one key keeps valueStart and valueEnd is dropped.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  // The outer tangents are 0 because no segment lies beyond the ends to use them. From (0, 0) to
  // (2, 4) both inner ones are 2, and time 1 gives 2.
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  // Equal values with flat tangents give the same value all along, as h00 and h01 add up to 1.
  return EaseInOut(timeStart, value, timeEnd, value);
}

void to_json(nlohmann::json& j, const Keyframe& key) {
  j = {{"time", key.time},
       {"value", key.value},
       {"inTangent", JsonFields::FloatOrInfinity(key.inTangent)},
       {"outTangent", JsonFields::FloatOrInfinity(key.outTangent)}};
}

void from_json(const nlohmann::json& j, Keyframe& key) {
  JsonFields::RequireObject(j);
  JsonFields::Read(j, "time", key.time);
  JsonFields::Read(j, "value", key.value);
  JsonFields::ReadFloatOrInfinity(j, "inTangent", key.inTangent);
  JsonFields::ReadFloatOrInfinity(j, "outTangent", key.outTangent);
}

void to_json(nlohmann::json& j, const AnimationCurve& curve) {
  j = nlohmann::json::object();
  j["keys"] = curve.keys();
  JsonFields::Write(j, "preWrapMode", curve.preWrapMode());
  JsonFields::Write(j, "postWrapMode", curve.postWrapMode());
}

void from_json(const nlohmann::json& j, AnimationCurve& curve) {
  JsonFields::RequireObject(j);
  // Reading goes into copies that are applied at the end, so an exception on the way leaves the
  // curve as it was.
  std::vector<Keyframe> keys = curve.keys();
  WrapMode pre = curve.preWrapMode(), post = curve.postWrapMode();
  JsonFields::Read(j, "keys", keys);
  JsonFields::Read(j, "preWrapMode", pre);
  JsonFields::Read(j, "postWrapMode", post);
  // Goes through SetKeys, so keys may stand in any order in the JSON.
  curve.SetKeys(std::move(keys));
  curve.SetPreWrapMode(pre);
  curve.SetPostWrapMode(post);
}

}  // namespace Platform
