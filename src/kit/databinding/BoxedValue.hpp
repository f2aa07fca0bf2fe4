#pragma once
// BoxedValue: a data value as a dynamically typed value, what the original passes around
// as a boxed object. A small variant: the plain kinds (bool, integers, float, double,
// enumerations) and small trivially copyable structs live inside it, references (strings,
// arrays, objects) share their owner, so making and copying a box never allocates; only
// a struct too large for the box is copied to the heap.
//
// A string box either shares its string (a data value's text) or borrows one that lives
// elsewhere (a conversion's output buffer); a borrowed box is valid while that string is
// unchanged. Owned() makes a box that keeps its string by itself.

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "kit/databinding/DataArray.hpp"
#include "kit/databinding/DataType.hpp"
#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Tessarine::DataBinding {

class BoxedValue {
 public:
  BoxedValue() noexcept = default;  // none

  template <typename T>
  static BoxedValue Of(const T& value);
  // A box that borrows `text`, which must outlive it and stay unchanged.
  static BoxedValue Borrow(const std::string& text) noexcept;
  static BoxedValue Borrow(const std::string&& text) = delete;
  // A box that shares `text`; none when it is null.
  static BoxedValue Text(std::shared_ptr<const std::string> text) noexcept;

  const DataType* Type() const noexcept { return m_type; }
  ValueKind Kind() const noexcept { return m_type ? m_type->kind : ValueKind::None; }
  bool IsNone() const noexcept { return m_type == nullptr; }

  // The plain kinds; only meaningful for a box of that kind.
  bool AsBool() const noexcept { return m_scalar.b; }
  std::int32_t AsInt() const noexcept { return m_scalar.i; }
  std::int64_t AsLong() const noexcept { return m_scalar.l; }
  float AsFloat() const noexcept { return m_scalar.f; }
  double AsDouble() const noexcept { return m_scalar.d; }
  std::int64_t AsEnumValue() const noexcept { return m_scalar.l; }
  // The text of a String box, empty for any other.
  const std::string& AsString() const noexcept;
  // The list of an Array box, null for any other.
  const DataSourceList* AsArray() const noexcept;
  // The object of an Object box, or a Struct kept on the heap.
  const void* Pointer() const noexcept { return m_pointer; }

  // Calls fn with the value as a T (T's empty or zero value for none) and returns true,
  // or returns false when the box holds another type.
  template <typename T, typename Fn>
  bool Unbox(Fn&& fn) const;

  // The same object seen as another (base) type: `pointer` is the adjusted object pointer.
  BoxedValue Retyped(const DataType& type, const void* pointer) const;

  BoxedValue Owned() const;

  // Nothing for none; else the value's text, with a standard numeric format for numbers
  // and enumerations.
  void AppendText(std::string& out, std::string_view format = {}) const;
  std::string ToString() const;

 private:
  template <typename T>
  friend const DataType& TypeOf();

  // A Struct box's value; the small ones were copied into the box's own bytes.
  template <typename T>
  const T& StructValue() const noexcept;

  const DataType* m_type = nullptr;
  union Scalar {
    bool b;
    std::int32_t i;
    std::int64_t l;
    float f;
    double d;
    alignas(8) unsigned char raw[16];
  } m_scalar{};
  const void* m_pointer = nullptr;
  std::shared_ptr<const void> m_owner;
};

// --- details ---------------------------------------------------------------------------------

