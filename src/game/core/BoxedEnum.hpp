#pragma once
// A value of some enumeration together with which enumeration it belongs to, as game-flow
// states pass them around: a receiver tells the level of a state by its enumeration.

#include <cstdint>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace SKV {

class BoxedEnum {
 public:
  template <typename E>
    requires std::is_enum_v<E>
  BoxedEnum(E value)  // NOLINT: implicit, as boxing is in C#
      : m_type(typeid(E)), m_value(static_cast<std::int64_t>(value)) {}

  std::type_index type() const noexcept { return m_type; }
  std::int64_t value() const noexcept { return m_value; }

  template <typename E>
  bool Is() const noexcept {
    return m_type == std::type_index(typeid(E));
  }
  template <typename E>
  std::optional<E> As() const noexcept {
    if (!Is<E>()) return std::nullopt;
    return static_cast<E>(m_value);
  }

 private:
  std::type_index m_type;
  std::int64_t m_value;
};

}  // namespace SKV
