#pragma once
// The catalogue of analytics event types: name and version together name one type, and a
// repeat is refused, so the events read by the collector never mix two record shapes.

#include <cstdint>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <type_traits>
#include <vector>

#include "quillarc/services/analytics/AnalyticsValidation.hpp"

namespace Quillarc::Framework::Systems::Analytics {

struct EventDescriptor {
  std::string name;
  std::uint32_t version = 1;
};

namespace TypeTraits {
template <typename T>
struct Unwrapped {
  using type = T;
};
template <typename T>
struct Unwrapped<std::optional<T>> {
  using type = T;
};
template <typename T>
struct FirstArgument {
  using type = void;
};
template <template <typename...> class TTemplate, typename TFirst, typename... TRest>
struct FirstArgument<TTemplate<TFirst, TRest...>> {
  using type = TFirst;
};
template <typename T>
struct Enumerated : FirstArgument<T> {};
template <typename T, std::size_t N>
struct Enumerated<T[N]> {
  using type = T;
};
template <typename T>
struct Enumerated<T[]> {
  using type = T;
};
}  // namespace TypeTraits

class TypeUtility {
 public:
  // --- what a kind is (the catalogue's and the schema's questions) ---------------------------
  // Integers of every width and sign, the floating kinds and the decimal, also as optional values.
  template <typename T>
  static constexpr bool IsNumericType() {
    using U = std::remove_cv_t<typename TypeTraits::Unwrapped<std::remove_cv_t<T>>::type>;
    return (std::is_integral_v<U> && !std::is_same_v<U, bool> && !std::is_same_v<U, char> && !std::is_same_v<U, char8_t> &&
            !std::is_same_v<U, char16_t> && !std::is_same_v<U, char32_t> && !std::is_same_v<U, wchar_t>) ||
           std::is_floating_point_v<U> || std::is_same_v<U, AnalyticsDecimal>;
  }
  // A key-value map.
  template <typename T>
  static constexpr bool IsDictionaryType() {
    return requires { typename T::key_type; typename T::mapped_type; } && std::ranges::range<T>;
  }
  // Not a map; any other sequence (text included) or a plain array.
  template <typename T>
  static constexpr bool IsArrayType() {
    return !IsDictionaryType<T>() && (std::ranges::range<T> || std::is_array_v<T>);
  }
  // The element kind of an array, else the first type argument of a template's kind, else
  // void for none.
  template <typename T>
  using GetEnumeratedType = typename TypeTraits::Enumerated<std::remove_cv_t<T>>::type;
  // A kind that carries an event descriptor: a name and a version.
  template <typename T>
  static constexpr bool IsEventType() {
    return requires {
      { T::kEventName } -> std::convertible_to<std::string>;
      { T::kEventVersion } -> std::convertible_to<std::uint32_t>;
    };
  }
  // The event descriptor of an event type, or none for a kind that is no event.
  template <typename T>
  static std::optional<EventDescriptor> GetAnalyticsAttribute() {
    if constexpr (IsEventType<T>())
      return EventDescriptor{T::kEventName, T::kEventVersion};
    else
      return std::nullopt;
  }

  // Every event type of the services layer and of the game; throws when two share a name and
  // version ("Duplicate event names exist. See errors in log.").
  static std::vector<EventDescriptor> FindEventTypes();
  // False at the first repeat, which is logged.
  static bool ValidateEventNames(const std::vector<EventDescriptor>& types);
  // The types the services layer's analytics exports, built once.
  static const std::vector<EventDescriptor>& SystemTypes();
};

}  // namespace Quillarc::Framework::Systems::Analytics
