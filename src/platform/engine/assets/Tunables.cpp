/*
 * Throws a JsonFieldError for the first number outside its inclusive range; the vector form names
 * each component and hands it to the float form.
 */
#include "platform/engine/assets/Tunables.hpp"

#include <cmath>
#include <string>

#include "platform/engine/assets/JsonFields.hpp"

namespace Platform::Tunables {

namespace {
// Widened to double before dumping, so 0.1f prints in a message as 0.10000000149011612.
std::string Number(float value) { return nlohmann::json(static_cast<double>(value)).dump(); }
}  // namespace

void Within(std::string_view field, float value, float lowest, float highest) {
  // Both ends pass; the isfinite test also stops an infinity when a bound is itself infinite.
  if (std::isfinite(value) && value >= lowest && value <= highest) return;
  // JSON has no infinity or NaN: name them as the reader would have to.
  const std::string found = std::isnan(value) ? "no number" : std::isinf(value) ? "an endless number" : Number(value);
  throw JsonFieldError(std::string(field),
                       "expected a number from " + Number(lowest) + " to " + Number(highest) + ", found " + found);
}

void Within(std::string_view field, const Vector3& value, float lowest, float highest) {
  const std::string name(field);
  Within(name + ".x", value.x, lowest, highest);
  Within(name + ".y", value.y, lowest, highest);
  Within(name + ".z", value.z, lowest, highest);
}

}  // namespace Platform::Tunables
