/*
 * Packs values into a byte vector and unpacks them from a byte span, neither of which the writer
 * or reader owns. Wider values are built on U32, which fixes the byte order, and floats travel as
 * their bit patterns. On the reading side Take checks the remaining bytes before the position
 * moves, and its failure sticks, so composite reads need no checks of their own.
 */
#include "platform/realtime/runner/Wire.hpp"

#include <bit>
#include <cstring>

namespace Platform::Realtime {

void WireWriter::U32(std::uint32_t v) {
  // The lowest byte goes first: 0x11223344 is stored as 44 33 22 11.
  const std::byte bytes[4] = {static_cast<std::byte>(v), static_cast<std::byte>(v >> 8),
                              static_cast<std::byte>(v >> 16), static_cast<std::byte>(v >> 24)};
  m_out->insert(m_out->end(), bytes, bytes + 4);
}

void WireWriter::F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }

void WireWriter::F64(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  // The low half goes first, and F64 of the reader relies on that order.
  U32(static_cast<std::uint32_t>(bits));
  U32(static_cast<std::uint32_t>(bits >> 32));
}

void WireWriter::Str(std::string_view text) {
  U32(static_cast<std::uint32_t>(text.size()));
  const auto* data = reinterpret_cast<const std::byte*>(text.data());
  m_out->insert(m_out->end(), data, data + text.size());
}

void WireWriter::Raw(std::span<const std::byte> bytes) { m_out->insert(m_out->end(), bytes.begin(), bytes.end()); }

void WireWriter::Words(std::span<const std::uint32_t> words) {
  if constexpr (std::endian::native == std::endian::little) {
    // The wire is little-endian: the words go out as they lie in memory.
    const std::size_t at = m_out->size();
    // `at` is an offset rather than a pointer because resizing may move the buffer.
    m_out->resize(at + words.size_bytes());
    // An empty span may hold a null pointer, which memcpy does not accept even for zero bytes.
    if (!words.empty()) std::memcpy(m_out->data() + at, words.data(), words.size_bytes());
  } else {
    for (std::uint32_t w : words) U32(w);
  }
}

void WireWriter::Vec3(const Vector3& v) {
  F32(v.x);
  F32(v.y);
  F32(v.z);
}

void WireWriter::Quat(const Quaternion& q) {
  F32(q.x);
  F32(q.y);
  F32(q.z);
  F32(q.w);
}

void WireWriter::PatchU32(std::size_t offset, std::uint32_t v) {
  // A patch that would not fit entirely within the written bytes is ignored.
  if (offset + 4 > m_out->size()) return;
  for (int i = 0; i < 4; ++i) (*m_out)[offset + i] = static_cast<std::byte>(v >> (8 * i));
}

std::uint8_t WireReader::U8() {
  if (!Take(1)) return 0;
  return static_cast<std::uint8_t>(m_bytes[m_position++]);
}

std::uint32_t WireReader::U32() {
  if (!Take(4)) return 0;
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(m_bytes[m_position + i]) << (8 * i);
  m_position += 4;
  return v;
}

float WireReader::F32() { return std::bit_cast<float>(U32()); }

double WireReader::F64() {
  std::uint64_t low = U32();
  // Kept as a separate statement so that the low half is surely read first; operands of one
  // expression could be evaluated in either order.
  std::uint64_t high = U32();
  return std::bit_cast<double>(low | (high << 32));
}

std::string_view WireReader::Str() {
  std::uint32_t length = U32();
  // On failure the text is empty and the position stays just behind the length.
  if (!Take(length)) return {};
  std::string_view text(reinterpret_cast<const char*>(m_bytes.data() + m_position), length);
  m_position += length;
  return text;
}

std::span<const std::byte> WireReader::Raw(std::size_t count) {
  if (!Take(count)) return {};
  auto bytes = m_bytes.subspan(m_position, count);
  m_position += count;
  return bytes;
}

bool WireReader::Words(std::span<std::uint32_t> out) {
  // The whole array is checked up front, so a short message leaves `out` untouched instead of half
  // filled.
  if (!Take(out.size_bytes())) return false;
  if constexpr (std::endian::native == std::endian::little) {
    if (!out.empty()) std::memcpy(out.data(), m_bytes.data() + m_position, out.size_bytes());
    m_position += out.size_bytes();
  } else {
    for (std::uint32_t& w : out) w = U32();
  }
  return true;
}

Vector3 WireReader::Vec3() {
  Vector3 v;
  v.x = F32();
  v.y = F32();
  v.z = F32();
  return v;
}

Quaternion WireReader::Quat() {
  Quaternion q;
  q.x = F32();
  q.y = F32();
  q.z = F32();
  q.w = F32();
  return q;
}

}  // namespace Platform::Realtime
