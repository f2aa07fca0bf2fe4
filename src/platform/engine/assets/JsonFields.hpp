#pragma once
// Reading JSON objects into structs field by field: a missing field keeps the value the
// struct already holds (its C++ default), and a field of the wrong type throws a
// JsonFieldError that names the field's path ("ship.thrusters.maxSpeed"). An integer field
// (or a list of integers) takes only whole numbers within its type's range: 8.9 or
// 4294967304 in a 32-bit field is an error, never 8.
//
//   struct ShipData { float maxSpeed = 40; Vector3 offset; };
//   AERORIG_JSON_FIELDS(ShipData, maxSpeed, offset)
//
// declares to_json and from_json for ShipData (at namespace scope, next to the struct).
// Inside a class, AERORIG_JSON_FIELDS_INTRUSIVE makes them friends so private members work.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/core/EnumNames.hpp"

namespace Platform {

class JsonFieldError : public std::runtime_error {
 public:
  JsonFieldError(std::string path, const std::string& reason)
      : std::runtime_error(path.empty() ? reason : "field '" + path + "': " + reason),
        m_path(std::move(path)),
        m_reason(reason) {}
  const std::string& path() const { return m_path; }
  const std::string& reason() const { return m_reason; }

 private:
  std::string m_path;
  std::string m_reason;
};

namespace JsonFields {

inline void RequireObject(const nlohmann::json& j) {
  if (!j.is_object()) throw JsonFieldError("", std::string("expected an object, found ") + j.type_name());
}

// Runs read() for the field called name; errors come out with name in front of their path.
template <typename F>
void InField(std::string_view name, F&& read) {
  try {
    read();
  } catch (const JsonFieldError& e) {
    std::string path(name);
    if (!e.path().empty()) path += "." + e.path();
    throw JsonFieldError(std::move(path), e.reason());
  } catch (const nlohmann::json::exception& e) {
    throw JsonFieldError(std::string(name), e.what());
  }
}

template <typename T>
concept IntegerField = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <typename T>
concept FloatField = std::is_floating_point_v<T>;

template <typename T>
struct IsIntegerList : std::false_type {};
template <IntegerField E, typename A>
struct IsIntegerList<std::vector<E, A>> : std::true_type {};

template <typename T>
struct IsFloatList : std::false_type {};
template <FloatField E, typename A>
struct IsFloatList<std::vector<E, A>> : std::true_type {};

// The one conversion of a JSON number to an integer. nlohmann's own wraps numbers beyond
// the type and truncates fractions (and converting 1e300 is undefined), so a mistyped
// asset would load with some other value.
template <IntegerField T>
T ReadInteger(const nlohmann::json& j) {
  using Limits = std::numeric_limits<T>;
  auto refuse = [&] {
    return JsonFieldError("", "expected a whole number from " + std::to_string(Limits::min()) + " to " +
                                  std::to_string(Limits::max()) + ", found " + j.dump());
  };
  if (j.is_number_unsigned()) {
    const auto value = j.get<std::uint64_t>();
    if (!std::in_range<T>(value)) throw refuse();
    return static_cast<T>(value);
  }
  if (j.is_number_integer()) {
    const auto value = j.get<std::int64_t>();
    if (!std::in_range<T>(value)) throw refuse();
    return static_cast<T>(value);
  }
  if (j.is_number_float()) {
    // Bounds that are powers of two are exact in a double: [lowest, 2^digits).
    const double value = j.get<double>();
    const double end = std::ldexp(1.0, Limits::digits);
    const double lowest = Limits::is_signed ? -end : 0.0;
    if (!std::isfinite(value) || value != std::trunc(value) || value < lowest || value >= end) throw refuse();
    return static_cast<T>(value);
  }
  throw JsonFieldError("", std::string("expected a whole number, found ") + j.type_name());
}

// The one conversion of a JSON number to a float. A double beyond the float's range (1e300)
// would convert to an undefined value, and the ship would fly on it.
template <FloatField T>
T ReadFloat(const nlohmann::json& j) {
  if (!j.is_number()) throw JsonFieldError("", std::string("expected a number, found ") + j.type_name());
  const double value = j.get<double>();
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
    throw JsonFieldError("", "expected a number within the range of a " + std::string(sizeof(T) == 4 ? "float" : "double") +
                                 ", found " + j.dump());
  return static_cast<T>(value);
}

// The elements of a list read one by one, the failing element's index named.
template <typename T, typename ReadElement>
T ReadList(const nlohmann::json& value, ReadElement&& read) {
  if (!value.is_array()) throw JsonFieldError("", std::string("expected a list, found ") + value.type_name());
  T values;
  values.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    try {
      values.push_back(read(value[i]));
    } catch (const JsonFieldError& e) {
      throw JsonFieldError("", "element " + std::to_string(i) + ": " + e.reason());
    }
  }
  return values;
}

// One value into its field; errors name no field, Read adds it.
template <typename T>
void ReadValue(const nlohmann::json& value, T& field) {
  if constexpr (IntegerField<T>) {
    field = ReadInteger<T>(value);
  } else if constexpr (FloatField<T>) {
    field = ReadFloat<T>(value);
  } else if constexpr (IsIntegerList<T>::value) {
    field = ReadList<T>(value, [](const nlohmann::json& element) { return ReadInteger<typename T::value_type>(element); });
  } else if constexpr (IsFloatList<T>::value) {
    field = ReadList<T>(value, [](const nlohmann::json& element) { return ReadFloat<typename T::value_type>(element); });
  } else if constexpr (NamedEnum<T>) {
    if (!value.is_string()) throw JsonFieldError("", std::string("expected a name, found ") + value.type_name());
    auto parsed = EnumParse<T>(value.template get_ref<const std::string&>());
    if (!parsed) throw JsonFieldError("", "unknown value \"" + value.template get<std::string>() + "\"");
    field = *parsed;
  } else {
    value.get_to(field);
  }
}

template <typename T>
void Read(const nlohmann::json& j, std::string_view name, T& field) {
  auto it = j.find(name);
  if (it == j.end()) return;
  InField(name, [&] { ReadValue(*it, field); });
}

template <typename T>
void Write(nlohmann::json& j, std::string_view name, const T& field) {
  if constexpr (NamedEnum<T>)
    j[std::string(name)] = EnumName(field);
  else
    j[std::string(name)] = field;
}

// A float that may be infinite: JSON has no infinity, so it is written as a string.
inline nlohmann::json FloatOrInfinity(float value) {
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  return value;
}

inline void ReadFloatOrInfinity(const nlohmann::json& j, std::string_view name, float& field) {
  auto it = j.find(name);
  if (it == j.end()) return;
  InField(name, [&] {
    if (it->is_string()) {
      const auto& text = it->get_ref<const std::string&>();
      if (text == "Infinity") {
        field = std::numeric_limits<float>::infinity();
      } else if (text == "-Infinity") {
        field = -std::numeric_limits<float>::infinity();
      } else {
        throw JsonFieldError("", "expected a number, \"Infinity\" or \"-Infinity\", found \"" + text + "\"");
      }
    } else {
      field = ReadFloat<float>(*it);
    }
  });
}

}  // namespace JsonFields
}  // namespace Platform

#define AERORIG_JSON_WRITE_FIELD_(value, field) ::Platform::JsonFields::Write(j, #field, value.field);
#define AERORIG_JSON_READ_FIELD_(value, field) ::Platform::JsonFields::Read(j, #field, value.field);

#define AERORIG_JSON_FIELDS_(prefix, Type, ...)                                  \
  prefix void to_json(nlohmann::json& j, const Type& value) {                    \
    j = nlohmann::json::object();                                                \
    AERORIG_PP_FOR_EACH(AERORIG_JSON_WRITE_FIELD_, value, __VA_ARGS__)           \
  }                                                                              \
  prefix void from_json(const nlohmann::json& j, Type& value) {                  \
    ::Platform::JsonFields::RequireObject(j);                                    \
    AERORIG_PP_FOR_EACH(AERORIG_JSON_READ_FIELD_, value, __VA_ARGS__)            \
  }                                                                              \
  static_assert(true)

#define AERORIG_JSON_FIELDS(Type, ...) AERORIG_JSON_FIELDS_(inline, Type, __VA_ARGS__)
#define AERORIG_JSON_FIELDS_INTRUSIVE(Type, ...) AERORIG_JSON_FIELDS_(friend, Type, __VA_ARGS__)
