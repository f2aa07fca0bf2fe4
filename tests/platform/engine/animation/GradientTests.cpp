/*
 * Checks how a gradient turns its keys into a colour at a given time, blended or fixed, and how it
 * survives a trip through JSON. Colour keys and alpha keys are separate lists with their own
 * times, so a result takes red, green and blue from one list and alpha from the other. Each test
 * builds its own gradient, so no state is shared between them.
 */
#include <gtest/gtest.h>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/animation/Gradient.hpp"
#include "platform/engine/assets/JsonFields.hpp"

using Platform::Color;
using Platform::Gradient;
using Platform::GradientAlphaKey;
using Platform::GradientColorKey;
using Platform::GradientMode;

TEST(Gradient, NewGradientIsOpaqueWhite) {
  Gradient g;
  for (float t : {-1.0f, 0.0f, 0.4f, 1.0f, 3.0f}) EXPECT_TRUE(g.Evaluate(t) == Color::white) << t;
  EXPECT_EQ(g.mode(), GradientMode::Blend);
}

TEST(Gradient, BlendInterpolatesColourAndAlphaSeparately) {
  Gradient g;
  // At 0.25 the colour is a quarter of the way from red to blue, (0.75, 0, 0.25), while alpha is
  // half way from its key at 0 to its key at 0.5, giving 0.5.
  g.SetKeys({{Color::blue, 1.0f}, {Color::red, 0.0f}},  // given out of order
            {{1.0f, 0.0f}, {0.0f, 0.5f}});
  EXPECT_TRUE(g.Evaluate(0.0f) == Color(1, 0, 0, 1));
  EXPECT_TRUE(g.Evaluate(0.5f) == Color(0.5f, 0, 0.5f, 0));
  EXPECT_TRUE(g.Evaluate(0.25f) == Color(0.75f, 0, 0.25f, 0.5f));
  EXPECT_TRUE(g.Evaluate(1.0f) == Color(0, 0, 1, 0));   // after the last alpha key it holds
  EXPECT_TRUE(g.Evaluate(7.0f) == Color(0, 0, 1, 0));   // time clamped
  // Keys not at the ends hold their colour outwards.
  g.SetColorKeys({{Color::green, 0.3f}, {Color::black, 0.6f}});
  // Only the colour is compared: the alpha keys set earlier still apply, so alpha at 0.1 is 0.8
  // and not the 1 of Color::green.
  EXPECT_TRUE(Color(g.Evaluate(0.1f).r, g.Evaluate(0.1f).g, g.Evaluate(0.1f).b, 1) == Color::green);
  EXPECT_TRUE(Color(g.Evaluate(0.9f).r, g.Evaluate(0.9f).g, g.Evaluate(0.9f).b, 1) == Color::black);
}

TEST(Gradient, FixedHoldsEachKeyUpToItsTime) {
  Gradient g;
  // A time takes the first key at or after it. At 0.5 the colour is still red, but alpha is
  // already 0.2, because the key at 0 is passed and the next one is at 0.7.
  g.SetKeys({{Color::red, 0.5f}, {Color::blue, 1.0f}}, {{1.0f, 0.0f}, {0.2f, 0.7f}});
  g.SetMode(GradientMode::Fixed);
  EXPECT_TRUE(g.Evaluate(0.0f) == Color(1, 0, 0, 1));
  EXPECT_TRUE(g.Evaluate(0.5f) == Color(1, 0, 0, 0.2f));
  EXPECT_TRUE(g.Evaluate(0.51f) == Color(0, 0, 1, 0.2f));
  EXPECT_TRUE(g.Evaluate(0.69f) == Color(0, 0, 1, 0.2f));
  EXPECT_TRUE(g.Evaluate(0.71f) == Color(0, 0, 1, 0.2f));  // after the last key: the last key
  EXPECT_TRUE(g.Evaluate(1.0f) == Color(0, 0, 1, 0.2f));
}

TEST(Gradient, NoKeysMeansWhiteAndOpaque) {
  Gradient g;
  g.SetKeys({}, {});
  EXPECT_TRUE(g.Evaluate(0.5f) == Color::white);
}

TEST(Gradient, JsonRoundTripAndDefaults) {
  Gradient g;
  g.SetKeys({{Color(0.2f, 0.4f, 0.6f, 1.0f), 0.0f}, {Color::yellow, 0.8f}}, {{0.5f, 0.1f}});
  g.SetMode(GradientMode::Fixed);
  nlohmann::json j = g;
  EXPECT_EQ(j["mode"], "Fixed");
  EXPECT_EQ(j["colorKeys"][1]["time"], 0.8f);
  // Going through dumped text also checks that the written numbers read back to the same floats.
  EXPECT_EQ(nlohmann::json::parse(j.dump()).get<Gradient>(), g);

  auto partial = nlohmann::json::parse(R"({"colorKeys":[{"color":{"r":1,"g":0,"b":0},"time":0}]})").get<Gradient>();
  EXPECT_EQ(partial.mode(), GradientMode::Blend);
  EXPECT_TRUE(partial.Evaluate(0.7f) == Color(1, 0, 0, 1));  // default alpha keys stay
  // An unknown mode name is an error and does not fall back to Blend.
  EXPECT_THROW(nlohmann::json::parse(R"({"mode":"Smooth"})").get<Gradient>(), Platform::JsonFieldError);
}
