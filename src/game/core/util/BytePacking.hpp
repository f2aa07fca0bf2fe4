#pragma once
// BytePacking: arrays of small integers, non-negative decimals and 3D vectors squeezed into
// the fewest whole bytes. It is the wire format of the networked racer's look-ahead data,
// so both ends must agree bit for bit:
//
//   - every value becomes an unsigned field of one width w, fields laid back to back with no
//     header or padding: field k is stream bits k*w .. k*w + w - 1, least significant first;
//   - stream bit i is bit (i mod 8) of byte (i div 8); the byte count is (w * fields + 7) / 8
//     and the unused high bits of the last byte are zero;
//   - vectors give three fields each, x, y, z;
//   - w = ceil(log2(M + 1)) for the largest field M, worked out as the shipped game does it.
//
// The bytes come from other devices, so nothing is trusted: a length that does not match
// the layout, a field above the largest value, or a value to pack that falls outside the
// declared range is refused (logged, and the call reports failure) instead of wrapping
// into a different value.
//
// Two kinds of calls. The array-returning ones hand out an array from a cache kept per
// element type and length (one allocation per distinct length, then none): the result
// stays valid until the next call asking for the same type and length, so copy it out at
// once. The span ones write into the caller's buffer and never allocate. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class BytePacking {
 public:
  // How values of one call map to fields.
  struct Layout {
    int scale = 1;             // s: values are multiplied by it before rounding
    std::int32_t offset = 0;   // d: added to vector components
    std::int32_t largest = 0;  // M: the largest field value
    int width = 0;             // w: bits per field

    std::size_t ByteCount(std::size_t fieldCount) const {
      return (static_cast<std::size_t>(width) * fieldCount + 7) / 8;
    }
  };

  // None for arguments no wire format can carry (a negative maximum, a precision outside
  // 0..9, a largest value beyond 32-bit fields).
  static std::optional<Layout> IntsLayout(int maxValue);
  static std::optional<Layout> FloatsLayout(float maxValue, int decimalPrecision);
  static std::optional<Layout> Vector3sLayout(float maxAbsoluteValue, int decimalPrecision);
  // ceil(log2(largest + 1)) computed as a single-precision quotient of natural logarithms,
  // as the other devices compute it; -1 when largest is negative.
  static int FieldWidth(std::int64_t largest);

  // --- cached arrays (null when refused) -------------------------------------------------------
  static const std::vector<std::uint8_t>* PackInts(std::span<const int> integers, int maxValue);
  static const std::vector<int>* UnpackInts(std::span<const std::uint8_t> bytes, int maxValue,
                                            int integersCount);
  static const std::vector<std::uint8_t>* PackFloats(std::span<const float> floats, float maxValue,
                                                     int decimalPrecision);
  static const std::vector<float>* UnpackFloats(std::span<const std::uint8_t> bytes, float maxValue,
                                                int decimalPrecision, int floatsCount);
  static const std::vector<std::uint8_t>* PackVector3s(std::span<const Platform::Vector3> vector3s,
                                                       float maxAbsoluteValue, int decimalPrecision);
  static const std::vector<Platform::Vector3>* UnpackVector3s(std::span<const std::uint8_t> bytes,
                                                              float maxAbsoluteValue, int decimalPrecision,
                                                              int vector3sCount);

  // --- caller buffers (no allocation) ----------------------------------------------------------
  // Pack: bytes must be exactly the layout's byte count for the values given.
  // Unpack: the count is the output's size and bytes must be exactly its byte count.
  // False when refused; the output is then all zero.
  static bool PackInts(std::span<const int> integers, int maxValue, std::span<std::uint8_t> bytes);
  static bool UnpackInts(std::span<const std::uint8_t> bytes, int maxValue, std::span<int> integers);
  static bool PackFloats(std::span<const float> floats, float maxValue, int decimalPrecision,
                         std::span<std::uint8_t> bytes);
  static bool UnpackFloats(std::span<const std::uint8_t> bytes, float maxValue, int decimalPrecision,
                           std::span<float> floats);
  static bool PackVector3s(std::span<const Platform::Vector3> vector3s, float maxAbsoluteValue,
                           int decimalPrecision, std::span<std::uint8_t> bytes);
  static bool UnpackVector3s(std::span<const std::uint8_t> bytes, float maxAbsoluteValue,
                             int decimalPrecision, std::span<Platform::Vector3> vector3s);

 private:
  // A handful of lengths at most, so a short list beats hashing; entries never move.
  template <typename T>
  using LengthMap = std::vector<std::pair<int, std::unique_ptr<std::vector<T>>>>;

  // The cached array of that length, zero-filled when made; null for a negative length.
  template <typename T>
  static std::vector<T>* GetArray(int length, LengthMap<T>& map);

  // Made on first use, never cleared.
  static LengthMap<std::uint8_t>& m_lengthToByteArrays();
  static LengthMap<int>& m_lengthToIntegerArrays();
  static LengthMap<float>& m_lengthToFloatArrays();
  static LengthMap<Platform::Vector3>& m_lengthToVector3Arrays();
};

}  // namespace SKV
