#pragma once
// JSON forms of the math types for assets: {"x": 1, "y": 2, "z": 3}, quaternions with "w"
// too, colours as {"r", "g", "b", "a"}. Reading fills in the components present and keeps
// the others, so a struct field `Vector3 scale = Vector3::one;` read from {"x": 2} becomes
// (2, 1, 1), and a colour without "a" keeps its default alpha.

#include <nlohmann/json.hpp>

#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"
#include "platform/engine/math/Vector4.hpp"

namespace Platform {

AERORIG_JSON_FIELDS(Vector2, x, y);
AERORIG_JSON_FIELDS(Vector3, x, y, z);
AERORIG_JSON_FIELDS(Vector4, x, y, z, w);
AERORIG_JSON_FIELDS(Quaternion, x, y, z, w);
AERORIG_JSON_FIELDS(Color, r, g, b, a);

}  // namespace Platform
