#include "game/core/util/BytePacking.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/engine/core/Console.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV {

using Platform::Vector3;

namespace {

constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// 10^p for the precisions a 32-bit scale can hold; exact in single precision, so equal to
// the float power the other devices truncate.
constexpr int kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

void Refuse(const char* call, const std::string& why) {
  Platform::Console::LogError(std::string("[BytePacking] ") + call + " refused: " + why);
}

// Rounding half to even is the processor's own conversion in its default mode, which the
// game never changes: one instruction, where a library rounding call would cost more than
// the rest of the field. |value| < 2^31.
inline std::int32_t RoundToInt32(float value) {
#if defined(__SSE2__)
  return _mm_cvtss_si32(_mm_set_ss(value));
#else
  // Adding and taking away 1.5 x 2^52 leaves a double of this size rounded the same way.
  constexpr double kRounder = 6755399441055744.0;
  return static_cast<std::int32_t>((static_cast<double>(value) + kRounder) - kRounder);
#endif
}

inline bool FitsInt32(float value) { return value >= -2147483648.0f && value < 2147483648.0f; }  // NaN fails

// round(scale x value) with the product taken in single precision, rounded half to even;
// false when the product is no 32-bit number (or not a number at all).
inline bool Quantise(float scale, float value, std::int64_t& out) {
  float product = scale * value;
  if (!FitsInt32(product)) return false;
  out = RoundToInt32(product);
  return true;
}

std::optional<BytePacking::Layout> LayoutFor(std::int64_t largest, int scale, std::int32_t offset) {
  if (largest < 0 || largest > kInt32Max) return std::nullopt;
  int width = BytePacking::FieldWidth(largest);
  // The logarithm rounds short for huge maxima (2^21 and up), where the largest value would
  // no longer fit its own field; no caller uses those, so refuse rather than wrap.
  if (width < 0 || width > 32 || (static_cast<std::uint64_t>(largest) >> width) != 0) return std::nullopt;
  return BytePacking::Layout{scale, offset, static_cast<std::int32_t>(largest), width};
}

std::optional<int> ScaleFor(int decimalPrecision) {
  if (decimalPrecision < 0 || decimalPrecision >= static_cast<int>(std::size(kScales))) return std::nullopt;
  return kScales[decimalPrecision];
}

inline void Store64(std::uint8_t* at, std::uint64_t value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(at, &value, 8);
  } else {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
}

inline std::uint64_t Load64(const std::uint8_t* at) {
  std::uint64_t value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, at, 8);
  } else {
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
  }
  return value;
}

// Values are quantised and converted a chunk at a time through arrays on the stack, so the
// float work runs in tight loops apart from the bit work. A multiple of three (vectors) and
// of four (the quantiser's lanes).
constexpr std::size_t kChunk = 96;

// --- bits ------------------------------------------------------------------------------------
//
// Writing: fields go least significant bit first into a 64-bit word that is stored whole
// each time it fills (those eight bytes always belong to the output); the tail is written
// byte by byte at the end. Two fields of up to 31 bits are joined first and go in as one,
// which halves the steps. The state is a plain local struct handed to inline functions, so
// it stays in registers.
struct BitSink {
  std::uint8_t* at;
  std::uint64_t word = 0;
  int used = 0;  // bits of word in use, below 64
};

inline void Put(BitSink& sink, std::uint64_t bits, int width) {
  sink.word |= bits << sink.used;
  sink.used += width;
  if (sink.used >= 64) {
    Store64(sink.at, sink.word);
    sink.at += 8;
    sink.used -= 64;
    // The bits that did not fit; width - used is 1..width, and width is below 64.
    sink.word = sink.used == 0 ? 0 : bits >> (width - sink.used);
  }
}

// field(i) gives field i, already within the width.
template <typename Width, typename Field>
inline void PutFields(BitSink& sink, std::size_t count, Width widthArg, Field&& field) {
  const int width = widthArg;
  std::size_t i = 0;
  if (width <= 31) {
    for (; i + 1 < count; i += 2)
      Put(sink, static_cast<std::uint64_t>(field(i)) | (static_cast<std::uint64_t>(field(i + 1)) << width),
          2 * width);
  }
  for (; i < count; ++i) Put(sink, field(i), width);
}

