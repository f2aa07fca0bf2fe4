/*
 * Checks Color arithmetic, HSV conversion and the conversion to and from the byte channels of
 * Color32. Color channels may go beyond 0 to 1, while Color32 clamps on conversion.
 */
#include <gtest/gtest.h>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Color32.hpp"

using Platform::Color;
using Platform::Color32;

TEST(Color, NamedColoursAndArithmetic) {
  EXPECT_EQ(Color::yellow.g, 235.0f / 255.0f);  // the engine's yellow
  EXPECT_TRUE(Color::grey == Color::gray);
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  // Addition covers alpha too and does not clamp: 1 + 1 gives an alpha of 2.
  EXPECT_TRUE(Color::red + Color::green == Color(1, 1, 0, 2));
  EXPECT_TRUE(Color::white * 0.5f == Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_TRUE(Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 1, 0) == Color(0.5f, 0.25f, 0.2f, 0));
  EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 0.25f) == Color(0.25f, 0.25f, 0.25f, 1));
  // Lerp limits t to 1, so 3 gives the end colour. LerpUnclamped below uses t = 2 as it is: 0 +
  // 0.5 * 2 = 1 in each channel.
  EXPECT_TRUE(Color::Lerp(Color::black, Color::white, 3.0f) == Color::white);
  EXPECT_TRUE(Color::LerpUnclamped(Color::clear, Color(0.5f, 0.5f, 0.5f, 0.5f), 2.0f) == Color::white);
}

TEST(Color, HsvRoundTrips) {
  struct Case {
    float h, s, v;
    Color rgb;
  };
  // Hue runs from 0 to 1 around the circle. In the last case the lowest channel is 0.8 * (1 - 0.5)
  // = 0.4, and hue 0.75 puts red halfway between 0.4 and 0.8, at 0.6.
  const Case cases[] = {{0.0f, 1.0f, 1.0f, Color::red},          {1.0f / 3.0f, 1.0f, 1.0f, Color::green},
                        {2.0f / 3.0f, 1.0f, 1.0f, Color::blue},  {0.5f, 1.0f, 1.0f, Color::cyan},
                        {0.0f, 0.0f, 0.5f, Color::gray},         {0.0f, 0.0f, 0.0f, Color::black},
                        {1.0f / 12.0f, 1.0f, 1.0f, Color(1, 0.5f, 0)}, {0.75f, 0.5f, 0.8f, Color(0.6f, 0.4f, 0.8f)}};
  for (const auto& c : cases) {
    EXPECT_TRUE(Color::HSVToRGB(c.h, c.s, c.v) == c.rgb) << c.h << " " << c.s << " " << c.v;
    float h, s, v;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    // A grey or black has no hue of its own, so h is compared only when there is saturation.
    if (c.s > 0) {
      EXPECT_NEAR(h, c.h, 1e-5f);
    }
  }
  EXPECT_TRUE(Color::HSVToRGB(1.0f, 1.0f, 1.0f) == Color::red);  // hue wraps
  // The last argument chooses whether a value above 1 is cut to 1 or kept, as in the next line.
  EXPECT_TRUE(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false) == Color(1, 0, 0, 1));
  EXPECT_TRUE(Color::HSVToRGB(0.0f, 1.0f, 2.0f, true) == Color(2, 0, 0, 1));
}

TEST(Color32, ConvertsWithClampingAndEvenRounding) {
  Color32 c = Color(1.0f, 0.5f, -1.0f, 2.0f);
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.g, 128);  // 127.5 rounds to even
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(c.a, 255);
  Color32 nan = Color(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f);
  // NaN needs its own outcome, since converting it straight to an integer is undefined in C++.
  EXPECT_EQ(nan.r, 0);
  Color back = Color32(51, 102, 204, 255);
  EXPECT_TRUE(back == Color(0.2f, 0.4f, 0.8f, 1.0f));
  // Color32::Lerp truncates where the conversion above rounds: 127.5 becomes 127 here.
  EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f), Color32(127, 50, 5, 127));
  EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 4.0f), Color32(255, 100, 10, 255));
}
