/*
 * Pins the byte format that packs ints, floats and vectors into fixed-width bit fields, and the
 * refusals that guard it. A value is scaled, rounded half to even and, for vectors, shifted by an
 * offset; the fields are then joined lowest bit first. Expected bytes come from hand-worked
 * examples and from ReferencePack, a slow second implementation that shares no code with the
 * packer. Vector-returning calls give null on refusal and reuse their arrays, while the
 * caller-buffer forms return false and leave zeros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/core/util/BytePacking.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/RandomGenerator.hpp"

using EngineTests::ConsoleCapture;
using Platform::Vector3;
using SKV::BytePacking;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The layout written the slow way, one stream bit at a time, to hold the fast packer to.
Bytes ReferencePack(const std::vector<std::uint32_t>& fields, int width) {
  // Rounds the bit total up to whole bytes: two 3-bit fields are 6 bits, and (6 + 7) / 8 gives 1
  // byte. The bytes start at zero, so the padding bits after the last field stay zero. A width of
  // 0 gives an empty array.
  Bytes bytes((width * fields.size() + 7) / 8, 0);
  std::size_t position = 0;
  for (std::uint32_t field : fields) {
    // The lowest bit of a field goes first, into the lowest free bit of the stream, so a field may
    // straddle two or three bytes.
    for (int j = 0; j < width; ++j)
      if ((field >> j) & 1u)
        bytes[(position + j) / 8] |= static_cast<std::uint8_t>(1u << ((position + j) % 8));
    position += width;
  }
  return bytes;
}

// The ten look-ahead points of a ship somewhere on a track.
std::vector<Vector3> LookAheadPoints(Platform::RandomGenerator& random) {
  std::vector<Vector3> points;
  // Ten points of three components make 30 fields, the count the layout tests use. The range of
  // 400 either way matches the maximum passed to the packer.
  for (int i = 0; i < 10; ++i)
    points.emplace_back(random.Range(-400.0f, 400.0f), random.Range(-400.0f, 400.0f),
                        random.Range(-400.0f, 400.0f));
  return points;
}

}  // namespace

TEST(BytePacking, WorkedExamples) {
  const std::vector<int> ints = {5, 3};
  const Bytes* packed = BytePacking::PackInts(ints, 7);
  ASSERT_NE(packed, nullptr);
  // A maximum of 7 needs 3 bits. 5 takes bits 0 to 2 and 3 takes bits 3 to 5, so the byte is 5 + 3
  // * 8 = 29, or 0x1D.
  EXPECT_EQ(*packed, Bytes{0x1D});
  const std::vector<int>* unpacked = BytePacking::UnpackInts(*packed, 7, 2);
  ASSERT_NE(unpacked, nullptr);
  EXPECT_EQ(*unpacked, ints);

  const std::vector<Vector3> vector = {{1.5f, -2.25f, 0.0f}};
  packed = BytePacking::PackVector3s(vector, 4, 1);  // scale 10, offset 40, 7 bits: 55, 18, 40
  ASSERT_NE(packed, nullptr);
  // The 7-bit fields join as 55 + 18 * 128 + 40 * 16384 = 0xA0937, stored low byte first. 21 bits
  // take 3 bytes.
  EXPECT_EQ(*packed, (Bytes{0x37, 0x09, 0x0A}));
  const std::vector<Vector3>* back = BytePacking::UnpackVector3s(*packed, 4, 1, 1);
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ((*back)[0].x, 1.5f);
  EXPECT_FLOAT_EQ((*back)[0].y, -2.2f);  // -22.5 rounds to even, -22
  EXPECT_FLOAT_EQ((*back)[0].z, 0.0f);
}

TEST(BytePacking, FieldWidthsAndTheGameLayouts) {
  struct Case {
    std::int64_t largest;
    int width;
  };
  // The width is the number of bits needed to write the largest value: 255 fits in 8, 256 needs 9.
  // Zero needs no bits at all, and a negative maximum gives -1, so callers can tell it from a
  // valid zero width.
  for (auto [largest, width] :
       {Case{255, 8}, Case{256, 9}, Case{360, 9}, Case{80000, 17}, Case{0, 0}, Case{1, 1}, Case{-1, -1}}) {
    EXPECT_EQ(BytePacking::FieldWidth(largest), width) << largest;
  }
  // Two decimals scale 400 to 40000, which is also the offset that makes negative components
  // non-negative. Fields then run from 0 to 80000, which needs 17 bits, and 30 of them are 510
  // bits, or 64 bytes.
  auto points = BytePacking::Vector3sLayout(400, 2);
  ASSERT_TRUE(points);
  EXPECT_EQ(points->width, 17);
  EXPECT_EQ(points->offset, 40000);
  EXPECT_EQ(points->ByteCount(30), 64u);
  auto yaws = BytePacking::IntsLayout(360);
  ASSERT_TRUE(yaws);
  EXPECT_EQ(yaws->width, 9);
  // Ten 9-bit yaws are 90 bits, which round up to 12 bytes.
  EXPECT_EQ(yaws->ByteCount(10), 12u);
}

TEST(BytePacking, BitCountAgreesWithTheLogarithmFormEverywhereItIsUsed) {
  // The other devices size fields as ceil(log(M + 1) / log(2)) in single precision; the
  // bit count stands in for it below 2^20 and must never differ there.
  for (std::int64_t m = 0; m < (1 << 20); ++m) {
    // The cast of m + 1 loses nothing, since a float holds whole numbers of this size exactly. At
    // m = 255 both forms give 8, and at m = 256 both give 9; the powers of two are where a
    // rounding slip in the logarithm would show.
    int formula = Platform::Mathf::CeilToInt(Platform::Mathf::Log(static_cast<float>(m + 1), 2.0f));
    ASSERT_EQ(BytePacking::FieldWidth(m), formula) << m;
  }
}

TEST(BytePacking, LookAheadBytesMatchTheBitByBitLayout) {
  // A fixed seed keeps the fifty runs the same each time, so a failure can be repeated.
  Platform::RandomGenerator random(5);
  for (int run = 0; run < 50; ++run) {
    auto points = LookAheadPoints(random);
    std::vector<std::uint32_t> fields;
    for (const Vector3& p : points)
      for (float c : {p.x, p.y, p.z})
        fields.push_back(static_cast<std::uint32_t>(40000 + Platform::Mathf::RoundToInt(c * 100.0f)));
    const Bytes* packed = BytePacking::PackVector3s(points, 400, 2);
    ASSERT_NE(packed, nullptr);
    ASSERT_EQ(*packed, ReferencePack(fields, 17));
    EXPECT_EQ((*packed)[63] & 0xC0, 0);  // 510 bits: the last two are zero

    std::vector<int> yaws;
    // The yaws have to stay within 0 to 360, or PackInts would return null and the run would stop
    // at the check below.
    for (int i = 0; i < 10; ++i) yaws.push_back(random.Range(0, 361));
    std::vector<std::uint32_t> yawFields(yaws.begin(), yaws.end());
    const Bytes* packedYaws = BytePacking::PackInts(yaws, 360);
    ASSERT_NE(packedYaws, nullptr);
    ASSERT_EQ(*packedYaws, ReferencePack(yawFields, 9));
    // 11 full bytes hold 88 bits, so the last byte uses its two low bits and the mask covers the
    // six above them.
    EXPECT_EQ((*packedYaws)[11] & 0xFC, 0);  // 90 bits

    const auto* unpacked = BytePacking::UnpackVector3s(*packed, 400, 2, 10);
    ASSERT_NE(unpacked, nullptr);
    auto decoded = [&](std::size_t f) {
      // The field becomes an int before the offset is taken off, since an unsigned subtraction
      // would wrap for negative coordinates. Field 39995 gives -5 and so -0.05.
      return static_cast<float>(static_cast<int>(fields[f]) - 40000) / 100.0f;
    };
    for (int i = 0; i < 10; ++i) {
      // Rounding to a step of 0.01 moves a value by at most 0.005; the extra 1e-4 leaves room for
      // float error. The comparisons with decoded are exact, because all devices must arrive at
      // the same float.
      ASSERT_NEAR((*unpacked)[i].x, points[i].x, 0.005f + 1e-4f);
      ASSERT_EQ((*unpacked)[i].x, decoded(3 * i));
      ASSERT_EQ((*unpacked)[i].y, decoded(3 * i + 1));
      ASSERT_EQ((*unpacked)[i].z, decoded(3 * i + 2));
    }
    EXPECT_EQ(*BytePacking::UnpackInts(*packedYaws, 360, 10), yaws);
  }
}

TEST(BytePacking, ValuesOnTheGridComeBackExactly) {
  std::vector<Vector3> points;
  // Takes every third step of the 0.01 grid, from -400 to 399.98. Such values are already rounded,
  // so packing must lose nothing and the comparison below is exact. y is the mirror of x, so both
  // signs are covered at each step.
  for (int k = -40000; k <= 40000; k += 3) points.emplace_back(k / 100.0f, -k / 100.0f, 0.0f);
  const Bytes* packed = BytePacking::PackVector3s(points, 400, 2);
  ASSERT_NE(packed, nullptr);
  const auto* back = BytePacking::UnpackVector3s(*packed, 400, 2, static_cast<int>(points.size()));
  ASSERT_NE(back, nullptr);
  for (std::size_t i = 0; i < points.size(); ++i) {
    ASSERT_EQ((*back)[i].x, points[i].x);
    ASSERT_EQ((*back)[i].y, points[i].y);
  }
}

TEST(BytePacking, RoundingIsHalfToEven) {
  // All four values lie exactly halfway between two integers, where rounding half up would give 3,
  // 4, 1, 2 instead.
  const std::vector<float> floats = {2.5f, 3.5f, 0.5f, 1.5f};
  const Bytes* packed = BytePacking::PackFloats(floats, 7, 0);  // 3-bit fields 2, 4, 0, 2
  ASSERT_NE(packed, nullptr);
  EXPECT_EQ(*packed, ReferencePack({2, 4, 0, 2}, 3));
  EXPECT_EQ(*BytePacking::UnpackFloats(*packed, 7, 0, 4), (std::vector<float>{2, 4, 0, 2}));

  // Scaled by 10 these become 2.5 and 17.5, again exact ties, which round to 2 and 18. The
  // rounding therefore happens after scaling, not on the value itself.
  const std::vector<float> tenths = {0.25f, 1.75f};
  packed = BytePacking::PackFloats(tenths, 2, 1);
  ASSERT_NE(packed, nullptr);
  EXPECT_EQ(*BytePacking::UnpackFloats(*packed, 2, 1, 2), (std::vector<float>{0.2f, 1.8f}));
}

TEST(BytePacking, ZeroMaximumGivesZeroWidthFields) {
  const std::vector<int> zeros = {0, 0, 0};
  const Bytes* packed = BytePacking::PackInts(zeros, 0);
  ASSERT_NE(packed, nullptr);
  // An empty array is a valid result here and differs from null, which means refused. The bytes
  // carry nothing, so the count given to UnpackInts is what brings the three zeros back.
  EXPECT_TRUE(packed->empty());
  const auto* back = BytePacking::UnpackInts(*packed, 0, 3);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, zeros);
}

TEST(BytePacking, ArraysOfOneLengthAreOneReusedInstance) {
  const std::vector<int> first = {100, 200}, second = {7, 8};
  const Bytes* a = BytePacking::PackInts(first, 360);
  // The copy has to be taken before the next call. A returned pointer refers to a shared array, so
  // its contents last just until another call produces an array of the same length.
  Bytes copy = *a;
  const Bytes* b = BytePacking::PackInts(second, 360);
  EXPECT_EQ(a, b);
  EXPECT_NE(*a, copy);  // the second call overwrote the first result
  EXPECT_EQ(*BytePacking::UnpackInts(*b, 360, 2), second);

  const std::vector<int> other = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_NE(BytePacking::PackInts(other, 360), a);  // another length, another array
  // Unpacked arrays are reused in the same way: both calls hand back the same address.
  EXPECT_EQ(BytePacking::UnpackInts(*b, 360, 2), BytePacking::UnpackInts(*b, 360, 2));
}

TEST(BytePacking, CallerBuffersHoldTheSameBytes) {
  Platform::RandomGenerator random(9);
  auto points = LookAheadPoints(random);
  // The array forms take the number of values and bytes from the sizes of the arrays, so 64 must
  // be exactly what ten points need.
  std::uint8_t bytes[64];
  ASSERT_TRUE(BytePacking::PackVector3s(points, 400, 2, bytes));
  EXPECT_EQ(Bytes(bytes, bytes + 64), *BytePacking::PackVector3s(points, 400, 2));
  Vector3 out[10];
  ASSERT_TRUE(BytePacking::UnpackVector3s(bytes, 400, 2, out));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[i], (*BytePacking::UnpackVector3s(bytes, 400, 2, 10))[i]);

  // Includes both ends of the range, 0 and 360, along with ordinary angles.
  int yaws[10] = {0, 359, 360, 1, 90, 180, 270, 45, 12, 300};
  std::uint8_t yawBytes[12];
  ASSERT_TRUE(BytePacking::PackInts(yaws, 360, yawBytes));
  int yawsBack[10];
  ASSERT_TRUE(BytePacking::UnpackInts(yawBytes, 360, yawsBack));
  EXPECT_TRUE(std::equal(yaws, yaws + 10, yawsBack));
}

TEST(BytePacking, OutOfRangeValuesAreRefusedInsteadOfWrapping) {
  ConsoleCapture console;
  // -10 would travel as its low nine bits and arrive as 502.
  const std::vector<int> negative = {-10};
  EXPECT_EQ(BytePacking::PackInts(negative, 360), nullptr);
  const std::vector<int> tooBig = {361};
  EXPECT_EQ(BytePacking::PackInts(tooBig, 360), nullptr);
  const std::vector<int> inRange = {360, 0};
  EXPECT_NE(BytePacking::PackInts(inRange, 360), nullptr);

  struct Case {
    float component;
    bool packs;
  };
  // The limit applies after rounding. 400.004 becomes 40000 and fits, while 400.01 becomes 40001,
  // whose field of 80001 is above 80000 and is refused although 17 bits could hold it. NaN,
  // infinity and 1e20 have no int to round to and must be caught as well.
  for (auto [component, packs] : {Case{400.0f, true}, Case{-400.0f, true}, Case{400.004f, true},
                                  Case{400.01f, false}, Case{-400.01f, false}, Case{911.0f, false},
                                  Case{std::nanf(""), false}, Case{INFINITY, false}, Case{1e20f, false}}) {
    const std::vector<Vector3> point = {{0.0f, component, 0.0f}};
    EXPECT_EQ(BytePacking::PackVector3s(point, 400, 2) != nullptr, packs) << component;
  }
  // Floats are packed without an offset, so unlike vector components they may not be negative.
  const std::vector<float> negativeFloat = {-0.5f};
  EXPECT_EQ(BytePacking::PackFloats(negativeFloat, 10, 1), nullptr);

  // Filled with ones beforehand, so the zeros checked below must have been written by the refused
  // call. The bad component is the last of three, after two that would have packed.
  std::uint8_t buffer[3] = {0xFF, 0xFF, 0xFF};
  const Vector3 bad[] = {{0.0f, 0.0f, 5.0f}};
  EXPECT_FALSE(BytePacking::PackVector3s(bad, 4, 1, buffer));
  EXPECT_EQ(Bytes(buffer, buffer + 3), Bytes(3, 0));  // nothing half-written
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[BytePacking] PackInts refused"));
}

TEST(BytePacking, BytesFromAPeerAreCheckedBeforeUse) {
  ConsoleCapture console;
  // A yaw field of 500 fits nine bits but not the range 0..360.
  Bytes yaws = ReferencePack({10, 500, 20, 0, 0, 0, 0, 0, 0, 0}, 9);
  EXPECT_EQ(BytePacking::UnpackInts(yaws, 360, 10), nullptr);
  // Starts at 1 so that clearing is visible. The first yaw, 10, is valid on its own, yet it too
  // must read 0 after the refusal.
  int out[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_FALSE(BytePacking::UnpackInts(yaws, 360, out));
  for (int v : out) EXPECT_EQ(v, 0);

  // A point field above 80,000 would land beyond the track.
  std::vector<std::uint32_t> fields(30, 40000);
  // Sets all 17 bits of one field, the z of the sixth point. It fits the width, so a range check
  // has to find it.
  fields[17] = 131071;
  EXPECT_EQ(BytePacking::UnpackVector3s(ReferencePack(fields, 17), 400, 2, 10), nullptr);

  // Lengths must match the layout exactly, shorter or longer.
  Bytes good = ReferencePack(std::vector<std::uint32_t>(30, 40000), 17);
  EXPECT_NE(BytePacking::UnpackVector3s(good, 400, 2, 10), nullptr);
  Bytes shorter(good.begin(), good.end() - 1), longer = good;
  longer.push_back(0);
  EXPECT_EQ(BytePacking::UnpackVector3s(shorter, 400, 2, 10), nullptr);
  EXPECT_EQ(BytePacking::UnpackVector3s(longer, 400, 2, 10), nullptr);
  EXPECT_EQ(BytePacking::UnpackVector3s(Bytes{}, 400, 2, 10), nullptr);
  EXPECT_EQ(BytePacking::UnpackInts(Bytes(11), 360, 10), nullptr);
  std::uint8_t small[63];
  const std::vector<Vector3> points(10);
  EXPECT_FALSE(BytePacking::PackVector3s(points, 400, 2, small));
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "63 bytes where the layout has 64"));
}

// Every unused high bit of the last byte, set alone, makes the bytes no packer's; the highest
// bit a field uses stays readable.
TEST(BytePacking, SetPaddingBitsInTheLastByteAreRefused) {
  struct Case {
    const char* name;
    // Width and field count are written out here instead of being asked of the layout, so the
    // reference bytes do not depend on the code under test.
    int width;
    std::size_t fields;
    std::function<bool(const Bytes&)> unpack;
  };
  const std::vector<Case> cases = {
      {"look-ahead yaws", 9, 10, [](const Bytes& b) { return BytePacking::UnpackInts(b, 360, 10) != nullptr; }},
      {"two small ints", 3, 2, [](const Bytes& b) { return BytePacking::UnpackInts(b, 7, 2) != nullptr; }},
      {"look-ahead points", 17, 30,
       [](const Bytes& b) { return BytePacking::UnpackVector3s(b, 400, 2, 10) != nullptr; }},
      {"floats", 10, 3, [](const Bytes& b) { return BytePacking::UnpackFloats(b, 10, 2, 3) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so the message looked for at the end cannot come from an earlier
    // one.
    ConsoleCapture console;
    const std::size_t bits = static_cast<std::size_t>(c.width) * c.fields;
    const Bytes zero = ReferencePack(std::vector<std::uint32_t>(c.fields, 0), c.width);
    ASSERT_TRUE(c.unpack(zero));
    // For the yaws this is 90 - 8 * 11 = 2 bits; the other three layouts use 6. A layout that
    // filled its last byte would leave nothing to test, which the next check rules out.
    const int used = static_cast<int>(bits - 8 * (zero.size() - 1));  // bits of the last byte in use
    ASSERT_LT(used, 8) << "a layout with padding";
    Bytes highestUsed = zero;
    // This sets the top bit of the last field. The value it makes, such as 256 for a yaw or 65536
    // for a point, is within the range of its layout, so a refusal here could not be blamed on the
    // range check.
    highestUsed.back() = static_cast<std::uint8_t>(1u << (used - 1));
    EXPECT_TRUE(c.unpack(highestUsed));
    for (int bit = used; bit < 8; ++bit) {
      Bytes padded = zero;
      padded.back() = static_cast<std::uint8_t>(1u << bit);
      EXPECT_FALSE(c.unpack(padded)) << "bit " << bit;
    }
    EXPECT_TRUE(console.Contains(Platform::LogType::Error, "unused high bits of the last byte"));
  }
}

TEST(BytePacking, ArgumentsNoLayoutCanCarryAreRefused) {
  ConsoleCapture console;
  const std::vector<float> floats = {1.0f};
  const std::vector<int> ints = {1};
  EXPECT_EQ(BytePacking::PackFloats(floats, 10, -1), nullptr);  // scale 0: nothing could come back
  EXPECT_EQ(BytePacking::PackFloats(floats, 10, 10), nullptr);  // 10^10 is no 32-bit scale
  EXPECT_EQ(BytePacking::PackInts(ints, -1), nullptr);
  // The empty array has the length that zero values would need, so the negative count has to be
  // refused for itself.
  EXPECT_EQ(BytePacking::UnpackInts(Bytes{}, 7, -1), nullptr);
  EXPECT_EQ(BytePacking::UnpackFloats(Bytes{}, 10, 2, -3), nullptr);
  EXPECT_FALSE(BytePacking::IntsLayout(1 << 21));  // the logarithm would size its field one bit short
  // The limit lies between these two: 2^20 is still accepted as a maximum, 2^21 is not.
  EXPECT_TRUE(BytePacking::IntsLayout((1 << 20)));
  EXPECT_FALSE(BytePacking::Vector3sLayout(3e7f, 2));  // 2d beyond 32-bit fields
  EXPECT_FALSE(console.Errors().empty());
}
