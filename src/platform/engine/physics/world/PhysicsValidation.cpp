/*
 * Each check returns true silently for an acceptable value; otherwise it goes through Refuse,
 * which logs one error naming the value and the rule and returns false, so a caller needs only to
 * test the result.
 */
#include "platform/engine/physics/world/PhysicsValidation.hpp"

#include <string>

#include "platform/engine/core/Console.hpp"

namespace Platform::PhysicsValidation {

namespace {
bool Refuse(std::string_view what, std::string_view rule, const Object* context) {
  Console::LogError(std::string(what) + " " + std::string(rule) + "; the value is refused", context);
  return false;
}
}  // namespace

bool Length(float value, std::string_view what, const Object* context) {
  // Not-a-number is not less than zero and would pass the sign test alone, hence the finite test;
  // zero is accepted.
  if (!std::isfinite(value) || value < 0.0f)
    return Refuse(what, "must be a finite number, not negative", context);
  return true;
}

bool Size(Vector3 value, std::string_view what, const Object* context) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z) || value.x < 0.0f ||
      value.y < 0.0f || value.z < 0.0f)
    return Refuse(what, "must be finite, no part negative", context);
  return true;
}

bool Point(Vector3 value, std::string_view what, const Object* context) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y) || !std::isfinite(value.z))
    return Refuse(what, "must be finite", context);
  return true;
}

}  // namespace Platform::PhysicsValidation
