/*
 * Builds an enumeration and a constexpr table of its values and names from one list of pairs, so
 * the two cannot drift apart. The macros emit a function that returns the table; the templates
 * reach it by argument-dependent lookup, keep one copy per type and answer lookups by scanning it
 * in declaration order. The for-each underneath works by repeated preprocessor rescanning and
 * hands a consumer macro one pair at a time.
 */
#pragma once
// Enumerations whose member names are needed as text (logs, analytics, JSON, preferences).
//
//   AERORIG_ENUM(LogLevel, std::int32_t, (Debug, 0), (Info, 1), (Warning, 2));
//
// declares `enum class LogLevel : std::int32_t` and its name table, found by
// argument-dependent lookup, so EnumName(LogLevel::Info) is "Info" and
// EnumParse<LogLevel>("Info") is LogLevel::Info. Inside a class use
// AERORIG_NESTED_ENUM, which makes the table a friend.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Platform {

template <typename E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// True for enumerations declared with AERORIG_ENUM or AERORIG_NESTED_ENUM.
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { AerorigEnumEntries(e); };

// E{} only selects the overload; zero need not be a listed member. Holding the array in a variable
// gives it static storage, so EnumEntries can return a reference to it.
template <NamedEnum E>
inline constexpr auto kEnumEntries = AerorigEnumEntries(E{});

template <NamedEnum E>
constexpr const auto& EnumEntries() {
  return kEnumEntries<E>;
}

template <NamedEnum E>
constexpr std::size_t EnumCount() {
  return EnumEntries<E>().size();
}

