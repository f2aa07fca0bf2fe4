/*
 * Writes each math type as a JSON object with one key per component, and reads it back into an
 * existing value. A reader first has RequireObject check the JSON, then calls Read once per
 * component, so what the target held beforehand serves as its defaults. The keys must stay the
 * same in both directions.
 */
#include "platform/engine/math/MathJson.hpp"

#include "platform/engine/assets/JsonFields.hpp"

namespace Platform {

using JsonFields::Read;
using JsonFields::RequireObject;

// nlohmann::json turns a braced list into an object when each element is a pair starting with a
// string.
void to_json(nlohmann::json& j, const Vector2& v) { j = {{"x", v.x}, {"y", v.y}}; }
void from_json(const nlohmann::json& j, Vector2& v) {
  RequireObject(j);
  Read(j, "x", v.x);
  Read(j, "y", v.y);
}

void to_json(nlohmann::json& j, const Vector3& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
void from_json(const nlohmann::json& j, Vector3& v) {
  RequireObject(j);
  Read(j, "x", v.x);
  Read(j, "y", v.y);
  Read(j, "z", v.z);
}

void to_json(nlohmann::json& j, const Vector4& v) { j = {{"x", v.x}, {"y", v.y}, {"z", v.z}, {"w", v.w}}; }
void from_json(const nlohmann::json& j, Vector4& v) {
  RequireObject(j);
  Read(j, "x", v.x);
  Read(j, "y", v.y);
  Read(j, "z", v.z);
  Read(j, "w", v.w);
}

void to_json(nlohmann::json& j, const Quaternion& q) { j = {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }
void from_json(const nlohmann::json& j, Quaternion& q) {
  RequireObject(j);
  Read(j, "x", q.x);
  Read(j, "y", q.y);
  Read(j, "z", q.z);
  Read(j, "w", q.w);
}

void to_json(nlohmann::json& j, const Color& c) { j = {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
void from_json(const nlohmann::json& j, Color& c) {
  RequireObject(j);
  Read(j, "r", c.r);
  Read(j, "g", c.g);
  Read(j, "b", c.b);
  Read(j, "a", c.a);
}

}  // namespace Platform
