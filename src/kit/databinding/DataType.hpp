#pragma once
// The data-binding package: data sources with named, observable values, and the scene
// components that write those values into interface components by text paths.
//
// Namespace: the package's classes sit in Tessarine::DataBinding, beside the maker's other
// libraries (Tessarine::Audio, Tessarine::UIKit). The run-time type information that the
// original finds classes and members through is replaced by explicit registration: a data
// source class describes its values in a DataSourceType, a component class lists its
// bindable members in BindableMembers.
//
// DataType is what the binding knows of a C++ type that a value holds or that a member
// takes: its kind, its name, and how a boxed value of it turns into text. There is one
// descriptor per type, built at compile time by TypeOf<T>().
//
//   kind     C++ types
//   Bool     bool
//   Int      std::int32_t
//   Long     64-bit signed integers
//   Float    float           Double   double
//   Enum     any enumeration (a name table from AERORIG_ENUM gives its member names)
//   String   std::string (a value that starts as no string, as a reference does)
//   Array    DataArray<T>: a shared list of element data sources
//   Object   std::shared_ptr<T>: a reference; no value when null
//   Struct   anything else, held by value (in the box itself when small and trivially copyable)

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/core/EnumNames.hpp"

namespace Tessarine::DataBinding {

class BoxedValue;
class DataSourceType;

AERORIG_ENUM(ValueKind, std::uint8_t, (None, 0), (Bool, 1), (Int, 2), (Long, 3), (Float, 4), (Double, 5),
             (Enum, 6), (String, 7), (Array, 8), (Object, 9), (Struct, 10));

struct DataType {
  // Appends the value's text: its default text with an empty format, else as the
  // standard numeric format asks (ignored by kinds that have no formatted text).
  using AppendText = void (*)(std::string& out, const BoxedValue& value, std::string_view format);

  ValueKind kind = ValueKind::None;
  AppendText appendText = nullptr;
  std::string (*name)() = nullptr;  // for messages
  // Object: the descriptor of a reference to the base class and the pointer adjustment to
  // it, when BindableBase names one.
  const DataType* (*base)() = nullptr;
  const void* (*toBase)(const void*) = nullptr;
  // Array: the element class.
  const DataSourceType& (*elementType)() = nullptr;
  bool inlineStorage = false;  // Struct: kept inside the box
};

// Equal types: the built-in kinds compare by kind (long and long long are both Long),
// enumerations, arrays, objects and structs by descriptor.
bool SameType(const DataType& a, const DataType& b) noexcept;

// Names the base class of a class held by std::shared_ptr, so that a reference to the
// derived class may be written into a member that takes the base:
//   template <> struct Tessarine::DataBinding::BindableBase<RareSprite> { using type = Sprite; };
template <typename T>
struct BindableBase {
  using type = void;
};

template <typename T>
const DataType& TypeOf();

}  // namespace Tessarine::DataBinding