inline void Finish(BitSink& sink) {
  for (; sink.used > 0; sink.used -= 8, sink.word >>= 8) *sink.at++ = static_cast<std::uint8_t>(sink.word);
}

// Runs body with the width as a compile-time constant for the look-ahead's two widths (9
// for yaws, 17 for points), so their shifts and masks become immediates; any other width
// runs the same code with the width at run time.
template <typename Body>
inline void WithWidth(int width, Body&& body) {
  switch (width) {
    case 9:
      body(std::integral_constant<int, 9>{});
      return;
    case 17:
      body(std::integral_constant<int, 17>{});
      return;
    default:
      body(width);
      return;
  }
}

// Reading: field k starts at stream bit k*w, and one eight-byte load from its first byte
// covers it (seven bits of offset plus 32 of field), or two fields of up to 28 bits.
// Small inputs (the look-ahead ones) are read from a copy on the stack with eight zero
// bytes after it; big ones in place, their last fields gathered byte by byte, so the input
// is never overrun.
constexpr std::size_t kStageBytes = 128;

struct BitSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t fastEnd;  // first bytes from which eight can be read
  std::size_t position = 0;
};

inline std::uint64_t Peek(const BitSource& source, int bitsWanted) {
  std::size_t byte = source.position >> 3;
  int shift = static_cast<int>(source.position & 7);
  if (byte < source.fastEnd) [[likely]]
    return Load64(source.data + byte) >> shift;
  std::uint64_t bits = 0;
  std::size_t last = (source.position + static_cast<std::size_t>(bitsWanted) + 7) >> 3;
  for (std::size_t i = byte; i < last && i < source.size; ++i)
    bits |= static_cast<std::uint64_t>(source.data[i]) << (8 * (i - byte));
  return bits >> shift;
}

// take(i, field) receives field i.
template <typename Width, typename Take>
inline void GetFields(BitSource& source, std::size_t count, Width widthArg, Take&& take) {
  const int width = widthArg;
  const std::uint64_t mask = (1ull << width) - 1ull;  // width is at most 32
  std::size_t i = 0;
  if (width <= 28) {
    for (; i + 1 < count; i += 2) {
      std::uint64_t bits = Peek(source, 2 * width);
      source.position += static_cast<std::size_t>(2 * width);
      take(i, static_cast<std::uint32_t>(bits & mask));
      take(i + 1, static_cast<std::uint32_t>((bits >> width) & mask));
    }
  }
  for (; i < count; ++i) {
    std::uint64_t bits = Peek(source, width);
    source.position += static_cast<std::size_t>(width);
    take(i, static_cast<std::uint32_t>(bits & mask));
  }
}

// --- quantising ------------------------------------------------------------------------------

// The look-ahead's shapes (ten points in 17-bit fields, ten 9-bit yaws) are packed by
// unrolled code: with width and count known, every shift and word boundary folds away.
template <int Width, std::size_t Count>
struct Shape {
  static bool Is(int width, std::size_t count) { return width == Width && count == Count; }
};
using PointsShape = Shape<17, 30>;
using YawsShape = Shape<9, 10>;

template <int Width, std::size_t I>
inline void PutAt(std::uint64_t* words, std::uint64_t bits) {
  constexpr std::size_t bit = I * Width, word = bit / 64, shift = bit % 64;
  words[word] |= bits << shift;
  if constexpr (shift + Width > 64) words[word + 1] |= bits >> (64 - shift);
}