namespace Detail {

template <typename T>
struct IsDataArray : std::false_type {};
template <typename T>
struct IsDataArray<DataArray<T>> : std::true_type {};
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename T>
constexpr ValueKind KindOf() {
  if constexpr (std::is_same_v<T, bool>)
    return ValueKind::Bool;
  else if constexpr (std::is_same_v<T, std::int32_t>)
    return ValueKind::Int;
  else if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == 8)
    return ValueKind::Long;
  else if constexpr (std::is_same_v<T, float>)
    return ValueKind::Float;
  else if constexpr (std::is_same_v<T, double>)
    return ValueKind::Double;
  else if constexpr (std::is_enum_v<T>)
    return ValueKind::Enum;
  else if constexpr (std::is_same_v<T, std::string>)
    return ValueKind::String;
  else if constexpr (IsDataArray<T>::value)
    return ValueKind::Array;
  else if constexpr (IsSharedPtr<T>::value)
    return ValueKind::Object;
  else
    return ValueKind::Struct;
}

template <typename T>
constexpr bool kInlineStruct = KindOf<T>() == ValueKind::Struct && std::is_trivially_copyable_v<T> &&
                               sizeof(T) <= 16 && alignof(T) <= 8;

const std::string& EmptyString() noexcept;
void AppendArrayText(std::string& out, const BoxedValue& value);

}  // namespace Detail

template <typename T>
const DataType& TypeOf() {
  using V = std::remove_cvref_t<T>;
  constexpr ValueKind kind = Detail::KindOf<V>();
  static const DataType type = [] {
    DataType t;
    t.kind = kind;
    t.name = [] { return Quillarc::Framework::DemangledTypeName(typeid(V)); };
    t.inlineStorage = Detail::kInlineStruct<V>;
    using Quillarc::Framework::AppendValue;
    if constexpr (kind == ValueKind::Bool) {
      t.appendText = [](std::string& out, const BoxedValue& v, std::string_view) { out += v.AsBool() ? "True" : "False"; };
    } else if constexpr (kind == ValueKind::Int) {
      t.appendText = [](std::string& out, const BoxedValue& v, std::string_view f) {
        Quillarc::Framework::AppendSigned(out, v.AsInt(), 4, f);
      };
    } else if constexpr (kind == ValueKind::Long) {
      t.appendText = [](std::string& out, const BoxedValue& v, std::string_view f) {
        Quillarc::Framework::AppendSigned(out, v.AsLong(), 8, f);
      };
    } else if constexpr (kind == ValueKind::Float) {
      t.appendText = [](std::string& out, const BoxedValue& v, std::string_view f) {
        Quillarc::Framework::AppendFloating(out, v.AsFloat(), true, f);
      };
    } else if constexpr (kind == ValueKind::Double) {
      t.appendText = [](std::string& out, const BoxedValue& v, std::string_view f) {
        Quillarc::Framework::AppendFloating(out, v.AsDouble(), false, f);
      };
    } else if constexpr (kind == ValueKind::Enum) {
      t.appendText = [](std::string& out, const BoxedValue& v, std::string_view f) {
        AppendValue(out, static_cast<V>(v.AsEnumValue()), f);
      };
    } else if constexpr (kind == ValueKind::String) {
      t.appendText = [](std::string& out, const BoxedValue& v, std::string_view) { out += v.AsString(); };
    } else if constexpr (kind == ValueKind::Array) {
      t.appendText = [](std::string& out, const BoxedValue& v, std::string_view) { Detail::AppendArrayText(out, v); };
      t.elementType = []() -> const DataSourceType& { return V::element_type::StaticType(); };
    } else if constexpr (kind == ValueKind::Object) {
      using X = typename V::element_type;
      t.appendText = [](std::string& out, const BoxedValue& v, std::string_view f) {
        AppendValue(out, *static_cast<const X*>(v.Pointer()), f);
      };
      using B = typename BindableBase<std::remove_cv_t<X>>::type;
      if constexpr (!std::is_void_v<B>) {
        static_assert(std::is_base_of_v<B, X>, "BindableBase must name a base class");
        t.base = [] { return &TypeOf<std::shared_ptr<B>>(); };
        t.toBase = [](const void* p) -> const void* { return static_cast<const B*>(static_cast<const X*>(p)); };
      }
    } else {
      t.appendText = [](std::string& out, const BoxedValue& v, std::string_view f) {
        AppendValue(out, v.StructValue<V>(), f);
      };
    }
    return t;
  }();
  return type;
}

