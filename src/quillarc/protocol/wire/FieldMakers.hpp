#pragma once
// Makers of the wire-field tables, for the messages' source files:
//
//   const Wire::Fields<CardsCrushReward> CardsCrushReward::WireFields{
//       Wire::Decimal<&CardsCrushReward::m_countDecoded>("count", "Count"),
//       Wire::Member<&CardsCrushReward::m_chance>("chance", "Chance"),
//   };
//
// Member<> works out the field's kind from the stored type: an optional string, a plain
// value (32-bit integer, flag, float, double, named enumeration), an optional nested message,
// an optional list or an optional map of any of those. Decimal<> is a 64-bit number kept as
// its decimal text.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/protocol/wire/Int64Text.hpp"
#include "quillarc/protocol/wire/JsonReader.hpp"
#include "quillarc/protocol/wire/WireMessage.hpp"
#include "quillarc/protocol/wire/WireViews.hpp"

namespace Quillarc::Wire {

namespace Detail {

template <typename P>
struct MemberPointer;
template <typename O, typename M>
struct MemberPointer<M O::*> {
  using Owner = O;
  using Type = M;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};
template <typename T>
struct IsOrderedMap : std::false_type {};
template <typename V>
struct IsOrderedMap<std::vector<std::pair<std::string, V>>> : std::true_type {
  using Value = V;
};

[[noreturn]] void ThrowKind(const Json& value, const char* expected);

std::int32_t ReadInt32(const Json& value);
std::int64_t ReadInteger(const Json& value);  // any integral JSON number that fits 64 bits

// How one value of a field or of a collection element is written, read and printed.
template <typename T, typename = void>
struct Codec;

template <>
struct Codec<std::string> {
  static void Write(JsonWriter& w, const std::string& v) { w.String(v); }
  static std::string Read(const Json& j) {
    if (!j.is_string()) ThrowKind(j, "a string");
    return j.get_ref<const std::string&>();
  }
  static void Print(std::string& out, const std::string& v) { out += v; }
};

template <>
struct Codec<std::int32_t> {
  static void Write(JsonWriter& w, std::int32_t v) { w.Int(v); }
  static std::int32_t Read(const Json& j) { return ReadInt32(j); }
  static void Print(std::string& out, std::int32_t v) { out += std::to_string(v); }
};

template <>
struct Codec<bool> {
  static void Write(JsonWriter& w, bool v) { w.Bool(v); }
  static bool Read(const Json& j) {
    if (!j.is_boolean()) ThrowKind(j, "true or false");
    return j.get<bool>();
  }
  static void Print(std::string& out, bool v) { out += v ? "True" : "False"; }
};

template <>
struct Codec<float> {
  static void Write(JsonWriter& w, float v) { w.Float(v); }
  static float Read(const Json& j) {
    if (!j.is_number()) ThrowKind(j, "a number");
    double value = j.get<double>();
    if (!std::isfinite(static_cast<float>(value)))
      throw JsonException("Number " + j.dump() + " does not fit a 32-bit float.");
    return static_cast<float>(value);
  }
  static void Print(std::string& out, float v) { Framework::AppendFloating(out, v, true, {}); }
};

template <>
struct Codec<double> {
  static void Write(JsonWriter& w, double v) { w.Double(v); }
  static double Read(const Json& j) {
    if (!j.is_number()) ThrowKind(j, "a number");
    double value = j.get<double>();
    if (!std::isfinite(value)) throw JsonException("Number " + j.dump() + " does not fit a 64-bit float.");
    return value;
  }
  static void Print(std::string& out, double v) { Framework::AppendFloating(out, v, false, {}); }
};

// Written as the member's name (its number in quotes when it has none); read from a name,
// case-sensitive, or from a number with or without quotes; a name no member has reads as 0.
template <typename E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using Underlying = std::underlying_type_t<E>;
  static void Write(JsonWriter& w, E v) { w.String(Platform::EnumName(v)); }
  static E Read(const Json& j) {
    if (j.is_number()) return static_cast<E>(ReadInt32(j));
    if (!j.is_string()) ThrowKind(j, "a member name or number");
    const std::string& text = j.get_ref<const std::string&>();
    if (auto named = Platform::EnumParse<E>(text)) return *named;
    std::int64_t number = 0;
    if (ParseDecimal(text, number)) return static_cast<E>(number);
    return E{};
  }
  static void Print(std::string& out, E v) { out += Platform::EnumName(v); }

 private:
  static bool ParseDecimal(const std::string& text, std::int64_t& number) {
    try {
      if (text.empty()) return false;
      number = ParseInt64View(std::string_view(text));
      return number >= std::numeric_limits<Underlying>::min() &&
             number <= std::numeric_limits<Underlying>::max();
    } catch (const Framework::Exception&) {
      return false;
    }
  }
};

template <typename T>
struct Codec<T, std::enable_if_t<std::is_base_of_v<IWireMessage, T>>> {
  static void Write(JsonWriter& w, const T& v) { v.WriteJson(w); }
  static T Read(const Json& j) {
    if (!j.is_object()) ThrowKind(j, "an object");
    T message;
    ReadMessage(message, j);
    return message;
  }
  static void Print(std::string& out, const T& v) { out += v.ToString(); }
};

// Elements of collections are never null on the wire.
template <typename T>
T ReadElement(const Json& j) {
  if (j.is_null()) ThrowKind(j, "a value");
  return Codec<T>::Read(j);
}

}  // namespace Detail