// Writes the whole output: the same bytes as a BitSink over it.
template <int Width, std::size_t Count, typename Field>
inline void PutFixed(Shape<Width, Count>, std::uint8_t* out, Field&& field) {
  constexpr std::size_t kBytes = (Width * Count + 7) / 8, kWords = (kBytes + 7) / 8;
  std::uint64_t words[kWords] = {};
  [&]<std::size_t... I>(std::index_sequence<I...>) { (PutAt<Width, I>(words, field(I)), ...); }
  (std::make_index_sequence<Count>{});
  for (std::size_t w = 0; w + 1 < kWords; ++w) Store64(out + 8 * w, words[w]);
  std::uint64_t last = words[kWords - 1];
  for (std::size_t b = 8 * (kWords - 1); b < kBytes; ++b, last >>= 8)
    out[b] = static_cast<std::uint8_t>(last);
}

template <int Width, std::size_t Count, std::size_t I>
inline std::uint32_t GetAt(const std::uint8_t* in) {
  constexpr std::size_t kBytes = (Width * Count + 7) / 8, byte = I * Width / 8, shift = I * Width % 8;
  std::uint64_t bits = 0;
  if constexpr (byte + 8 <= kBytes) {
    bits = Load64(in + byte);
  } else {
    for (std::size_t b = byte; b < kBytes; ++b) bits |= static_cast<std::uint64_t>(in[b]) << (8 * (b - byte));
  }
  return static_cast<std::uint32_t>((bits >> shift) & ((1ull << Width) - 1ull));
}

// Reads exactly the fields' bytes: the loads near the end are cut to the input.
template <int Width, std::size_t Count, typename Take>
inline void GetFixed(Shape<Width, Count>, const std::uint8_t* in, Take&& take) {
  [&]<std::size_t... I>(std::index_sequence<I...>) { (take(I, GetAt<Width, Count, I>(in)), ...); }
  (std::make_index_sequence<Count>{});
}

// fields[i] = round(scale x values[i]) + offset for count values; false when one falls
// outside 0..largest (the fields are then meaningless). Branch-free, four lanes at a time
// where the processor has them; both forms give the same fields.
inline bool QuantiseChunk(const float* values, std::size_t count, float scale, std::int32_t offset,
                          std::int32_t largest, std::uint32_t* fields) {
  // Valid when the product is a 32-bit number and its rounding q has -offset <= q <=
  // largest - offset; both bounds are ints, so nothing overflows before the test.
  const std::int32_t low = -offset, high = largest - offset;
  std::size_t i = 0;
  bool ok = true;
#if defined(__SSE2__)
  const __m128 scales = _mm_set1_ps(scale);
  const __m128 minimum = _mm_set1_ps(-2147483648.0f), limit = _mm_set1_ps(2147483648.0f);
  const __m128i lows = _mm_set1_epi32(low), highs = _mm_set1_epi32(high);
  const __m128i offsets = _mm_set1_epi32(offset);
  __m128i bad = _mm_setzero_si128();
  for (; i + 4 <= count; i += 4) {
    __m128 product = _mm_mul_ps(_mm_loadu_ps(values + i), scales);
    __m128 fits = _mm_and_ps(_mm_cmpge_ps(product, minimum), _mm_cmplt_ps(product, limit));  // NaN fails
    __m128i q = _mm_cvtps_epi32(_mm_and_ps(product, fits));
    __m128i outside = _mm_or_si128(_mm_cmpgt_epi32(q, highs), _mm_cmpgt_epi32(lows, q));
    bad = _mm_or_si128(bad,
                       _mm_or_si128(outside, _mm_andnot_si128(_mm_castps_si128(fits), _mm_set1_epi32(-1))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(fields + i), _mm_add_epi32(q, offsets));
  }
  ok = _mm_movemask_epi8(bad) == 0;
#endif
  for (; i < count; ++i) {
    float product = scale * values[i];
    bool fits = FitsInt32(product);
    std::int32_t q = RoundToInt32(fits ? product : 0.0f);
    ok &= fits & (q >= low) & (q <= high);
    fields[i] = static_cast<std::uint32_t>(q) + static_cast<std::uint32_t>(offset);
  }
  return ok;
}

// The first value QuantiseChunk refuses, for the log.
inline float FirstRefused(const float* values, std::size_t count, float scale, std::int32_t offset,
                          std::int32_t largest) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t field = 0;
    float one[4] = {values[i], 0, 0, 0};
    if (!QuantiseChunk(one, 1, scale, offset, largest, &field)) return values[i];
  }
  return 0.0f;
}

