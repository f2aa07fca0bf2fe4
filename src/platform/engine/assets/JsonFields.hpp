#pragma once
// Reading JSON objects into structs field by field: a missing field keeps the value the
// struct already holds (its C++ default), and a field of the wrong type throws a
// JsonFieldError that names the field's path ("ship.thrusters.maxSpeed").
//
//   struct ShipData { float maxSpeed = 40; Vector3 offset; };
//   AERORIG_JSON_FIELDS(ShipData, maxSpeed, offset)
//
// declares to_json and from_json for ShipData (at namespace scope, next to the struct).
// Inside a class, AERORIG_JSON_FIELDS_INTRUSIVE makes them friends so private members work.

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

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
void Read(const nlohmann::json& j, std::string_view name, T& field) {
  auto it = j.find(name);
  if (it == j.end()) return;
  InField(name, [&] {
    if constexpr (NamedEnum<T>) {
      if (!it->is_string()) throw JsonFieldError("", std::string("expected a name, found ") + it->type_name());
      auto parsed = EnumParse<T>(it->template get_ref<const std::string&>());
      if (!parsed) throw JsonFieldError("", "unknown value \"" + it->template get<std::string>() + "\"");
      field = *parsed;
    } else {
      it->get_to(field);
    }
  });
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
      it->get_to(field);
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
