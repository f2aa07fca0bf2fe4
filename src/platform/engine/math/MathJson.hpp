#pragma once
// JSON forms of the math types for assets: {"x": 1, "y": 2, "z": 3}, quaternions with "w"
// too, colours as {"r", "g", "b", "a"}. Reading fills in the components present and keeps
// the others, so a struct field `Vector3 scale = Vector3::one;` read from {"x": 2} becomes
// (2, 1, 1), and a colour without "a" keeps its default alpha.

#include <nlohmann/json.hpp>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Platform {

void to_json(nlohmann::json& j, const Vector2& v);
void from_json(const nlohmann::json& j, Vector2& v);
void to_json(nlohmann::json& j, const Vector3& v);
void from_json(const nlohmann::json& j, Vector3& v);
void to_json(nlohmann::json& j, const Vector4& v);
void from_json(const nlohmann::json& j, Vector4& v);
void to_json(nlohmann::json& j, const Quaternion& q);
void from_json(const nlohmann::json& j, Quaternion& q);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);

}  // namespace Platform