bool CheckBytes(const char* call, std::size_t have, std::size_t need) {
  if (have == need) return true;
  Refuse(call, std::to_string(have) + " bytes where the layout has " + std::to_string(need));
  return false;
}

// The format leaves the unused high bits of the last byte zero; bytes that set them did not
// come from a packer, so they are refused like a field out of range. `bits` is the fields'
// total width, and the length already matches it.
bool CheckPadding(const char* call, std::span<const std::uint8_t> bytes, std::size_t bits) {
  const std::size_t unused = bytes.size() * 8 - bits;
  if (unused == 0 || (bytes.back() >> (8 - unused)) == 0) return true;
  Refuse(call, "the unused high bits of the last byte are set");
  return false;
}

template <typename T>
bool Fail(std::span<T> out) {
  std::fill(out.begin(), out.end(), T{});
  return false;
}

}  // namespace

// --- layouts ---------------------------------------------------------------------------------

int BytePacking::FieldWidth(std::int64_t largest) {
  if (largest < 0) return -1;
  // Below 2^20 the logarithm form and the exact bit count agree (a test walks every value),
  // and the bit count costs no logarithms on the per-frame road.
  if (largest < (1 << 20)) return std::bit_width(static_cast<std::uint64_t>(largest));
  return Platform::Mathf::CeilToInt(Platform::Mathf::Log(static_cast<float>(largest + 1), 2.0f));
}

namespace {

// The last layout each kind worked out, per thread: a ship's frame asks for the same two
// layouts over and over, and working one out costs as much as packing a few fields.
template <typename Max>
struct LayoutMemo {
  Max maxValue;
  int decimalPrecision;
  bool valid = false;
  BytePacking::Layout layout;

  bool Matches(Max max, int precision) const {
    return valid && decimalPrecision == precision &&
           std::memcmp(&maxValue, &max, sizeof max) == 0;  // bit for bit, so NaN is no problem
  }
  std::optional<BytePacking::Layout> Keep(Max max, int precision, std::optional<BytePacking::Layout> worked) {
    if (worked) *this = LayoutMemo{max, precision, true, *worked};
    return worked;
  }
};

thread_local LayoutMemo<int> t_intsLayout;
thread_local LayoutMemo<float> t_floatsLayout;
thread_local LayoutMemo<float> t_vector3sLayout;

}  // namespace

std::optional<BytePacking::Layout> BytePacking::IntsLayout(int maxValue) {
  if (t_intsLayout.Matches(maxValue, 0)) return t_intsLayout.layout;
  return t_intsLayout.Keep(maxValue, 0, LayoutFor(maxValue, 1, 0));
}

std::optional<BytePacking::Layout> BytePacking::FloatsLayout(float maxValue, int decimalPrecision) {
  if (t_floatsLayout.Matches(maxValue, decimalPrecision)) return t_floatsLayout.layout;
  auto scale = ScaleFor(decimalPrecision);
  std::int64_t largest = 0;
  if (!scale || !Quantise(static_cast<float>(*scale), maxValue, largest)) return std::nullopt;
  return t_floatsLayout.Keep(maxValue, decimalPrecision, LayoutFor(largest, *scale, 0));
}

std::optional<BytePacking::Layout> BytePacking::Vector3sLayout(float maxAbsoluteValue, int decimalPrecision) {
  if (t_vector3sLayout.Matches(maxAbsoluteValue, decimalPrecision)) return t_vector3sLayout.layout;
  auto scale = ScaleFor(decimalPrecision);
  std::int64_t offset = 0;
  if (!scale || !Quantise(static_cast<float>(*scale), maxAbsoluteValue, offset)) return std::nullopt;
  if (offset < 0 || offset > kInt32Max / 2) return std::nullopt;
  return t_vector3sLayout.Keep(maxAbsoluteValue, decimalPrecision,
                               LayoutFor(2 * offset, *scale, static_cast<std::int32_t>(offset)));
}

