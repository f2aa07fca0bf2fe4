#pragma once
// Composite formatting for log lines: "{0}" .. "{n}" with an optional alignment ("{0,5}",
// "{0,-5}") and format text ("{0:F2}", "{0:D3}", "{0:N0}", "{0:X}"), "{{" and "}}" for
// braces, in the invariant culture.
//
// Numbers take the standard format letters G, D, X, F, N and E (any case, optional precision);
// an unknown or unsuitable one falls back to the general form. Floating-point values print
// as the shortest text that reads back the same. Enumerations print their member name
// (D and X give the number), bool prints True or False, a null pointer, empty optional or
// null exception prints nothing, an object without a text form prints its class name.
// A malformed placeholder is copied as it stands instead of failing the whole line.

#include <array>
#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework {

// One argument, type-erased without copying or allocating: valid while the value lives.
class FormatArg {
 public:
  using Appender = void (*)(std::string& out, const void* value, std::string_view format);

  FormatArg(const void* value, Appender append) : m_value(value), m_append(append) {}

  void AppendTo(std::string& out, std::string_view format) const { m_append(out, m_value, format); }

 private:
  const void* m_value;
  Appender m_append;
};

void AppendComposite(std::string& out, std::string_view format, std::span<const FormatArg> args);

// Formatting of the value kinds, usable on their own.
void AppendSigned(std::string& out, std::int64_t value, int bytes, std::string_view format);
void AppendUnsigned(std::string& out, std::uint64_t value, std::string_view format);
void AppendFloating(std::string& out, double value, bool single, std::string_view format);

template <typename T>
void AppendValue(std::string& out, const T& value, std::string_view format);

template <typename T>
FormatArg MakeFormatArg(const T& value) {
  return FormatArg(&value, [](std::string& out, const void* v, std::string_view format) {
    AppendValue(out, *static_cast<const T*>(v), format);
  });
}

// --- details ---------------------------------------------------------------------------------

namespace Detail {
template <typename T>
concept Streamable = requires(std::ostream& os, const T& v) {
  os << v;
};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsSmartPointer : std::false_type {};
template <typename T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <typename T, typename D>
struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

void AppendException(std::string& out, const std::exception_ptr& error);
void AppendClassName(std::string& out, const std::type_info& type);
}  // namespace Detail

template <typename T>
void AppendValue(std::string& out, const T& value, std::string_view format) {
  using V = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<V, bool>) {
    out += value ? "True" : "False";
  } else if constexpr (std::is_same_v<V, char>) {
    out += value;
  } else if constexpr (std::is_enum_v<V>) {
    using U = std::underlying_type_t<V>;
    bool numeric =
        !format.empty() && (format[0] == 'D' || format[0] == 'd' || format[0] == 'X' || format[0] == 'x');
    if constexpr (Platform::NamedEnum<V>) {
      if (!numeric) {
        out += Platform::EnumName(value);
        return;
      }
    }
    AppendValue(out, static_cast<U>(value), format);
  } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
    AppendSigned(out, static_cast<std::int64_t>(value), sizeof(V), format);
  } else if constexpr (std::is_integral_v<V>) {
    AppendUnsigned(out, static_cast<std::uint64_t>(value), format);
  } else if constexpr (std::is_floating_point_v<V>) {
    AppendFloating(out, static_cast<double>(value), std::is_same_v<V, float>, format);
  } else if constexpr (std::is_same_v<V, std::nullptr_t>) {
    // A null reference prints nothing.
  } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
    if (value) out += value;
  } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    out += std::string_view(value);
  } else if constexpr (std::is_same_v<V, std::exception_ptr>) {
    Detail::AppendException(out, value);
  } else if constexpr (std::is_base_of_v<std::exception, V>) {
    out += value.what();
  } else if constexpr (Detail::IsOptional<V>::value) {
    if (value) AppendValue(out, *value, format);
  } else if constexpr ((std::is_pointer_v<V> && !std::is_void_v<std::remove_pointer_t<V>>) ||
                       Detail::IsSmartPointer<V>::value) {
    if (value) AppendValue(out, *value, format);
  } else if constexpr (Detail::Streamable<V>) {
    std::ostringstream stream;
    stream << value;
    out += stream.str();
  } else {
    Detail::AppendClassName(out, typeid(value));
  }
}

// The whole text at once: FormatComposite("{0} of {1}", 3, 5) is "3 of 5".
template <typename... A>
std::string FormatComposite(std::string_view format, const A&... args) {
  std::string out;
  const std::array<FormatArg, sizeof...(A)> packed{MakeFormatArg(args)...};
  AppendComposite(out, format, std::span<const FormatArg>(packed.data(), packed.size()));
  return out;
}

}  // namespace Quillarc::Framework
