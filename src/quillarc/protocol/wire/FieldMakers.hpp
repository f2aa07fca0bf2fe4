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
#include <unordered_map>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/protocol/wire/Int64Text.hpp"
#include "quillarc/protocol/wire/JsonCursor.hpp"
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

// How one value of a field or of a collection element is written, read and printed.
template <typename T, typename = void>
struct Codec;

template <>
struct Codec<std::string> {
  static void Write(JsonWriter& w, const std::string& v) { w.String(v); }
  static void Read(JsonCursor& c, std::string& out) { c.ReadString(out); }
  static void Print(std::string& out, const std::string& v) { out += v; }
};

template <>
struct Codec<std::int32_t> {
  static void Write(JsonWriter& w, std::int32_t v) { w.Int(v); }
  static void Read(JsonCursor& c, std::int32_t& out) {
    std::int64_t value = c.ReadInteger();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
      c.Fail("Number " + std::to_string(value) + " does not fit a 32-bit integer");
    out = static_cast<std::int32_t>(value);
  }
  static void Print(std::string& out, std::int32_t v) { out += std::to_string(v); }
};

template <>
struct Codec<bool> {
  static void Write(JsonWriter& w, bool v) { w.Bool(v); }
  static void Read(JsonCursor& c, bool& out) { out = c.ReadBool(); }
  static void Print(std::string& out, bool v) { out += v ? "True" : "False"; }
};

template <>
struct Codec<float> {
  static void Write(JsonWriter& w, float v) { w.Float(v); }
  static void Read(JsonCursor& c, float& out) {
    double value = c.ReadDouble();
    if (!std::isfinite(static_cast<float>(value))) c.Fail("Number does not fit a 32-bit float");
    out = static_cast<float>(value);
  }
  static void Print(std::string& out, float v) { Framework::AppendFloating(out, v, true, {}); }
};

template <>
struct Codec<double> {
  static void Write(JsonWriter& w, double v) { w.Double(v); }
  static void Read(JsonCursor& c, double& out) { out = c.ReadDouble(); }
  static void Print(std::string& out, double v) { Framework::AppendFloating(out, v, false, {}); }
};

// Written as the member's name (its number in quotes when it has none); read from a name,
// case-sensitive, or from a number with or without quotes; a name no member has reads as 0.
template <typename E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using Underlying = std::underlying_type_t<E>;
  static void Write(JsonWriter& w, E v) { w.String(Platform::EnumName(v)); }
  static void Read(JsonCursor& c, E& out) {
    if (c.Peek() == JsonCursor::Kind::Number) {
      std::int64_t number = c.ReadInteger();
      if (!Fits(number)) c.Fail("Number " + std::to_string(number) + " is out of the enumeration's range");
      out = static_cast<E>(number);
      return;
    }
    if (c.Peek() != JsonCursor::Kind::String) c.FailKind("a member name or number");
    std::string text;
    c.ReadString(text);
    if (auto named = Platform::EnumParse<E>(text)) {
      out = *named;
      return;
    }
    std::int64_t number = 0;
    out = ParseDecimal(text, number) ? static_cast<E>(number) : E{};
  }
  static void Print(std::string& out, E v) { out += Platform::EnumName(v); }

 private:
  static bool Fits(std::int64_t number) {
    return number >= std::numeric_limits<Underlying>::min() &&
           number <= std::numeric_limits<Underlying>::max();
  }
  static bool ParseDecimal(const std::string& text, std::int64_t& number) {
    try {
      if (text.empty()) return false;
      number = ParseInt64View(std::string_view(text));
      return Fits(number);
    } catch (const Framework::Exception&) {
      return false;
    }
  }
};

template <typename T>
struct Codec<T, std::enable_if_t<std::is_base_of_v<IWireMessage, T>>> {
  static void Write(JsonWriter& w, const T& v) { v.WriteJson(w); }
  static void Read(JsonCursor& c, T& out) {
    if (c.Peek() != JsonCursor::Kind::Object) c.FailKind("an object");
    ReadMessage(out, c);
  }
  static void Print(std::string& out, const T& v) { out += v.ToString(); }
};

// Elements of collections are never null on the wire.
template <typename T>
void ReadElement(JsonCursor& c, T& out) {
  if (c.Peek() == JsonCursor::Kind::Null) c.FailKind("a value");
  Codec<T>::Read(c, out);
}