// --- caller buffers ------------------------------------------------------------------------------

bool BytePacking::PackInts(std::span<const int> integers, int maxValue, std::span<std::uint8_t> bytes) {
  auto layout = IntsLayout(maxValue);
  if (!layout) {
    Refuse("PackInts", "maximum " + std::to_string(maxValue));
    return Fail(bytes);
  }
  if (!CheckBytes("PackInts", bytes.size(), layout->ByteCount(integers.size()))) return Fail(bytes);
  const auto largest = static_cast<std::uint32_t>(layout->largest);
  // As unsigned, a negative value is above every largest value too.
  std::uint32_t highest = 0;
  for (int value : integers) highest = std::max(highest, static_cast<std::uint32_t>(value));
  if (highest > largest) {
    auto bad = std::find_if(integers.begin(), integers.end(),
                            [&](int v) { return static_cast<std::uint32_t>(v) > largest; });
    Refuse("PackInts", std::to_string(*bad) + " is outside 0.." + std::to_string(maxValue));
    return Fail(bytes);
  }
  auto field = [&](std::size_t i) { return static_cast<std::uint32_t>(integers[i]); };
  if (YawsShape::Is(layout->width, integers.size())) {
    PutFixed(YawsShape{}, bytes.data(), field);
    return true;
  }
  BitSink sink{bytes.data()};
  WithWidth(layout->width, [&](auto width) { PutFields(sink, integers.size(), width, field); });
  Finish(sink);
  return true;
}

namespace {

// A source over bytes; small inputs are first copied into stage (kStageBytes long).
BitSource MakeSource(std::span<const std::uint8_t> bytes, std::uint8_t* stage) {
  BitSource source{bytes.data(), bytes.size(), bytes.size() >= 8 ? bytes.size() - 7 : 0};
  if (bytes.size() + 8 <= kStageBytes) {
    if (!bytes.empty()) std::memcpy(stage, bytes.data(), bytes.size());
    Store64(stage + bytes.size(), 0);  // the last load reads up to seven bytes past the input
    source.data = stage;
    source.fastEnd = bytes.size() + 1;
  }
  return source;
}

template <typename Take>
void ReadAll(std::span<const std::uint8_t> bytes, std::size_t count, int width, Take&& take) {
  if (YawsShape::Is(width, count)) {
    GetFixed(YawsShape{}, bytes.data(), take);
    return;
  }
  std::uint8_t stage[kStageBytes];
  BitSource source = MakeSource(bytes, stage);
  WithWidth(width, [&](auto w) { GetFields(source, count, w, take); });
}

}  // namespace

bool BytePacking::UnpackInts(std::span<const std::uint8_t> bytes, int maxValue, std::span<int> integers) {
  auto layout = IntsLayout(maxValue);
  if (!layout) {
    Refuse("UnpackInts", "maximum " + std::to_string(maxValue));
    return Fail(integers);
  }
  if (!CheckBytes("UnpackInts", bytes.size(), layout->ByteCount(integers.size()))) return Fail(integers);
  if (!CheckPadding("UnpackInts", bytes, static_cast<std::size_t>(layout->width) * integers.size()))
    return Fail(integers);
  std::uint32_t highest = 0;
  ReadAll(bytes, integers.size(), layout->width, [&](std::size_t i, std::uint32_t field) {
    highest = std::max(highest, field);
    integers[i] = static_cast<int>(field);
  });
  if (highest > static_cast<std::uint32_t>(layout->largest)) {
    Refuse("UnpackInts", "field " + std::to_string(highest) + " above " + std::to_string(maxValue));
    return Fail(integers);
  }
  return true;
}