template <auto P>
using OwnerOf = typename Detail::MemberPointer<decltype(P)>::Owner;
template <auto P>
using StoredTypeOf = typename Detail::MemberPointer<decltype(P)>::Type;

template <auto P>
FieldInfo<OwnerOf<P>> Member(std::string_view key, std::string_view view) {
  using Owner = OwnerOf<P>;
  using Stored = StoredTypeOf<P>;
  FieldInfo<Owner> field{key, view, nullptr, nullptr, nullptr};
  if constexpr (!Detail::IsOptional<Stored>::value) {
    // A plain value: always written, also when 0 or false.
    field.write = [](const Owner& o, std::string_view k, JsonWriter& w) {
      w.Key(k);
      Detail::Codec<Stored>::Write(w, o.*P);
    };
    field.read = [](Owner& o, const Json& j) {
      if (!j.is_null()) o.*P = Detail::Codec<Stored>::Read(j);
    };
    field.print = [](const Owner& o, std::string_view v, std::string& out) {
      out.append(v).append(": ");
      Detail::Codec<Stored>::Print(out, o.*P);
      out += ", ";
    };
  } else {
    using Inner = typename Stored::value_type;
    field.read = [](Owner& o, const Json& j) {
      if (j.is_null()) return;
      if constexpr (Detail::IsOrderedMap<Inner>::value) {
        using V = typename Detail::IsOrderedMap<Inner>::Value;
        if (!j.is_object()) Detail::ThrowKind(j, "an object");
        Inner pairs;
        pairs.reserve(j.size());
        for (const auto& [key, value] : j.items()) pairs.emplace_back(key, Detail::ReadElement<V>(value));
        o.*P = std::move(pairs);
      } else if constexpr (Detail::IsVector<Inner>::value) {
        using E = typename Detail::IsVector<Inner>::Element;
        if (!j.is_array()) Detail::ThrowKind(j, "an array");
        Inner items;
        items.reserve(j.size());
        for (const auto& element : j) items.push_back(Detail::ReadElement<E>(element));
        o.*P = std::move(items);
      } else {
        o.*P = Detail::Codec<Inner>::Read(j);
      }
    };
    field.write = [](const Owner& o, std::string_view k, JsonWriter& w) {
      const Stored& stored = o.*P;
      if (!stored) return;
      w.Key(k);
      if constexpr (Detail::IsOrderedMap<Inner>::value) {
        using V = typename Detail::IsOrderedMap<Inner>::Value;
        w.BeginObject();
        for (const auto& [key, value] : *stored) {
          w.Key(key);
          Detail::Codec<V>::Write(w, value);
        }
        w.EndObject();
      } else if constexpr (Detail::IsVector<Inner>::value) {
        using E = typename Detail::IsVector<Inner>::Element;
        w.BeginArray();
        for (const auto& element : *stored) Detail::Codec<E>::Write(w, element);
        w.EndArray();
      } else {
        Detail::Codec<Inner>::Write(w, *stored);
      }
    };
    field.print = [](const Owner& o, std::string_view v, std::string& out) {
      const Stored& stored = o.*P;
      out.append(v).append(": ");
      if constexpr (Detail::IsOrderedMap<Inner>::value) {
        // Maps list their values, not their keys, and close without the separator.
        using V = typename Detail::IsOrderedMap<Inner>::Value;
        out += '[';
        bool first = true;
        if (stored)
          for (const auto& [key, value] : *stored) {
            if (!first) out += ',';
            first = false;
            Detail::Codec<V>::Print(out, value);
          }
        out += ']';
        return;
      } else if constexpr (Detail::IsVector<Inner>::value) {
        out.append("[").append(std::to_string(stored ? stored->size() : 0)).append(" items]");
      } else {
        if (stored) Detail::Codec<Inner>::Print(out, *stored);
      }
      out += ", ";
    };
  }
  return field;
}

// A 64-bit number stored as decimal text: written as the text in quotes; read from a quoted
// text as it stands (a malformed one fails only when the view is read) or from a bare
// integer; printed as the parsed number, so printing a malformed one raises FormatException.
template <auto P>
FieldInfo<OwnerOf<P>> Decimal(std::string_view key, std::string_view view) {
  using Owner = OwnerOf<P>;
  static_assert(std::is_same_v<StoredTypeOf<P>, std::optional<std::string>>,
                "decimal text is an optional string");
  FieldInfo<Owner> field{key, view, nullptr, nullptr, nullptr};
  field.write = [](const Owner& o, std::string_view k, JsonWriter& w) {
    if (!(o.*P)) return;
    w.Key(k);
    w.String(*(o.*P));
  };
  field.read = [](Owner& o, const Json& j) {
    if (j.is_null()) return;
    if (j.is_string())
      o.*P = j.get_ref<const std::string&>();
    else
      o.*P = std::to_string(Detail::ReadInteger(j));
  };
  field.print = [](const Owner& o, std::string_view v, std::string& out) {
    out.append(v).append(": ").append(std::to_string(ParseInt64View(o.*P))).append(", ");
  };
  return field;
}

}  // namespace Quillarc::Wire
