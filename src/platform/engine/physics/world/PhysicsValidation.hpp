#pragma once
// Checks shared by the collider setters: a refused value is reported on the console with
// the collider as context, and the setter keeps the old value.

#include <cmath>
#include <string_view>

#include "platform/engine/math/Vector3.hpp"

namespace Platform {

class Object;

namespace PhysicsValidation {

// Finite and not negative.
bool Length(float value, std::string_view what, const Object* context);
bool Size(Vector3 value, std::string_view what, const Object* context);
// Finite.
bool Point(Vector3 value, std::string_view what, const Object* context);

}  // namespace PhysicsValidation
}  // namespace Platform