// The member's name; for a value outside the table, its number as text (as .NET prints it).
template <NamedEnum E>
std::string EnumName(E value) {
  // When two members share a value the first listed wins: with (A, 1), (B, 1), the name of B is
  // "A".
  for (const auto& entry : EnumEntries<E>())
    if (entry.value == value) return std::string(entry.name);
  // Flag combinations land here too unless listed: 1 | 2 without a member 3 gives "3".
  return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <NamedEnum E>
constexpr bool EnumIsDefined(E value) {
  for (const auto& entry : EnumEntries<E>())
    if (entry.value == value) return true;
  return false;
}

template <NamedEnum E>
constexpr std::optional<E> EnumParse(std::string_view name) {
  // Matching is exact and case-sensitive: for LogLevel both "info" and "1" give nullopt, so
  // EnumName's number text does not parse back.
  for (const auto& entry : EnumEntries<E>())
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

}  // namespace Platform

// --- preprocessor machinery: a for-each over up to 256 entries ---------------------------

#define AERORIG_PP_PARENS ()
// Four levels of four nested calls give 4 x 4 x 4 x 4 = 256 innermost rescans, which release the
// deferred for-each steps one after another.
#define AERORIG_PP_EXPAND(...) AERORIG_PP_EXPAND4(AERORIG_PP_EXPAND4(AERORIG_PP_EXPAND4(AERORIG_PP_EXPAND4(__VA_ARGS__))))
#define AERORIG_PP_EXPAND4(...) AERORIG_PP_EXPAND3(AERORIG_PP_EXPAND3(AERORIG_PP_EXPAND3(AERORIG_PP_EXPAND3(__VA_ARGS__))))
#define AERORIG_PP_EXPAND3(...) AERORIG_PP_EXPAND2(AERORIG_PP_EXPAND2(AERORIG_PP_EXPAND2(AERORIG_PP_EXPAND2(__VA_ARGS__))))
#define AERORIG_PP_EXPAND2(...) AERORIG_PP_EXPAND1(AERORIG_PP_EXPAND1(AERORIG_PP_EXPAND1(AERORIG_PP_EXPAND1(__VA_ARGS__))))
#define AERORIG_PP_EXPAND1(...) __VA_ARGS__
// Strips a pair's parentheses. Not EXPAND1: that one is disabled while the for-each rescans
// inside it, which left every entry after the fifth unexpanded.
#define AERORIG_PP_UNPAREN(...) __VA_ARGS__
#define AERORIG_PP_FOR_EACH(macro, ctx, ...) __VA_OPT__(AERORIG_PP_EXPAND(AERORIG_PP_FOR_EACH_STEP(macro, ctx, __VA_ARGS__)))
// A macro is not expanded again inside its own expansion, so the step defers its successor:
// AERORIG_PP_FOR_EACH_AGAIN meets its parentheses only once AERORIG_PP_PARENS has expanded, which
// leaves the call to the next rescan. __VA_OPT__ drops the tail after the last entry and so ends
// the recursion.
#define AERORIG_PP_FOR_EACH_STEP(macro, ctx, first, ...) \
  macro(ctx, first) __VA_OPT__(AERORIG_PP_FOR_EACH_AGAIN AERORIG_PP_PARENS(macro, ctx, __VA_ARGS__))
#define AERORIG_PP_FOR_EACH_AGAIN() AERORIG_PP_FOR_EACH_STEP

#define AERORIG_ENUM_MEMBER_(name, value) name = value,
// The pair becomes the argument list of the macro named before it: (Info, 1) turns into Info = 1
// and a comma. A pair must therefore hold exactly two arguments.
#define AERORIG_ENUM_MEMBER(ctx, pair) AERORIG_ENUM_MEMBER_ pair
#define AERORIG_ENUM_ENTRY_(type, name, value) ::Platform::EnumEntry<type>{type::name, #name},
// The stripped pair is still a single argument here; it splits into name and value only when
// AERORIG_ENUM_ENTRY_ARGS_ passes it on through __VA_ARGS__.
#define AERORIG_ENUM_ENTRY_UNPACK_(type, pair) AERORIG_ENUM_ENTRY_ARGS_(type, AERORIG_PP_UNPAREN pair)
#define AERORIG_ENUM_ENTRY_ARGS_(type, ...) AERORIG_ENUM_ENTRY_(type, __VA_ARGS__)
#define AERORIG_ENUM_ENTRY(type, pair) AERORIG_ENUM_ENTRY_UNPACK_(type, pair)
// Three pairs give 0 +1 +1 +1, an array size of 3.
#define AERORIG_ENUM_COUNT(ctx, pair) +1

// The parameter is unnamed because only its type matters, for the lookup.
#define AERORIG_ENUM_TABLE_(prefix, Name, ...)                                                     \
  prefix constexpr auto AerorigEnumEntries(Name) {                                                 \
    return std::array<::Platform::EnumEntry<Name>,                                                 \
                      0 AERORIG_PP_FOR_EACH(AERORIG_ENUM_COUNT, Name, __VA_ARGS__)>{                \
        {AERORIG_PP_FOR_EACH(AERORIG_ENUM_ENTRY, Name, __VA_ARGS__)}};                              \
  }

#define AERORIG_ENUM(Name, Underlying, ...)                                     \
  enum class Name : Underlying { AERORIG_PP_FOR_EACH(AERORIG_ENUM_MEMBER, Name, __VA_ARGS__) }; \
  AERORIG_ENUM_TABLE_(inline, Name, __VA_ARGS__) static_assert(true)

// A friend defined in the class is found only through its argument's type, and the table is usable
// in constant expressions only after the enclosing class is complete.
#define AERORIG_NESTED_ENUM(Name, Underlying, ...)                              \
  enum class Name : Underlying { AERORIG_PP_FOR_EACH(AERORIG_ENUM_MEMBER, Name, __VA_ARGS__) }; \
  AERORIG_ENUM_TABLE_(friend, Name, __VA_ARGS__) static_assert(true)

// Bitwise operators for flag enumerations.
#define AERORIG_ENUM_FLAGS(Name)                                                                  \
  constexpr Name operator|(Name a, Name b) {                                                      \
    return static_cast<Name>(static_cast<std::underlying_type_t<Name>>(a) |                       \
                             static_cast<std::underlying_type_t<Name>>(b));                       \
  }                                                                                               \
  constexpr Name operator&(Name a, Name b) {                                                      \
    return static_cast<Name>(static_cast<std::underlying_type_t<Name>>(a) &                       \
                             static_cast<std::underlying_type_t<Name>>(b));                       \
  }                                                                                               \
  constexpr Name operator^(Name a, Name b) {                                                      \
    return static_cast<Name>(static_cast<std::underlying_type_t<Name>>(a) ^                       \
                             static_cast<std::underlying_type_t<Name>>(b));                       \
  }                                                                                               \
  constexpr Name operator~(Name a) {                                                              \
    return static_cast<Name>(~static_cast<std::underlying_type_t<Name>>(a));                      \
  }                                                                                               \
  constexpr Name& operator|=(Name& a, Name b) { return a = a | b; }                               \
  constexpr Name& operator&=(Name& a, Name b) { return a = a & b; }                               \
  constexpr bool HasFlag(Name value, Name flag) { return (value & flag) == flag; }                \
  static_assert(true)