// Where each key of a long map stands.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
using KeyIndex = std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>>;

// The rest of a long map, from `key` on: an index finds a key given twice without comparing it
// with every pair before it, as a hostile answer of a million keys would otherwise take hours.
template <typename V>
[[gnu::noinline, gnu::cold]] void ReadLongPairs(JsonCursor& c, OrderedMap<V>& pairs, bool& first, std::string_view key) {
  KeyIndex index;
  for (std::size_t i = 0; i < pairs.size(); ++i) index.emplace(pairs[i].first, i);
  do {
    std::pair<std::string, V>* slot = nullptr;
    if (auto found = index.find(key); found != index.end()) {
      slot = &pairs[found->second];
    } else {
      slot = &pairs.emplace_back(std::string(key), V{});
      index.emplace(slot->first, pairs.size() - 1);
    }
    ReadElement(c, slot->second);
  } while (c.NextMember(first, key));
}

// Reads a JSON object into the pairs; a key given twice keeps its first place and last value.
template <typename V>
void ReadPairs(JsonCursor& c, OrderedMap<V>& pairs) {
  constexpr std::size_t kCompared = 32;  // up to this many pairs, comparing them all is quicker
  c.BeginObject();
  bool first = true;
  std::string_view key;
  while (c.NextMember(first, key)) {
    if (pairs.size() > kCompared) return ReadLongPairs(c, pairs, first, key);
    std::pair<std::string, V>* slot = nullptr;
    for (auto& pair : pairs)
      if (pair.first == key) slot = &pair;
    if (!slot) {
      if (pairs.empty()) pairs.reserve(4);
      slot = &pairs.emplace_back(std::string(key), V{});
    }
    ReadElement(c, slot->second);
  }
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
      w.QuotedKey(k);
      Detail::Codec<Stored>::Write(w, o.*P);
    };
    field.read = [](Owner& o, JsonCursor& c) {
      if (!c.TryNull()) Detail::Codec<Stored>::Read(c, o.*P);
    };
    field.print = [](const Owner& o, std::string_view v, std::string& out) {
      out.append(v).append(": ");
      Detail::Codec<Stored>::Print(out, o.*P);
      out += ", ";
    };
  } else {
    using Inner = typename Stored::value_type;
    field.read = [](Owner& o, JsonCursor& c) {
      if (c.TryNull()) return;
      // A key given twice replaces what the first gave.
      Inner value{};
      if constexpr (Detail::IsOrderedMap<Inner>::value) {
        if (c.Peek() != JsonCursor::Kind::Object) c.FailKind("an object");
        Detail::ReadPairs(c, value);
      } else if constexpr (Detail::IsVector<Inner>::value) {
        c.BeginArray();
        bool first = true;
        while (c.NextElement(first)) {
          // Most lists on the wire are short: one allocation covers them, and an empty one
          // needs none.
          if (value.empty()) value.reserve(4);
          if constexpr (std::is_same_v<typename Detail::IsVector<Inner>::Element, std::string>) {
            // Built straight from the text when it needs no unescaping.
            std::string_view plain;
            if (c.ReadPlainString(plain)) {
              value.emplace_back(plain);
              continue;
            }
          }
          Detail::ReadElement(c, value.emplace_back());
        }
      } else {
        Detail::Codec<Inner>::Read(c, value);
      }
      o.*P = std::move(value);
    };
    field.write = [](const Owner& o, std::string_view k, JsonWriter& w) {
      const Stored& stored = o.*P;
      if (!stored) return;
      w.QuotedKey(k);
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
    w.QuotedKey(k);
    w.String(*(o.*P));
  };
  field.read = [](Owner& o, JsonCursor& c) {
    if (c.TryNull()) return;
    if (c.Peek() == JsonCursor::Kind::String) {
      std::string text;
      c.ReadString(text);
      o.*P = std::move(text);
    } else if (c.Peek() == JsonCursor::Kind::Number) {
      o.*P = std::to_string(c.ReadInteger());
    } else {
      c.FailKind("a decimal text or an integer");
    }
  };
  field.print = [](const Owner& o, std::string_view v, std::string& out) {
    out.append(v).append(": ").append(std::to_string(ParseInt64View(o.*P))).append(", ");
  };
  return field;
}

}  // namespace Quillarc::Wire
