#pragma once
// The list that every recording presentation stand-in keeps of the calls made to it, with
// their arguments, for tests to read. A call holds its name (a literal), up to twelve
// numbers (vectors spread into their components, flags as 0 or 1) and up to three object
// arguments; recording one allocates nothing once the list has grown, so a ship's frame
// stays allocation-free while these stand in for the real effects.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

struct PresentationCall {
  static constexpr std::size_t kMaxNumbers = 12;
  static constexpr std::size_t kMaxObjects = 3;

  const char* name = "";
  std::array<float, kMaxNumbers> numbers{};
  std::array<const void*, kMaxObjects> objects{};
  std::uint8_t numberCount = 0;
  std::uint8_t objectCount = 0;

  // 0 or null past the end.
  float Number(std::size_t index) const noexcept { return index < numberCount ? numbers[index] : 0.0f; }
  const void* Object(std::size_t index) const noexcept {
    return index < objectCount ? objects[index] : nullptr;
  }
  // Three numbers from `index` on.
  Platform::Vector3 VectorAt(std::size_t index) const noexcept {
    return {Number(index), Number(index + 1), Number(index + 2)};
  }
};

class PresentationCallLog {
 public:
  // A log that reaches this many calls starts again from empty (and counts what it dropped),
  // so a long race never grows it without bound.
  static constexpr std::size_t kCapacity = 8192;

  void Record(const char* name, std::initializer_list<float> numbers = {},
              std::initializer_list<const void*> objects = {});

  std::span<const PresentationCall> Calls() const noexcept { return m_calls; }
  std::size_t Count(std::string_view name) const noexcept;
  // The latest call of that name, or null.
  const PresentationCall* Last(std::string_view name) const noexcept;
  std::size_t Dropped() const noexcept { return m_dropped; }
  void Clear() noexcept { m_calls.clear(); }

 private:
  std::vector<PresentationCall> m_calls;
  std::size_t m_dropped = 0;
};

}  // namespace SKV