bool BytePacking::PackFloats(std::span<const float> floats, float maxValue, int decimalPrecision,
                             std::span<std::uint8_t> bytes) {
  auto layout = FloatsLayout(maxValue, decimalPrecision);
  if (!layout) {
    Refuse("PackFloats",
           "maximum " + std::to_string(maxValue) + " with precision " + std::to_string(decimalPrecision));
    return Fail(bytes);
  }
  if (!CheckBytes("PackFloats", bytes.size(), layout->ByteCount(floats.size()))) return Fail(bytes);
  const auto scale = static_cast<float>(layout->scale);
  BitSink sink{bytes.data()};
  std::uint32_t fields[kChunk];
  for (std::size_t start = 0; start < floats.size(); start += kChunk) {
    std::size_t count = std::min(kChunk, floats.size() - start);
    if (!QuantiseChunk(floats.data() + start, count, scale, 0, layout->largest, fields)) [[unlikely]] {
      float bad = FirstRefused(floats.data() + start, count, scale, 0, layout->largest);
      Refuse("PackFloats", std::to_string(bad) + " is outside 0.." + std::to_string(maxValue));
      return Fail(bytes);
    }
    PutFields(sink, count, layout->width, [&](std::size_t i) { return fields[i]; });
  }
  Finish(sink);
  return true;
}

bool BytePacking::UnpackFloats(std::span<const std::uint8_t> bytes, float maxValue, int decimalPrecision,
                               std::span<float> floats) {
  auto layout = FloatsLayout(maxValue, decimalPrecision);
  if (!layout) {
    Refuse("UnpackFloats",
           "maximum " + std::to_string(maxValue) + " with precision " + std::to_string(decimalPrecision));
    return Fail(floats);
  }
  if (!CheckBytes("UnpackFloats", bytes.size(), layout->ByteCount(floats.size()))) return Fail(floats);
  if (!CheckPadding("UnpackFloats", bytes, static_cast<std::size_t>(layout->width) * floats.size()))
    return Fail(floats);
  const auto scale = static_cast<float>(layout->scale);
  std::uint32_t highest = 0;
  ReadAll(bytes, floats.size(), layout->width, [&](std::size_t i, std::uint32_t field) {
    highest = std::max(highest, field);
    floats[i] = static_cast<float>(field) / scale;
  });
  if (highest > static_cast<std::uint32_t>(layout->largest)) {
    Refuse("UnpackFloats", "field " + std::to_string(highest) + " above " + std::to_string(layout->largest));
    return Fail(floats);
  }
  return true;
}

bool BytePacking::PackVector3s(std::span<const Vector3> vector3s, float maxAbsoluteValue,
                               int decimalPrecision, std::span<std::uint8_t> bytes) {
  auto layout = Vector3sLayout(maxAbsoluteValue, decimalPrecision);
  if (!layout) {
    Refuse("PackVector3s", "maximum " + std::to_string(maxAbsoluteValue) + " with precision " +
                               std::to_string(decimalPrecision));
    return Fail(bytes);
  }
  const std::size_t total = vector3s.size() * 3;
  if (!CheckBytes("PackVector3s", bytes.size(), layout->ByteCount(total))) return Fail(bytes);
  const auto scale = static_cast<float>(layout->scale);
  BitSink sink{bytes.data()};
  float components[kChunk];
  std::uint32_t fields[kChunk];
  for (std::size_t start = 0; start < total; start += kChunk) {
    std::size_t count = std::min(kChunk, total - start);
    const Vector3* v = vector3s.data() + start / 3;
    for (std::size_t k = 0; k < count / 3; ++k) {
      components[3 * k] = v[k].x;
      components[3 * k + 1] = v[k].y;
      components[3 * k + 2] = v[k].z;
    }
    if (!QuantiseChunk(components, count, scale, layout->offset, layout->largest, fields)) [[unlikely]] {
      float bad = FirstRefused(components, count, scale, layout->offset, layout->largest);
      Refuse("PackVector3s", std::to_string(bad) + " is outside +-" + std::to_string(maxAbsoluteValue));
      return Fail(bytes);
    }
    auto field = [&](std::size_t i) { return fields[i]; };
    if (count == total && PointsShape::Is(layout->width, count))
      PutFixed(PointsShape{}, bytes.data(), field);  // the whole output in one go; the sink stays empty
    else
      WithWidth(layout->width, [&](auto width) { PutFields(sink, count, width, field); });
  }
  Finish(sink);
  return true;
}

