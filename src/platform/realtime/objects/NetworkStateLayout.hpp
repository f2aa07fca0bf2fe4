#pragma once
// NetworkStateLayout: the networked state of one NetworkBehaviour class, declared once as
// properties laid out one after the other in a block of 32-bit words. The handles it gives
// back name a property (its word offset and its place in the layout) for the behaviour's
// typed accessors; the layout names every property for change detection and errors.
//
// Word encodings:
//   Int, Float        1 word: 32-bit signed integer, IEEE-754 single
//   Bool              1 word: written 1 or 0, reads true when not 0
//   Flag              1 word: written 1 or 0, reads true only when exactly 1
//   Vector3           3 words: x, y, z
//   String(n)         1 + n words: length in characters, then UTF-32 code points
//   HashedString(n)   2 + n words: length, a hash of the text (0 when empty), code points;
//                     a reader decodes the text again only when these words changed
//   arrays of n bytes, ints, floats or vectors: n, n, n, 3n words, element after element
//                     (one word per byte, 0 to 255)
//
//   struct ShipState {
//     Platform::Realtime::NetworkStateLayout layout{"NetworkedShip"};
//     FloatProperty RotVelocity = layout.AddFloat("RotVelocity");
//     Vector3Property NET_Rotation = layout.AddVector3("NET_Rotation");
//     ...
//   };

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform::Realtime {

AERORIG_ENUM(NetworkPropertyKind, std::uint8_t, (Int, 0), (Float, 1), (Bool, 2), (Flag, 3), (Vector3, 4),
             (String, 5), (HashedString, 6), (ByteArray, 7), (IntArray, 8), (FloatArray, 9), (Vector3Array, 10));

struct NetworkProperty {
  std::string name;
  NetworkPropertyKind kind = NetworkPropertyKind::Int;
  std::uint16_t offset = 0;    // first word in the behaviour's block
  std::uint16_t words = 0;
  std::uint16_t capacity = 0;  // characters of a string, elements of an array
  std::uint16_t index = 0;     // position in the layout
};

// Typed handles, small values to keep in the behaviour class's layout struct.
struct IntProperty {
  std::uint16_t offset, index;
};
struct FloatProperty {
  std::uint16_t offset, index;
};
struct BoolProperty {
  std::uint16_t offset, index;
};
struct FlagProperty {
  std::uint16_t offset, index;
};
struct Vector3Property {
  std::uint16_t offset, index;
};
struct StringProperty {
  std::uint16_t offset, capacity, index;
};
struct HashedStringProperty {
  std::uint16_t offset, capacity, index, cache;  // cache: the reader's slot for its last text
};
template <typename T>
struct ArrayProperty {
  std::uint16_t offset, length, index;
};

class NetworkStateLayout {
 public:
  // The class name goes into error messages ("NetworkedShip.RotVelocity: ...").
  explicit NetworkStateLayout(std::string className);

  // Names are unique within a layout and a block holds at most 65535 words; breaking either
  // is a mistake in the class's code, so it throws std::logic_error.
  IntProperty AddInt(std::string name);
  FloatProperty AddFloat(std::string name);
  BoolProperty AddBool(std::string name);
  FlagProperty AddFlag(std::string name);
  Vector3Property AddVector3(std::string name);
  StringProperty AddString(std::string name, std::uint16_t capacity);
  HashedStringProperty AddHashedString(std::string name, std::uint16_t capacity);
  ArrayProperty<std::uint8_t> AddByteArray(std::string name, std::uint16_t length);
  ArrayProperty<int> AddIntArray(std::string name, std::uint16_t length);
  ArrayProperty<float> AddFloatArray(std::string name, std::uint16_t length);
  ArrayProperty<Vector3> AddVector3Array(std::string name, std::uint16_t length);

  const std::string& ClassName() const noexcept { return m_className; }
  std::uint16_t WordCount() const noexcept { return m_words; }
  std::span<const NetworkProperty> Properties() const noexcept { return m_properties; }
  const NetworkProperty& Property(std::uint16_t index) const { return m_properties.at(index); }
  const NetworkProperty* Find(std::string_view name) const;
  std::uint16_t HashedStringCount() const noexcept { return m_hashedStrings; }
  // For each word of the block, the index of the property it belongs to.
  std::span<const std::uint16_t> WordOwners() const noexcept { return m_owners; }

 private:
  const NetworkProperty& Add(std::string name, NetworkPropertyKind kind, std::size_t words, std::uint16_t capacity);

  std::string m_className;
  std::vector<NetworkProperty> m_properties;
  std::vector<std::uint16_t> m_owners;
  std::uint16_t m_words = 0;
  std::uint16_t m_hashedStrings = 0;
};

}  // namespace Platform::Realtime
