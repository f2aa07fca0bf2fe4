/*
 * Pins down the utility functions that need no scene, mostly by running small tables of inputs and
 * expected results through them. The angle tests build on one another: a turn is 65536 index
 * units, degrees convert at 182 units each, and the 4096-entry sine table is read through the
 * upper twelve bits. Two things are shared between calls: the random generator, seeded before the
 * statistical checks, and Utilities::oldCentre, reset before box corners are updated. Bad input is
 * judged by fallback values and captured console messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "game/core/util/BotGamerTags.hpp"
#include "game/core/util/EnumUtils.hpp"
#include "game/core/util/StringExtensions.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/core/util/Vector3Torvane.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/TempFolder.hpp"

using EngineTests::ConsoleCapture;
using Platform::LogType;
using Platform::Vector2;
using Platform::Vector3;
using SKV::Utilities;

// --- fixed-point angles --------------------------------------------------------------------------

TEST(UtilitiesAngles, TablesHoldTheirListedEntries) {
  const auto& sin = Utilities::sinTable();
  EXPECT_EQ(sin[0], 0.0f);
  EXPECT_EQ(sin[1024], 1.0f);
  EXPECT_EQ(sin[3072], -1.0f);
  // Pi as 3.14159 leaves half a turn a hair above zero.
  EXPECT_GT(sin[2048], 2.6e-6f);
  // Near half a turn the sine equals the error in pi, about 2.65e-6, so a more exact pi would fall
  // below these bounds.
  EXPECT_LT(sin[2048], 2.7e-6f);

  // Entry i is the arctangent of i / 128 in index units: 64 stands for 0.5, or 26.57 degrees,
  // hence 4836, and 128 for 1, an eighth of a turn, hence 8192.
  const auto& atan = Utilities::FX_AtanIdxTable_();
  EXPECT_EQ(atan[0], 0);
  EXPECT_EQ(atan[1], 81);
  EXPECT_EQ(atan[64], 4836);
  EXPECT_EQ(atan[128], 8192);
}

TEST(UtilitiesAngles, SineAndCosineReadTheUpperTwelveBits) {
  // 16380 >> 4 is 1023, one entry short of the peak, because 90 times 182 misses the true quarter
  // turn of 16384 by 4 units.
  EXPECT_EQ(Utilities::SinIdx(16380), Utilities::sinTable()[1023]);  // 90 degrees in index units
  EXPECT_LT(Utilities::SinIdx(16380), 1.0f);
  EXPECT_EQ(Utilities::SinIdx(16384), 1.0f);
  EXPECT_EQ(Utilities::SinIdx(16399.9f), 1.0f);  // truncated, then shifted
  EXPECT_EQ(Utilities::CosIdx(0), 1.0f);
  EXPECT_EQ(Utilities::CosIdx(32768), -1.0f);
  // Cosine reads a quarter turn ahead: 3072 + 1024 = 4096, which must wrap to entry 0.
  EXPECT_EQ(Utilities::CosIdx(49152), Utilities::sinTable()[0]);
  EXPECT_EQ(Utilities::SinIdx(65536), 0.0f);  // a full turn wraps to the start
}

TEST(UtilitiesAngles, NegativeAnglesWrapInsteadOfIndexingBeforeTheTable) {
  // A plain remainder would give index -1 for -16; every negative angle must read the
  // same entry as the angle one full turn up.
  EXPECT_EQ(Utilities::SinIdx(-16), Utilities::sinTable()[4095]);
  EXPECT_EQ(Utilities::SinIdx(-16384), -1.0f);
  EXPECT_EQ(Utilities::CosIdx(-32768), -1.0f);
  // Sweeps more than three turns below zero. Adding four turns, 262144, makes each index positive
  // without moving it within the turn, and float holds both values exactly.
  for (int idx = -200000; idx < 0; idx += 37) {
    ASSERT_EQ(Utilities::SinIdx(static_cast<float>(idx)),
              Utilities::SinIdx(static_cast<float>(idx + 4 * 65536)))
        << idx;
    ASSERT_EQ(Utilities::CosIdx(static_cast<float>(idx)),
              Utilities::CosIdx(static_cast<float>(idx + 4 * 65536)))
        << idx;
  }
  // Out of any range, or not a number: still a table entry.
  EXPECT_TRUE(std::isfinite(Utilities::SinIdx(-1e30f)));
  EXPECT_TRUE(std::isfinite(Utilities::CosIdx(std::nanf(""))));
}

TEST(UtilitiesAngles, DegreesConvertAt182UnitsPerDegree) {
  struct Case {
    float degrees;
    std::uint16_t idx;
  };
  // Products are truncated towards zero, then wrapped to 16 bits: -90 gives -16380 + 65536 =
  // 49156, 400 gives 72800 - 65536 = 7264, and -0.001 gives 0. A full 360 degrees is 65520,
  // sixteen units short of a turn.
  for (auto [degrees, idx] : {Case{0, 0}, Case{90, 16380}, Case{-90, 49156}, Case{360, 65520},
                              Case{400, 7264}, Case{0.999f, 181}, Case{-0.001f, 0}}) {
    EXPECT_EQ(Utilities::DEGREE_TO_IDX(degrees), idx) << degrees;
  }
  // Heading sine through the degree conversion, as the ship uses it.
  EXPECT_EQ(Utilities::SinIdx(Utilities::DEGREE_TO_IDX(-90)), -1.0f);
}

TEST(UtilitiesAngles, Atan2FollowsTheOctantTable) {
  struct Case {
    float y, x;
    int expected;
  };
  // The smaller side over the larger indexes the table, and the octant decides base and sign: (2,
  // 1) looks up 0.5 and gives 16384 - 4836. The origin gives 0, and straight left gives +32768,
  // not -32768.
  for (auto c : {Case{1, 1, 8192}, Case{0, -1, 32768}, Case{-1, 0, -16384}, Case{1, 0, 16384}, Case{0, 1, 0},
                 Case{0, 0, 0}, Case{1, -1, 24576}, Case{-1, -1, -24576}, Case{-1, 1, -8192},
                 Case{1, 2, 4836}, Case{2, 1, 16384 - 4836}, Case{2, -1, 16384 + 4836},
                 Case{1, -2, 32768 - 4836}, Case{-1, -2, -32768 + 4836}, Case{-2, -1, -16384 - 4836},
                 Case{-2, 1, -16384 + 4836}, Case{-1, 2, -4836}}) {
    EXPECT_EQ(Utilities::Atan2Idx(c.y, c.x), c.expected) << c.y << ", " << c.x;
  }
  // Everywhere else within the table's step of the true angle.
  for (int deg10 = -1799; deg10 <= 1800; deg10 += 7) {
    double a = deg10 / 10.0 * std::numbers::pi / 180.0;
    auto y = static_cast<float>(std::sin(a) * 50.0), x = static_cast<float>(std::cos(a) * 50.0);
    double exact = std::atan2(y, x) * 32768.0 / std::numbers::pi;
    // The arctangent is steepest near ratio 0, where one step of 1/128 is about 81.5 units, so 82
    // allows for a lookup one step off.
    ASSERT_NEAR(Utilities::Atan2Idx(y, x), exact, 82.0) << deg10 / 10.0;
  }
}

// --- numbers -------------------------------------------------------------------------------------

TEST(UtilitiesNumbers, WrapTreatsTheRangeAsEndingOnePastMax) {
  // The period is max - min + 1, here 360: 365 - 360 = 5 and -5 + 360 = 355.
  struct Case {
    float f, expected;
  };
  // Only values up to max itself pass through: 359.5 is past 359 and comes out as the
  // equivalent -0.5, which the degree conversion takes as it is.
  for (auto [f, expected] : {Case{360, 0}, Case{-1, 359}, Case{365, 5}, Case{-5, 355}, Case{359, 359},
                             Case{0, 0}, Case{359.5f, -0.5f}, Case{-0.5f, 359.5f}}) {
    EXPECT_FLOAT_EQ(Utilities::WRAP(f, 0, 359), expected) << f;
  }
}

// Zero separates the two sign helpers: MATH_SIGN counts it as positive, SIGN returns 0. BETWEEN
// accepts the lower bound, BETWEEN_COLINSIDE does not.
TEST(UtilitiesNumbers, SignsAndBounds) {
  EXPECT_EQ(Utilities::MATH_SIGN(0.0f), 1.0f);
  EXPECT_EQ(Utilities::MATH_SIGN(-0.1f), -1.0f);
  EXPECT_EQ(Utilities::SIGN(0.0f), 0.0f);
  EXPECT_EQ(Utilities::SIGN(-3), -1);
  EXPECT_TRUE(Utilities::BETWEEN(1.0f, 1.0f, 2.0f));
  EXPECT_FALSE(Utilities::BETWEEN_COLINSIDE(1.0f, 1.0f, 2.0f));
  EXPECT_TRUE(Utilities::BETWEEN_COLINSIDE(1.5f, 1.0f, 2.0f));
  EXPECT_EQ(Utilities::ABS(-7), 7);
  EXPECT_EQ(Utilities::fabsolute(-2.5f), 2.5f);
  EXPECT_EQ(Utilities::MAX(2, 3), 3);
  EXPECT_EQ(Utilities::MIN(2.0f, -3.0f), -3.0f);
}

TEST(UtilitiesNumbers, RangeMapsClampDifferentlyOnReversedRanges) {
  EXPECT_FLOAT_EQ(Utilities::ConvertRange(5, 0, 10, 0, 100, false), 50);
  EXPECT_FLOAT_EQ(Utilities::ConvertRange(15, 0, 10, 0, 100, false), 150);
  EXPECT_FLOAT_EQ(Utilities::ConvertRange(15, 0, 10, 0, 100, true), 100);
  EXPECT_FLOAT_EQ(Utilities::ConvertRange(-5, 0, 10, 0, 100, true), 0);
  EXPECT_FLOAT_EQ(Utilities::ConvertRange(40, 0, 90, 0, 1, false), 40.0f / 90.0f);
  // ConvertRange holds to newMin first and newMax last, so a reversed range always ends at
  // newMax; Remap holds between the two ends.
  EXPECT_FLOAT_EQ(Utilities::ConvertRange(2, 0, 10, 100, 0, true), 0);
  // Both maps first compute 80. ConvertRange raises it to 100 for being below newMin, then lowers
  // it to 0 for being above newMax; Remap keeps it, since 80 lies between the ends.
  EXPECT_FLOAT_EQ(Utilities::Remap(2, 0, 10, 100, 0, true), 80);
  EXPECT_FLOAT_EQ(Utilities::Remap(15, 0, 10, 100, 0, true), 0);
  EXPECT_FLOAT_EQ(Utilities::Remap(-5, 0, 10, 100, 0, true), 100);
  EXPECT_FLOAT_EQ(Utilities::Remap(1.5f, 0, 2, 10, 20, false), 17.5f);
}

TEST(UtilitiesNumbers, GaussianStaysInRangeAroundTheMiddle) {
  Platform::Random::InitState(2024);
  double sum = 0, sumSq = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    float v = Utilities::RandomRangeGaussian(10.0f, 22.0f);
    ASSERT_GE(v, 10.0f);
    ASSERT_LE(v, 22.0f);
    sum += v;
    sumSq += double(v) * v;
  }
  double mean = sum / n, sd = std::sqrt(sumSq / n - mean * mean);
  // For 4000 draws with a deviation of 2 the mean's own error is about 0.03, so 0.15 leaves room
  // without hiding a shifted centre.
  EXPECT_NEAR(mean, 16.0, 0.15);
  EXPECT_NEAR(sd, 2.0, 0.15);  // six standard deviations span the range
}

// --- geometry ------------------------------------------------------------------------------------

TEST(UtilitiesGeometry, SegmentsIntersectOnlyWithinBothIncludingEnds) {
  Vector2 hit(-9, -9);
  EXPECT_TRUE(Utilities::LineIntersect2D({0, 0}, {2, 2}, {0, 2}, {2, 0}, hit));
  EXPECT_FLOAT_EQ(hit.x, 1);
  EXPECT_FLOAT_EQ(hit.y, 1);

  hit = Vector2(-9, -9);
  EXPECT_FALSE(Utilities::LineIntersect2D({0, 0}, {1, 1}, {0, 1}, {1, 2}, hit));  // parallel
  EXPECT_FALSE(
      Utilities::LineIntersect2D({0, 0}, {1, 1}, {3, 0}, {3, -5}, hit));  // lines meet, segments do not
  EXPECT_EQ(hit.x, -9.0f);                                                // not written without a hit
  EXPECT_TRUE(Utilities::LineIntersect2D({0, 0}, {2, 0}, {2, -1}, {2, 3}, hit));  // touching an end
  EXPECT_FLOAT_EQ(hit.x, 2);

  Vector3 hit3;
  EXPECT_TRUE(Utilities::LineIntersect({0, 0, 5}, {2, 2, 9}, {0, 2, 1}, {2, 0, 1}, hit3));
  EXPECT_FLOAT_EQ(hit3.x, 1);
  EXPECT_FLOAT_EQ(hit3.z, 5);
  // Unlike the 2D form, a miss here overwrites x and y with 0, while z still reads as the first
  // point's 5.
  EXPECT_FALSE(Utilities::LineIntersect({0, 0, 5}, {1, 1, 9}, {0, 1, 1}, {1, 2, 1}, hit3));
  EXPECT_EQ(hit3.x, 0.0f);
  EXPECT_EQ(hit3.y, 0.0f);
  EXPECT_EQ(hit3.z, 5.0f);
}

TEST(UtilitiesGeometry, PlaneSideAndClosestPoint) {
  EXPECT_TRUE(Utilities::PointOnPlaneSide({0, 2, 0}, {0, 1, 0}, {0, 1, 0}, 99));
  EXPECT_FALSE(
      Utilities::PointOnPlaneSide({0, 1, 0}, {0, 1, 0}, {0, 1, 0}, 0));  // on the plane is not in front

  Vector3 result(0, 0, 7);
  Utilities::MathClosestPointOnLine({0, 3, 0}, {5, 3, 0}, {2, 9, 1}, result);  // horizontal line
  EXPECT_EQ(result, Vector3(2, 3, 7));                                         // z kept
  // The line is unbounded: y = 9 is accepted although the two given points span only 0 to 5.
  Utilities::MathClosestPointOnLine({4, 0, 0}, {4, 5, 0}, {2, 9, 1}, result);  // vertical line
  EXPECT_EQ(result, Vector3(4, 9, 7));
  // On a sloped line z comes out as 0, so the 7 that survived the horizontal and vertical cases is
  // gone.
  Utilities::MathClosestPointOnLine({0, 0, 0}, {1, 1, 0}, {2, 0, 3}, result);  // slope 1
  EXPECT_EQ(result, Vector3(1, 1, 0));
  // Direction (2, 1) and offset (0, 5) give 5 / 5 = 1, so the foot is (1, 0) + (2, 1).
  Utilities::MathClosestPointOnLine({1, 0, 0}, {3, 1, 0}, {1, 5, 0}, result);  // slope 1/2 from (1, 0)
  EXPECT_EQ(result, Vector3(3, 1, 0));
}

TEST(UtilitiesGeometry, RectRotationsAndBoxCorners) {
  EXPECT_TRUE(Utilities::ColPointInsideRect({1.9f, 0.5f, 0}, {1, 0, 0}, {1, 1, 1}));
  EXPECT_FALSE(Utilities::ColPointInsideRect({2, 0.5f, 0}, {1, 0, 0}, {1, 1, 1}));  // on the edge

  struct Case {
    Vector3 extents;
    int theta1, theta2;
  };
  // In each case the angles lie 90 degrees, or 16380 units, apart. The sign of y picks 90 or 270
  // for theta1; a positive x gives 0 or 360 for theta2, whichever adjoins theta1, and x = 0 gives
  // 180 like a negative x.
  for (auto c : {Case{{1, 1, 0}, 16380, 0}, Case{{1, -1, 0}, 49140, 65520}, Case{{-1, 1, 0}, 16380, 32760},
                 Case{{0, -1, 0}, 49140, 32760}}) {
    int t1 = -1, t2 = -1;
    Utilities::GetRotations(c.extents, t1, t2);
    EXPECT_EQ(t1, c.theta1);
    EXPECT_EQ(t2, c.theta2);
  }

  // UpdateVertices compares the centre with this static and does nothing when it is unchanged, so
  // a value left by another call could decide the result.
  Utilities::oldCentre = Vector3();
  std::vector<Vector3> v(3, Vector3(-1, -1, -1));
  Utilities::UpdateVertices(v, {0, 0, 0}, {1, 2, 0});  // where the last call left it: nothing
  EXPECT_EQ(v[0], Vector3(-1, -1, -1));
  Utilities::UpdateVertices(v, {1, 1, 3}, {1, 2, 0});
  EXPECT_EQ(v[0], Vector3(2, 1, 3));
  EXPECT_EQ(v[1], Vector3(2, 3, 3));
  EXPECT_EQ(v[2], Vector3(1, 3, 3));
  // Opposite signs would reverse the winding of the three corners; swapping the outer two keeps
  // it.
  Utilities::UpdateVertices(v, {0, 0, 0}, {1, -2, 0});  // extents of opposite signs swap 0 and 2
  EXPECT_EQ(v[0], Vector3(0, -2, 0));
  EXPECT_EQ(v[2], Vector3(1, 0, 0));
  EXPECT_EQ(Utilities::oldCentre, Vector3(0, 0, 0));

  ConsoleCapture console;
  std::vector<Vector3> two(2);
  // The centre is new, so the error can be put down to the list holding two vertices instead of
  // three.
  Utilities::UpdateVertices(two, {5, 5, 5}, {1, 1, 1});
  EXPECT_TRUE(console.Contains(LogType::Error, "[Utilities]"));
}

TEST(Vector3Torvane, CrossProductIsLeftHandedLikeTheEngine) {
  EXPECT_EQ(SKV::Vector3Torvane::CrossProduct(Vector3::right, Vector3::up), Vector3::forward);
  Vector3 a(1.5f, -2, 3), b(-4, 0.5f, 2);
  EXPECT_EQ(SKV::Vector3Torvane::CrossProduct(a, b), Vector3::Cross(a, b));
}

// --- text and data -------------------------------------------------------------------------------

TEST(UtilitiesText, MinutesAndSeconds) {
  // Seconds are floored and padded to two digits; rounding would turn 59.99 into 1:00.
  EXPECT_EQ(Utilities::ConvertFloatToMinSec(65.7f), "1:05");
  EXPECT_EQ(Utilities::ConvertFloatToMinSec(59.99f), "0:59");
  EXPECT_EQ(Utilities::ConvertFloatToMinSec(600.0f), "10:00");
  EXPECT_EQ(Utilities::ConvertFloatToMinSec(75.0f), "1:15");
}

TEST(UtilitiesText, MillisecondsShowTheDecimalTheTimeStandsFor) {
  // The float nearest 65.042 is 65.04199981...; taken in single precision the fraction
  // floors to 41. The player saw 65.042 on the clock, so the text must say .042.
  float t = 65.042f;
  EXPECT_EQ(std::floor((t - std::floor(t)) * 1000.0f), 41.0f);

  struct Case {
    float time;
    const char* text;
  };
  // The fraction is measured up from the floor, so -0.25 gives .750 and -1.042 gives -1.042 + 2 =
  // .958. It does not round up into the next second: 59.9999 stays .999.
  for (auto [time, text] :
       {Case{65.042f, ".042"}, Case{65.5f, ".500"}, Case{1.005f, ".005"}, Case{12.3f, ".300"},
        Case{0.0f, ".000"}, Case{1.999f, ".999"}, Case{59.9999f, ".999"}, Case{3.0f, ".000"},
        Case{100.123f, ".123"}, Case{0.0001f, ".000"}, Case{-0.25f, ".750"}, Case{-1.042f, ".958"},
        Case{-0.0001f, ".999"}}) {
    EXPECT_EQ(Utilities::ConvertFloatToMilli(time), text) << time;
  }
  // Never a two-digit fraction, anywhere.
  for (int ms = 0; ms < 1000; ++ms) {
    // Near 83 neighbouring floats are under 0.00001 apart, so each millisecond survives the trip
    // through float and can be demanded back.
    float time = 83.0f + ms / 1000.0f;
    std::string text = Utilities::ConvertFloatToMilli(time);
    ASSERT_EQ(text.size(), 4u);
    ASSERT_EQ(std::stoi(text.substr(1)), ms) << time;
  }
  EXPECT_EQ(Utilities::ConvertFloatToMilli(std::nanf("")), ".000");
}

TEST(UtilitiesText, AveragePlacement) {
  struct Case {
    const char* games;
    const char* total;
    const char* text;
  };
  // The average is total / games, held between 1.0 and 6.0: 2 / 4 = 0.5 becomes 1.0 and 100 / 1
  // becomes 6.0. Text that is not a whole number, or is too large, also gives 6.0, while zero
  // games gives dashes.
  for (auto c : {Case{"0", "10", "--"}, Case{"4", "2", "1.0"}, Case{"", "2", "6.0"}, Case{"4", "", "6.0"},
                 Case{"four", "2", "6.0"}, Case{"4", "10", "2.5"}, Case{"3", "8", "2.7"},
                 Case{"1", "100", "6.0"}, Case{" 4 ", "+9", "2.3"},  // 2.25: half away from zero
                 Case{"20", "47", "2.4"},  // 2.35 as the player reads it, not the float just below
                 Case{"99999999999", "5", "6.0"}, Case{"2.5", "5", "6.0"}, Case{"-2", "4", "1.0"}}) {
    EXPECT_EQ(Utilities::GetAveragePlacement(c.games, c.total), c.text) << c.games << " / " << c.total;
  }
}

TEST(UtilitiesText, QueryStringsDecodeAndTolerateRepeatedKeys) {
  using Map = std::map<std::string, std::string>;
  EXPECT_EQ(Utilities::ParseQueryString("skv://invite?code=AB12&from=me"),
            (Map{{"code", "AB12"}, {"from", "me"}}));
  EXPECT_EQ(Utilities::ParseQueryString("skv://invite"), Map{});
  // Only up to the next question mark; pieces without exactly one '=' are skipped.
  EXPECT_EQ(Utilities::ParseQueryString("x?a=1&flag&b=2=3&c=?d=4"), (Map{{"a", "1"}, {"c", ""}}));
  // Escaped separators belong to the value; bad escapes stay as written.
  EXPECT_EQ(Utilities::ParseQueryString("x?url=https%3A%2F%2Fa.b%2Fc%3Fd%3De%26f&pct=100%25&bad=%zz%4"),
            (Map{{"url", "https://a.b/c?d=e&f"}, {"pct", "100%"}, {"bad", "%zz%4"}}));
  EXPECT_EQ(Utilities::ParseQueryString("x?na%6De=v"), (Map{{"name", "v"}}));

  ConsoleCapture console;
  // The first value of a repeated key wins, and parsing goes on to later keys.
  EXPECT_EQ(Utilities::ParseQueryString("x?id=1&id=2&k=v"), (Map{{"id", "1"}, {"k", "v"}}));
  EXPECT_TRUE(console.Contains(LogType::Warning, "\"id\" repeated"));
}

TEST(UtilitiesText, UrlValuesDecodeEveryEscape) {
  EXPECT_EQ(Utilities::ParseUrlValue("a%3ab"), "a:b");
  EXPECT_EQ(Utilities::ParseUrlValue("a%3Ab"), "a:b");
  EXPECT_EQ(Utilities::ParseUrlValue("hello%20world%21"), "hello world!");
  EXPECT_EQ(Utilities::ParseUrlValue("plain+text%"), "plain+text%");
}

TEST(UtilitiesText, Sha256OfFilesMatchesTheStandardVectors) {
  TempFolder folder;
  auto write = [&](const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the hash reads them; binary mode keeps them unaltered.
    std::ofstream(folder / name, std::ios::binary) << bytes;
    return (folder / name).string();
  };
  EXPECT_EQ(Utilities::GetSHA256(write("abc", "abc")),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Utilities::GetSHA256(write("empty", "")),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // A million bytes is exactly 15625 blocks of 64, so the padding needs a block of its own.
  EXPECT_EQ(Utilities::GetSHA256(write("million", std::string(1000000, 'a'))),
            "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  // These 56 bytes leave no room in the first block for the marker byte and the 8-byte length,
  // which forces a second.
  EXPECT_EQ(
      Utilities::GetSHA256(write("two-blocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
      "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");

  ConsoleCapture console;
  EXPECT_EQ(Utilities::GetSHA256((folder / "missing").string()), std::nullopt);
  EXPECT_EQ(Utilities::GetSHA256(folder.path().string()), std::nullopt);  // a folder is not an empty file
  EXPECT_EQ(console.Errors().size(), 2u);
}

TEST(UtilitiesData, ShuffleIsAFairPermutation) {
  Platform::Random::InitState(77);
  const std::vector<int> list = {0, 1, 2};
  std::map<std::vector<int>, int> seen;
  const int n = 6000;
  for (int i = 0; i < n; ++i) ++seen[Utilities::ShuffleList(list)];
  // All six orders, each near a sixth: the old draw never moved the last element.
  ASSERT_EQ(seen.size(), 6u);
  // The expected count is 1000 with a deviation of about 29, so 150 allows roughly five
  // deviations.
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, n / 6, 150) << order[0] << order[1] << order[2];

  std::vector<std::string> names = {"a", "b", "c", "d", "e"};
  auto shuffled = Utilities::ShuffleList(names);
  // Sorting undoes the shuffle, so equality shows that nothing was lost or doubled, and that names
  // itself was left in order.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, names);
  EXPECT_TRUE(Utilities::ShuffleList(std::vector<int>{}).empty());
  EXPECT_EQ(Utilities::ShuffleList(std::vector<int>{9}), std::vector<int>{9});
}

TEST(StringExtensions, IsValidMeansNeitherNullNorEmpty) {
  EXPECT_FALSE(SKV::StringExtensions::IsValid(std::optional<std::string>()));
  EXPECT_FALSE(SKV::StringExtensions::IsValid(std::optional<std::string>("")));
  EXPECT_TRUE(SKV::StringExtensions::IsValid(std::optional<std::string>("{}")));
  EXPECT_FALSE(SKV::StringExtensions::IsValid(std::string()));
  EXPECT_TRUE(SKV::StringExtensions::IsValid(std::string("x")));
  // The cast selects the C string overload, which has to check for null before looking at the
  // characters.
  EXPECT_FALSE(SKV::StringExtensions::IsValid(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(SKV::StringExtensions::IsValid(""));
}

namespace {
enum class Fruit { None, Apple, Pear };
enum class Colour { None, Red, Green };
}  // namespace

TEST(EnumUtils, EqualsNeedsTheSameEnumerationAndNumber) {
  using SKV::EnumUtils;
  using SKV::EnumValue;
  EXPECT_TRUE(EnumUtils::Equals(EnumValue(), EnumValue()));
  // An empty EnumValue is not the same as None: None has the number 0 but still belongs to an
  // enumeration.
  EXPECT_FALSE(EnumUtils::Equals(Fruit::None, EnumValue()));
  EXPECT_FALSE(EnumUtils::Equals(EnumValue(), Fruit::None));
  EXPECT_TRUE(EnumUtils::Equals(Fruit::Pear, Fruit::Pear));
  EXPECT_FALSE(EnumUtils::Equals(Fruit::Pear, Fruit::Apple));
  EXPECT_FALSE(EnumUtils::Equals(Fruit::Apple, Colour::Red));  // both 1
}

TEST(BotGamerTags, LoadsTagsAndDefaultsToNone) {
  SKV::BotGamerTags none = nlohmann::json::object();
  EXPECT_TRUE(none.Tags.empty());
  // nlohmann reads a list of pairs that start with a string as an object, so Tags becomes a key;
  // the inner list of two bare strings stays an array.
  SKV::BotGamerTags tags = nlohmann::json{{"Tags", {"Zed", "Ash"}}};
  EXPECT_EQ(tags.Tags, (std::vector<std::string>{"Zed", "Ash"}));
}
