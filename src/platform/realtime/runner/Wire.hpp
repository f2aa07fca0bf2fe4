#pragma once
// The byte encoding of everything that crosses the network: little-endian integers, IEEE
// floats, texts as a 32-bit length and UTF-8. A reader never reads past its bytes: a short or
// malformed message turns it failed and every later read gives zero, so a message is parsed
// whole and then checked once with Ok().

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform::Realtime {

using Bytes = std::vector<std::byte>;

class WireWriter {
 public:
  explicit WireWriter(Bytes& out) noexcept : m_out(&out) {}

  void U8(std::uint8_t v) { m_out->push_back(static_cast<std::byte>(v)); }
  // Run headers of every state delta: inline.
  void U16(std::uint16_t v) {
    m_out->push_back(static_cast<std::byte>(v));
    m_out->push_back(static_cast<std::byte>(v >> 8));
  }
  void U32(std::uint32_t v);
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void F32(float v);
  void F64(double v);
  void Bool(bool v) { U32(v ? 1u : 0u); }
  void Str(std::string_view text);
  void Raw(std::span<const std::byte> bytes);
  void Words(std::span<const std::uint32_t> words);
  void Vec3(const Vector3& v);
  void Quat(const Quaternion& q);

  // Appends `count` bytes for the caller to fill (with the Put helpers below), for a writer
  // that knows a stretch's size before its contents.
  std::byte* Grow(std::size_t count) {
    const std::size_t at = m_out->size();
    m_out->resize(at + count);
    return m_out->data() + at;
  }
  // Little-endian stores into grown bytes; each returns the position after what it stored.
  static std::byte* PutU16(std::byte* p, std::uint16_t v) noexcept {
    p[0] = static_cast<std::byte>(v);
    p[1] = static_cast<std::byte>(v >> 8);
    return p + 2;
  }
  static std::byte* PutWords(std::byte* p, std::span<const std::uint32_t> words) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
      if (!words.empty()) std::memcpy(p, words.data(), words.size_bytes());
      return p + words.size_bytes();
    } else {
      for (const std::uint32_t w : words) {
        for (int i = 0; i < 4; ++i) *p++ = static_cast<std::byte>(w >> (8 * i));
      }
      return p;
    }
  }

  // Overwrites a 32-bit value written earlier at `offset` (lengths known only afterwards).
  void PatchU32(std::size_t offset, std::uint32_t v);

  std::size_t Size() const noexcept { return m_out->size(); }
  Bytes& Buffer() noexcept { return *m_out; }

 private:
  Bytes* m_out;
};

class WireReader {
 public:
  WireReader() = default;
  explicit WireReader(std::span<const std::byte> bytes) noexcept : m_bytes(bytes) {}

  std::uint8_t U8();
  // Run headers of every state delta: inline.
  std::uint16_t U16() {
    if (!Take(2)) return 0;
    const auto v = static_cast<std::uint16_t>(static_cast<unsigned>(m_bytes[m_position]) |
                                              (static_cast<unsigned>(m_bytes[m_position + 1]) << 8));
    m_position += 2;
    return v;
  }
  std::uint32_t U32();
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  float F32();
  double F64();
  bool Bool() { return U32() != 0; }
  // A view into the reader's bytes, valid as long as they are.
  std::string_view Str();
  std::span<const std::byte> Raw(std::size_t count);
  bool Words(std::span<std::uint32_t> out);
  Vector3 Vec3();
  Quaternion Quat();

  // The bytes not read yet (none once failed), for a parser that checks a stretch before
  // taking it with Raw.
  std::span<const std::byte> Ahead() const noexcept {
    return m_failed ? std::span<const std::byte>{} : m_bytes.subspan(m_position);
  }

  bool Ok() const noexcept { return !m_failed; }
  bool AtEnd() const noexcept { return m_position == m_bytes.size(); }
  std::size_t Remaining() const noexcept { return m_bytes.size() - m_position; }
  std::size_t Position() const noexcept { return m_position; }
  void Fail() noexcept { m_failed = true; }

 private:
  bool Take(std::size_t count) noexcept {
    if (m_failed || count > m_bytes.size() - m_position) [[unlikely]] {
      m_failed = true;
      return false;
    }
    return true;
  }

  std::span<const std::byte> m_bytes;
  std::size_t m_position = 0;
  bool m_failed = false;
};

}  // namespace Platform::Realtime
