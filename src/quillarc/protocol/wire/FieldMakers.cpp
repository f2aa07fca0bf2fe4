/*
 * Converts parsed Json numbers to fixed-width integers, raising JsonException rather than wrapping
 * or rounding; ReadInt32 narrows what ReadInteger has accepted.
 */
#include "quillarc/protocol/wire/FieldMakers.hpp"

namespace Quillarc::Wire::Detail {

void ThrowKind(const Json& value, const char* expected) {
  throw JsonException(std::string("Expected ") + expected + ", found " + value.type_name() + ".");
}

std::int64_t ReadInteger(const Json& value) {
  // is_number_integer() is also true for unsigned values, so they are excluded here and
  // range-checked below.
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    // Compared while still unsigned: cast first, 9223372036854775808 would turn negative and pass.
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      throw JsonException("Number " + std::to_string(number) + " does not fit a 64-bit integer.");
    return static_cast<std::int64_t>(number);
  }
  if (value.is_number_float()) {
    // The bounds are -2^63, itself a valid result, and 2^63, one too many; hence >= and <. 3.5
    // fails the trunc test.
    double number = value.get<double>();
    // A whole number written with a fraction or an exponent (3.0, 1e3) still counts.
    if (std::isfinite(number) && number == std::trunc(number) && number >= -9.2233720368547758e18 &&
        number < 9.2233720368547758e18)
      return static_cast<std::int64_t>(number);
    throw JsonException("Number " + value.dump() + " is not a whole number that fits 64 bits.");
  }
  ThrowKind(value, "an integer");
}

std::int32_t ReadInt32(const Json& value) {
  std::int64_t number = ReadInteger(value);
  if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max())
    throw JsonException("Number " + std::to_string(number) + " does not fit a 32-bit integer.");
  return static_cast<std::int32_t>(number);
}

}  // namespace Quillarc::Wire::Detail