template <typename T>
BoxedValue BoxedValue::Of(const T& value) {
  using V = std::remove_cvref_t<T>;
  constexpr ValueKind kind = Detail::KindOf<V>();
  BoxedValue box;
  if constexpr (kind == ValueKind::String) {
    return Text(std::make_shared<const std::string>(value));
  } else if constexpr (kind == ValueKind::Array) {
    if (value.IsNull()) return box;
    box.m_type = &TypeOf<V>();
    box.m_owner = value.List();
    box.m_pointer = box.m_owner.get();
  } else if constexpr (kind == ValueKind::Object) {
    if (!value) return box;
    box.m_type = &TypeOf<V>();
    box.m_pointer = value.get();
    box.m_owner = value;
  } else if constexpr (kind == ValueKind::Struct) {
    box.m_type = &TypeOf<V>();
    if constexpr (Detail::kInlineStruct<V>) {
      std::memcpy(box.m_scalar.raw, &value, sizeof(V));
    } else {
      auto copy = std::make_shared<const V>(value);
      box.m_pointer = copy.get();
      box.m_owner = std::move(copy);
    }
  } else {
    box.m_type = &TypeOf<V>();
    if constexpr (kind == ValueKind::Bool)
      box.m_scalar.b = value;
    else if constexpr (kind == ValueKind::Int)
      box.m_scalar.i = value;
    else if constexpr (kind == ValueKind::Long)
      box.m_scalar.l = static_cast<std::int64_t>(value);
    else if constexpr (kind == ValueKind::Float)
      box.m_scalar.f = value;
    else if constexpr (kind == ValueKind::Double)
      box.m_scalar.d = value;
    else
      box.m_scalar.l = static_cast<std::int64_t>(value);
  }
  return box;
}

template <typename T>
const T& BoxedValue::StructValue() const noexcept {
  if constexpr (Detail::kInlineStruct<T>) {
    return *std::launder(reinterpret_cast<const T*>(m_scalar.raw));
  } else {
    return *static_cast<const T*>(m_pointer);
  }
}

template <typename T, typename Fn>
bool BoxedValue::Unbox(Fn&& fn) const {
  using V = std::remove_cvref_t<T>;
  constexpr ValueKind kind = Detail::KindOf<V>();
  if (IsNone()) {
    if constexpr (kind == ValueKind::String) {
      fn(Detail::EmptyString());
      return true;
    } else if constexpr (std::is_default_constructible_v<V>) {
      fn(V{});
      return true;
    } else {
      return false;
    }
  }
  if (!SameType(*m_type, TypeOf<V>())) return false;
  if constexpr (kind == ValueKind::Bool) {
    fn(m_scalar.b);
  } else if constexpr (kind == ValueKind::Int) {
    fn(m_scalar.i);
  } else if constexpr (kind == ValueKind::Long || kind == ValueKind::Enum) {
    fn(static_cast<V>(m_scalar.l));
  } else if constexpr (kind == ValueKind::Float) {
    fn(m_scalar.f);
  } else if constexpr (kind == ValueKind::Double) {
    fn(m_scalar.d);
  } else if constexpr (kind == ValueKind::String) {
    fn(*static_cast<const std::string*>(m_pointer));
  } else if constexpr (kind == ValueKind::Array) {
    fn(V::FromList(std::shared_ptr<const DataSourceList>(m_owner, static_cast<const DataSourceList*>(m_pointer))));
  } else if constexpr (kind == ValueKind::Object) {
    using X = typename V::element_type;
    fn(V(std::const_pointer_cast<void>(m_owner), static_cast<X*>(const_cast<void*>(m_pointer))));
  } else {
    fn(StructValue<V>());
  }
  return true;
}

}  // namespace Tessarine::DataBinding