bool BytePacking::UnpackVector3s(std::span<const std::uint8_t> bytes, float maxAbsoluteValue,
                                 int decimalPrecision, std::span<Vector3> vector3s) {
  auto layout = Vector3sLayout(maxAbsoluteValue, decimalPrecision);
  if (!layout) {
    Refuse("UnpackVector3s", "maximum " + std::to_string(maxAbsoluteValue) + " with precision " +
                                 std::to_string(decimalPrecision));
    return Fail(vector3s);
  }
  const std::size_t total = vector3s.size() * 3;
  if (!CheckBytes("UnpackVector3s", bytes.size(), layout->ByteCount(total))) return Fail(vector3s);
  if (!CheckPadding("UnpackVector3s", bytes, static_cast<std::size_t>(layout->width) * total))
    return Fail(vector3s);
  const auto scale = static_cast<float>(layout->scale);
  const auto offset = static_cast<std::uint32_t>(layout->offset);
  // A chunk of fields into an array first, then one tight loop converts them all.
  const bool fixed = PointsShape::Is(layout->width, total);  // the whole input in one go
  std::uint8_t stage[kStageBytes];
  BitSource source = fixed ? BitSource{} : MakeSource(bytes, stage);
  std::uint32_t highest = 0;
  std::uint32_t fields[kChunk];
  float components[kChunk];
  for (std::size_t start = 0; start < total; start += kChunk) {
    std::size_t count = std::min(kChunk, total - start);
    auto take = [&](std::size_t i, std::uint32_t field) {
      highest = std::max(highest, field);
      fields[i] = field;
    };
    if (fixed)
      GetFixed(PointsShape{}, bytes.data(), take);
    else
      WithWidth(layout->width, [&](auto width) { GetFields(source, count, width, take); });
    // Modular on purpose: exact for every field up to the largest value, and defined for
    // the bad ones, which are thrown away below.
    std::size_t i = 0;
#if defined(__SSE2__)
    // Lane by lane the same conversion and division as the scalar loop, so results match bit for bit.
    const __m128 scales = _mm_set1_ps(scale);
    const __m128i offsets = _mm_set1_epi32(static_cast<int>(offset));
    for (; i + 4 <= count; i += 4) {
      __m128i q = _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(fields + i)), offsets);
      _mm_storeu_ps(components + i, _mm_div_ps(_mm_cvtepi32_ps(q), scales));
    }
#endif
    for (; i < count; ++i)
      components[i] = static_cast<float>(static_cast<std::int32_t>(fields[i] - offset)) / scale;
    Vector3* out = vector3s.data() + start / 3;
    for (std::size_t k = 0; k < count / 3; ++k)
      out[k] = Vector3(components[3 * k], components[3 * k + 1], components[3 * k + 2]);
  }
  if (highest > static_cast<std::uint32_t>(layout->largest)) {
    Refuse("UnpackVector3s",
           "a field of " + std::to_string(highest) + " above " + std::to_string(layout->largest));
    return Fail(vector3s);
  }
  return true;
}

// --- cached arrays -------------------------------------------------------------------------------

BytePacking::LengthMap<std::uint8_t>& BytePacking::m_lengthToByteArrays() {
  static LengthMap<std::uint8_t> map;
  return map;
}
BytePacking::LengthMap<int>& BytePacking::m_lengthToIntegerArrays() {
  static LengthMap<int> map;
  return map;
}
BytePacking::LengthMap<float>& BytePacking::m_lengthToFloatArrays() {
  static LengthMap<float> map;
  return map;
}
BytePacking::LengthMap<Vector3>& BytePacking::m_lengthToVector3Arrays() {
  static LengthMap<Vector3> map;
  return map;
}

template <typename T>
std::vector<T>* BytePacking::GetArray(int length, LengthMap<T>& map) {
  if (length < 0) return nullptr;
  for (auto& [cachedLength, array] : map)
    if (cachedLength == length) return array.get();
  map.emplace_back(length, std::make_unique<std::vector<T>>(static_cast<std::size_t>(length)));
  return map.back().second.get();
}

