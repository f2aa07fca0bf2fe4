/*
 * Checks that the distance mapping behind the catch-up assists agrees with the general clamped
 * range map, and that it stays defined where a zero scale would make that map divide by zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/util/Utilities.hpp"
#include "game/race/assists/CatchUp.hpp"

using SKV::CatchUp;
using SKV::Utilities;

TEST(CatchUp, MapsTheDistanceDifferenceOverTheScaleAsTheRangeMapDoes) {
  struct Case {
    float difference, scale, from, to, newMin, newMax;
  };
  const Case cases[] = {
      {0, 100, -1, 1, 0.9f, 1.05f},   {100, 100, -1, 1, 0.9f, 1.05f}, {-250, 100, -1, 1, 0.9f, 1.05f},
      {40, 100, -1, 1, 0.2f, 0.5f},   {30, 80, -1, 3, 0.1f, 0.3f},    {25, 50, 0, 1, -0.2f, 0.2f},
      {-30, 60, -1, 1, -0.75f, 0.0f}, {500, 60, -1, 1, -0.75f, 0.0f},
  };
  for (const Case& c : cases) {
    // The limits are scaled, not the difference: 40 over 100 from -1..1 is 40 within -100..100,
    // 0.7 of the way, so 0.2..0.5 gives 0.41.
    float expected = Utilities::ConvertRange(c.difference, c.from * c.scale, c.to * c.scale, c.newMin, c.newMax, true);
    EXPECT_NEAR(CatchUp::Map(c.difference, c.scale, c.from, c.to, c.newMin, c.newMax), expected, 1e-6f)
        << c.difference << " over " << c.scale;
  }
}

TEST(CatchUp, AZeroScaleCountsAsLevelWithTheReference) {
  // The plain map divides by zero: not a number at the reference, a clamped end elsewhere.
  EXPECT_TRUE(std::isnan(Utilities::ConvertRange(0, 0, 0, 0.9f, 1.05f, true)));
  EXPECT_EQ(CatchUp::Ratio(0, 0), 0.0f);
  EXPECT_EQ(CatchUp::Ratio(35, 0), 0.0f);
  // A ratio of 0 is the middle of -1..1, hence 0.975, but the low end of 0..1, hence -0.2 below.
  EXPECT_FLOAT_EQ(CatchUp::Map(0, 0, -1, 1, 0.9f, 1.05f), 0.975f);
  EXPECT_FLOAT_EQ(CatchUp::Map(-80, 0, -1, 1, 0.2f, 0.5f), 0.35f);
  EXPECT_FLOAT_EQ(CatchUp::Map(80, 0, 0, 1, -0.2f, 0.2f), -0.2f);
  EXPECT_FLOAT_EQ(CatchUp::Ratio(-30, 60), -0.5f);
}
