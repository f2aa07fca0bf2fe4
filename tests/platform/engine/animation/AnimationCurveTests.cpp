/*
 * Pins down how AnimationCurve evaluates, wraps, edits and serialises its keys, using small curves
 * whose results can be worked out by hand. Keyframe takes time, value, in tangent and out tangent,
 * in that order. The curves stand alone, so these tests need no engine.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/assets/JsonFields.hpp"

using Platform::AnimationCurve;
using Platform::JsonFieldError;
using Platform::Keyframe;
using Platform::WrapMode;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
}

TEST(AnimationCurve, EvaluatesCubicHermiteSegments) {
  // Flat tangents: the smoothstep shape.
  AnimationCurve ease({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0)});
  // With s = 0.5 the cubic gives 0.75 - 0.25 = 0.5, and with s = 0.25 it gives 0.1875 - 0.03125 =
  // 0.15625.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3
  // Tangents are slopes per unit of time, so a segment of length 2 doubles their weight:
  // s = 0.25: h00 0.84375, h10 0.140625, h01 0.15625, h11 -0.046875.
  AnimationCurve sloped({Keyframe(0, 0, 0, 2), Keyframe(2, 1, -1, 0)});
  // The first factor 2 on each tangent term is the segment length, the second number the tangent
  // itself: 0.5625 + 0.15625 + 0.09375 = 0.8125.
  EXPECT_FLOAT_EQ(sloped.Evaluate(0.5f), 0.140625f * 2 * 2 + 0.15625f + -0.046875f * 2 * -1);
  EXPECT_FLOAT_EQ(sloped.Evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(sloped.Evaluate(2.0f), 1.0f);
  // Three keys: each segment uses its own pair.
  AnimationCurve three({Keyframe(0, 0, 0, 0), Keyframe(1, 10, 0, 0), Keyframe(3, 4, 0, 0)});
  EXPECT_FLOAT_EQ(three.Evaluate(1.0f), 10.0f);
  // Time 2 is the middle of the segment from 1 to 3; with flat tangents that is the mean of 10 and
  // 4.
  EXPECT_FLOAT_EQ(three.Evaluate(2.0f), 7.0f);
  EXPECT_FLOAT_EQ(three.Evaluate(0.5f), 5.0f);
}

TEST(AnimationCurve, LinearEaseAndConstantPresets) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(line.Evaluate(t), 2.0f * t, 1e-5f) << t;
  AnimationCurve ease = AnimationCurve::EaseInOut(1, 10, 3, 20);
  EXPECT_FLOAT_EQ(ease.Evaluate(2.0f), 15.0f);
  EXPECT_EQ(ease[0].outTangent, 0.0f);
  AnimationCurve constant = AnimationCurve::Constant(0, 5, 3.5f);
  EXPECT_EQ(constant.length(), 2);
  // The keys lie at 0 and 5, so -1 and 9 also check the value held outside them.
  for (float t : {-1.0f, 0.0f, 2.2f, 9.0f}) EXPECT_FLOAT_EQ(constant.Evaluate(t), 3.5f);
  EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 9).length(), 1);  // equal times: one key
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
  // An infinite tangent put into the cubic would give infinity or NaN, so the segment has to hold
  // its left value instead. It does so up to, but not including, the next key: 0.999 still gives
  // 1, while 1.0 gives 5.
  AnimationCurve stepOut({Keyframe(0, 1, 0, kInf), Keyframe(1, 5, 0, 0), Keyframe(2, 9, 0, 0)});
  EXPECT_EQ(stepOut.Evaluate(0.0f), 1.0f);
  EXPECT_EQ(stepOut.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(stepOut.Evaluate(0.999f), 1.0f);
  EXPECT_EQ(stepOut.Evaluate(1.0f), 5.0f);
  EXPECT_GT(stepOut.Evaluate(1.5f), 5.0f);  // the next segment is smooth again
  // An infinite in tangent on the right key is enough to make the step, and its sign does not
  // matter.
  AnimationCurve stepIn({Keyframe(0, 1, 0, 0), Keyframe(1, 5, -kInf, 0)});
  EXPECT_EQ(stepIn.Evaluate(0.7f), 1.0f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_NEAR(curve.Evaluate(-3.0f), 0.0f, 1e-6f);  // Clamp by default
  EXPECT_NEAR(curve.Evaluate(7.0f), 1.0f, 1e-6f);

  curve.SetPostWrapMode(WrapMode::Loop);
  curve.SetPreWrapMode(WrapMode::Loop);
  // Looping shifts the time by whole spans: 1.25 becomes 0.25, 3.5 becomes 0.5 and -0.25 becomes
  // 0.75.
  EXPECT_NEAR(curve.Evaluate(1.25f), 0.25f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(3.5f), 0.5f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(-0.25f), 0.75f, 1e-5f);

  curve.SetPostWrapMode(WrapMode::PingPong);
  curve.SetPreWrapMode(WrapMode::PingPong);
  // Every second pass runs backwards: 1.25 lies 0.25 into the return and reads 0.75, while 2.25 is
  // going forward again. Before the start, -0.25 mirrors to 0.25.
  EXPECT_NEAR(curve.Evaluate(1.25f), 0.75f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(2.25f), 0.25f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(-0.25f), 0.25f, 1e-5f);

  // Both modes hold the edge value for a curve evaluated outside its keys.
  curve.SetPostWrapMode(WrapMode::ClampForever);
  curve.SetPreWrapMode(WrapMode::Once);
  EXPECT_NEAR(curve.Evaluate(5.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(curve.Evaluate(-5.0f), 0.0f, 1e-6f);

  // Keys not starting at 0 loop over their own span.
  AnimationCurve offset = AnimationCurve::Linear(2, 0, 4, 2);
  offset.SetPostWrapMode(WrapMode::Loop);
  // Time 5 is 1 past the end of a span of 2, so it wraps to 3, where the line from 0 to 2 reads 1.
  EXPECT_NEAR(offset.Evaluate(5.0f), 1.0f, 1e-5f);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurves) {
  AnimationCurve empty;
  EXPECT_EQ(empty.Evaluate(0.3f), 0.0f);
  AnimationCurve one({Keyframe(2, 7, 1, 1)});
  // One key spans no time, so wrapping by the span would divide by zero; the key's value must come
  // back instead.
  one.SetPostWrapMode(WrapMode::Loop);
  for (float t : {-10.0f, 2.0f, 3.0f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f);
}

TEST(AnimationCurve, KeysStaySortedThroughEdits) {
  AnimationCurve curve({Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10)});
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[0].time, 0.0f);
  EXPECT_EQ(curve[2].time, 2.0f);

  // AddKey returns the index of the new key: 1.5 lands after 0 and 1. On a time already taken it
  // returns -1 and adds nothing.
  EXPECT_EQ(curve.AddKey(Keyframe(1.5f, 15)), 2);
  EXPECT_EQ(curve.AddKey(Keyframe(1.5f, 99)), -1);  // a key already sits there
  EXPECT_EQ(curve.length(), 4);

  // The keyless form takes the slope through its neighbours.
  int at = curve.AddKey(0.5f, 3.0f);
  ASSERT_EQ(at, 1);
  EXPECT_FLOAT_EQ(curve[at].inTangent, 10.0f);  // (10 - 0) / (1 - 0)
  EXPECT_FLOAT_EQ(curve[at].outTangent, 10.0f);
  EXPECT_FLOAT_EQ(curve[curve.AddKey(3.0f, 24.0f)].inTangent, 4.0f);  // one neighbour: (24 - 20) / 1

  // Moving a key re-sorts; moving onto another key's time keeps the old time.
  int moved = curve.MoveKey(0, Keyframe(2.5f, -1));
  EXPECT_EQ(curve[moved].time, 2.5f);
  EXPECT_EQ(curve[0].time, 0.5f);
  // Only the time is refused here; the new value 42 is still taken over.
  int blocked = curve.MoveKey(moved, Keyframe(1.0f, 42));
  EXPECT_EQ(curve[blocked].time, 2.5f);
  EXPECT_EQ(curve[blocked].value, 42.0f);

  curve.RemoveKey(0);
  EXPECT_EQ(curve[0].time, 1.0f);
  // The length is one past the last valid index.
  EXPECT_THROW(curve.RemoveKey(curve.length()), std::out_of_range);
  EXPECT_THROW(curve.MoveKey(-1, Keyframe()), std::out_of_range);
  EXPECT_THROW(curve[99], std::out_of_range);
  // A key without a time cannot be placed.
  EXPECT_EQ(curve.AddKey(Keyframe(std::numeric_limits<float>::quiet_NaN(), 1)), -1);
}

TEST(AnimationCurve, JsonRoundTripKeepsStepsAndWrapModes) {
  // JSON has no number for infinity, so step tangents are stored as strings.
  AnimationCurve curve({Keyframe(0, 0, 0, kInf), Keyframe(1, 2, -kInf, 0.5f)});
  curve.SetPreWrapMode(WrapMode::PingPong);
  curve.SetPostWrapMode(WrapMode::Loop);
  nlohmann::json j = curve;
  EXPECT_EQ(j["keys"][0]["outTangent"], "Infinity");
  EXPECT_EQ(j["keys"][1]["inTangent"], "-Infinity");
  EXPECT_EQ(j["preWrapMode"], "PingPong");
  // Going through text rather than the json object proves that the written form itself carries
  // everything.
  AnimationCurve back = nlohmann::json::parse(j.dump()).get<AnimationCurve>();
  EXPECT_EQ(back, curve);
}

TEST(AnimationCurve, JsonFillsDefaultsSortsKeysAndNamesBadFields) {
  // The keys are given in reverse order and with tangents left out, which must read as 0.
  auto curve = nlohmann::json::parse(R"({"keys":[{"time":1,"value":4},{"time":0,"value":2,"outTangent":1}]})")
                   .get<AnimationCurve>();
  ASSERT_EQ(curve.length(), 2);
  EXPECT_EQ(curve[0], Keyframe(0, 2, 0, 1));
  EXPECT_EQ(curve[1], Keyframe(1, 4, 0, 0));
  EXPECT_EQ(curve.preWrapMode(), WrapMode::Clamp);

  // Expects a JsonFieldError whose path names the bad field. The path carries no array index: a
  // bad time in the first key is "keys.time". Another exception type is not caught here and fails
  // the test.
  auto expectError = [](const char* text, const std::string& path) {
    try {
      nlohmann::json::parse(text).get<AnimationCurve>();
      ADD_FAILURE() << "no error for " << text;
    } catch (const JsonFieldError& e) {
      EXPECT_EQ(e.path(), path) << e.what();
    }
  };
  expectError(R"({"postWrapMode":"Sometimes"})", "postWrapMode");
  expectError(R"({"postWrapMode":2})", "postWrapMode");
  expectError(R"({"keys":[{"time":"soon"}]})", "keys.time");
  expectError(R"({"keys":[{"inTangent":"Infinite"}]})", "keys.inTangent");
  expectError(R"({"keys":{"time":0}})", "keys");
  // A root that is no object has no field to blame, so its path is empty.
  expectError(R"([1,2])", "");
}