namespace {

// Cached arrays are keyed by an int length.
bool CountFits(const BytePacking::Layout& layout, std::size_t fields) {
  return layout.ByteCount(fields) <= static_cast<std::size_t>(std::numeric_limits<int>::max());
}

}  // namespace

const std::vector<std::uint8_t>* BytePacking::PackInts(std::span<const int> integers, int maxValue) {
  auto layout = IntsLayout(maxValue);
  if (!layout || !CountFits(*layout, integers.size())) {
    Refuse("PackInts", "maximum " + std::to_string(maxValue));
    return nullptr;
  }
  auto* bytes = GetArray(static_cast<int>(layout->ByteCount(integers.size())), m_lengthToByteArrays());
  if (!bytes || !PackInts(integers, maxValue, *bytes)) return nullptr;
  return bytes;
}

const std::vector<int>* BytePacking::UnpackInts(std::span<const std::uint8_t> bytes, int maxValue,
                                                int integersCount) {
  auto* integers = GetArray(integersCount, m_lengthToIntegerArrays());
  if (!integers) {
    Refuse("UnpackInts", "count " + std::to_string(integersCount));
    return nullptr;
  }
  return UnpackInts(bytes, maxValue, *integers) ? integers : nullptr;
}

const std::vector<std::uint8_t>* BytePacking::PackFloats(std::span<const float> floats, float maxValue,
                                                         int decimalPrecision) {
  auto layout = FloatsLayout(maxValue, decimalPrecision);
  if (!layout || !CountFits(*layout, floats.size())) {
    Refuse("PackFloats",
           "maximum " + std::to_string(maxValue) + " with precision " + std::to_string(decimalPrecision));
    return nullptr;
  }
  auto* bytes = GetArray(static_cast<int>(layout->ByteCount(floats.size())), m_lengthToByteArrays());
  if (!bytes || !PackFloats(floats, maxValue, decimalPrecision, *bytes)) return nullptr;
  return bytes;
}

const std::vector<float>* BytePacking::UnpackFloats(std::span<const std::uint8_t> bytes, float maxValue,
                                                    int decimalPrecision, int floatsCount) {
  auto* floats = GetArray(floatsCount, m_lengthToFloatArrays());
  if (!floats) {
    Refuse("UnpackFloats", "count " + std::to_string(floatsCount));
    return nullptr;
  }
  return UnpackFloats(bytes, maxValue, decimalPrecision, *floats) ? floats : nullptr;
}

const std::vector<std::uint8_t>* BytePacking::PackVector3s(std::span<const Vector3> vector3s,
                                                           float maxAbsoluteValue, int decimalPrecision) {
  auto layout = Vector3sLayout(maxAbsoluteValue, decimalPrecision);
  if (!layout || !CountFits(*layout, vector3s.size() * 3)) {
    Refuse("PackVector3s", "maximum " + std::to_string(maxAbsoluteValue) + " with precision " +
                               std::to_string(decimalPrecision));
    return nullptr;
  }
  auto* bytes = GetArray(static_cast<int>(layout->ByteCount(vector3s.size() * 3)), m_lengthToByteArrays());
  if (!bytes || !PackVector3s(vector3s, maxAbsoluteValue, decimalPrecision, *bytes)) return nullptr;
  return bytes;
}

const std::vector<Vector3>* BytePacking::UnpackVector3s(std::span<const std::uint8_t> bytes,
                                                        float maxAbsoluteValue, int decimalPrecision,
                                                        int vector3sCount) {
  auto* vectors = GetArray(vector3sCount, m_lengthToVector3Arrays());
  if (!vectors) {
    Refuse("UnpackVector3s", "count " + std::to_string(vector3sCount));
    return nullptr;
  }
  return UnpackVector3s(bytes, maxAbsoluteValue, decimalPrecision, *vectors) ? vectors : nullptr;
}

}  // namespace SKV
