#pragma once
// A handle to a fixed-length array in a behaviour's networked state: single elements are
// read and written through it. Elements out of range throw std::out_of_range; a write on a
// device without the state authority is refused like any other, and any use after the
// despawn fails like the behaviour's accessors. Keep it no longer than the behaviour lives.

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/engine/math/Vector3.hpp"

namespace Platform::Realtime {

class NetworkBehaviour;

namespace Detail {
template <typename T>
struct ElementCodec;
template <>
struct ElementCodec<std::uint8_t> {
  static constexpr int kWords = 1;
  static std::uint8_t Read(const std::uint32_t* w) { return static_cast<std::uint8_t>(w[0]); }
  static void Write(std::uint32_t* w, std::uint8_t v) { w[0] = v; }
};
template <>
struct ElementCodec<int> {
  static constexpr int kWords = 1;
  static int Read(const std::uint32_t* w) { return static_cast<int>(w[0]); }
  static void Write(std::uint32_t* w, int v) { w[0] = static_cast<std::uint32_t>(v); }
};
template <>
struct ElementCodec<float> {
  static constexpr int kWords = 1;
  static float Read(const std::uint32_t* w) {
    float f;
    std::memcpy(&f, w, sizeof f);
    return f;
  }
  static void Write(std::uint32_t* w, float v) { std::memcpy(w, &v, sizeof v); }
};
template <>
struct ElementCodec<Vector3> {
  static constexpr int kWords = 3;
  static Vector3 Read(const std::uint32_t* w) {
    Vector3 v;
    std::memcpy(&v.x, w, 4);
    std::memcpy(&v.y, w + 1, 4);
    std::memcpy(&v.z, w + 2, 4);
    return v;
  }
  static void Write(std::uint32_t* w, const Vector3& v) {
    std::memcpy(w, &v.x, 4);
    std::memcpy(w + 1, &v.y, 4);
    std::memcpy(w + 2, &v.z, 4);
  }
};
}  // namespace Detail

template <typename T>
class NetworkArray {
 public:
  int Length() const noexcept { return m_length; }
  T Get(int index) const;
  void Set(int index, const T& value);
  T operator[](int index) const { return Get(index); }

 private:
  friend class NetworkBehaviour;
  NetworkArray(NetworkBehaviour& owner, std::uint16_t offset, std::uint16_t length, std::uint16_t property) noexcept
      : m_owner(&owner), m_offset(offset), m_length(length), m_property(property) {}
  void Check(int index) const {
    if (index < 0 || index >= m_length) throw std::out_of_range("networked array index out of range");
  }

  NetworkBehaviour* m_owner;
  std::uint16_t m_offset, m_length, m_property;
};

}  // namespace Platform::Realtime
