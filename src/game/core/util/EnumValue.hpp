#pragma once
// A boxed enumeration value: the value's enumeration and number, or no value at all (null).
// The game flow passes states around this way, so a receiver can tell a MainState from an
// EMenusState by the value itself. Two values are equal when both are null, or when both
// the enumeration and the number agree: EMenusState::Hub (1) is not MainState::Menus (1).

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace SKV {

class EnumValue {
 public:
  // Null.
  EnumValue() noexcept = default;

  template <typename E>
    requires std::is_enum_v<E>
  EnumValue(E value) noexcept  // NOLINT: boxing is implicit, as it is for the states' callers
      : m_type(&typeid(E)), m_number(static_cast<std::int64_t>(value)), m_text(&Text<E>) {}

  bool HasValue() const noexcept { return m_type != nullptr; }
  explicit operator bool() const noexcept { return HasValue(); }

  template <typename E>
  bool Is() const noexcept {
    return m_type != nullptr && *m_type == typeid(E);
  }
  // The value as an E, or none when it is null or of another enumeration.
  template <typename E>
  std::optional<E> As() const noexcept {
    if (!Is<E>()) return std::nullopt;
    return static_cast<E>(m_number);
  }

  std::int64_t Number() const noexcept { return m_number; }
  const std::type_info* Type() const noexcept { return m_type; }

  // "EMenusState.Hub" for logs; "null" without a value.
  std::string ToString() const { return m_text ? m_text(m_number) : std::string("null"); }

  friend bool operator==(const EnumValue& a, const EnumValue& b) noexcept {
    if (!a.m_type || !b.m_type) return a.m_type == b.m_type;
    return *a.m_type == *b.m_type && a.m_number == b.m_number;
  }

 private:
  template <typename E>
  static std::string Text(std::int64_t number) {
    std::string type(Quillarc::Framework::ShortTypeName(Quillarc::Framework::QualifiedTypeName<E>()));
    if constexpr (Platform::NamedEnum<E>)
      return type + "." + Platform::EnumName(static_cast<E>(number));
    else
      return type + "." + std::to_string(number);
  }

  const std::type_info* m_type = nullptr;
  std::int64_t m_number = 0;
  std::string (*m_text)(std::int64_t) = nullptr;
};

}  // namespace SKV
