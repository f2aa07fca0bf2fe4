/*
 * Checks that random numbers can be repeated from a seed, stay in their ranges, and come from the
 * right generator. RandomGenerator objects own their state, while the static Random functions draw
 * from a source kept for each thread, which a RandomScope replaces by a lent generator until it is
 * destroyed. Most checks therefore run a second generator with the same seed beside the first and
 * compare the numbers or the final states, so one extra or missing draw shows up.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/engine/math/Random.hpp"
#include "platform/engine/math/RandomGenerator.hpp"

using Platform::Quaternion;
using Platform::Random;
using Platform::RandomGenerator;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// The generator is taken by reference and moves on by n draws, so a second call continues the
// sequence.
std::vector<float> Draws(RandomGenerator& g, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(g.value());
  return out;
}

}  // namespace

TEST(RandomGenerator, SameSeedSameSequence) {
  RandomGenerator a(1234), b(1234), c(1235);
  EXPECT_EQ(Draws(a, 50), Draws(b, 50));
  EXPECT_NE(Draws(a, 50), Draws(c, 50));
  // By now a has made 100 draws and b 50. Reseeding has to wipe out that history for the two to
  // agree again.
  a.InitState(99);
  b.InitState(99);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  // Seed 0 is a seed like any other, not a stuck generator.
  RandomGenerator zero(0);
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 20; ++i) seen.insert(zero.NextUInt());
  // Twenty different values out of twenty show that the state really changes from draw to draw.
  EXPECT_EQ(seen.size(), 20u);
}

TEST(RandomGenerator, IntRangeExcludesTheMaximum) {
  RandomGenerator g(7);
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) {
    int v = g.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // Staying in bounds is not enough; the set shows that every permitted value, both 0 and 2
  // included, does turn up.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  for (int i = 0; i < 200; ++i) ASSERT_EQ(g.Range(-5, -4), -5);
  EXPECT_EQ(g.Range(5, 5), 5);
  EXPECT_EQ(g.Range(5, 2), 5);  // max <= min gives min
  for (int i = 0; i < 1000; ++i) {
    // The span is 2^32 - 1, which would overflow a signed int if the difference were taken in that
    // type.
    int v = g.Range(INT_MIN, INT_MAX);  // a span wider than int
    ASSERT_LT(v, INT_MAX);
  }
}

TEST(RandomGenerator, FloatRangeIncludesBothEnds) {
  // Mixing an int with a float has to give the float version; with the int one, 2.5f would be cut
  // to 2.
  static_assert(std::is_same_v<decltype(std::declval<RandomGenerator&>().Range(0, 2.5f)), float>);
  static_assert(std::is_same_v<decltype(std::declval<RandomGenerator&>().Range(0, 3)), int>);
  RandomGenerator g(11);
  double sum = 0;
  for (int i = 0; i < 5000; ++i) {
    float v = g.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    float r = g.Range(-2.0f, 3.0f);
    ASSERT_GE(r, -2.0f);
    ASSERT_LE(r, 3.0f);
    // Unlike the int version, which returns min here, the float version accepts its ends in either
    // order.
    float reversed = g.Range(3.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  // The mean of 5000 uniform draws strays by about 0.004 as a rule, so 0.02 leaves ample room and
  // the fixed seed keeps the result repeatable.
  EXPECT_NEAR(sum / 5000, 0.5, 0.02);
  EXPECT_EQ(g.Range(4.5f, 4.5f), 4.5f);
}

TEST(RandomGenerator, ShapesStayInsideAndRotationsAreUnit) {
  RandomGenerator g(3);
  bool farFromCentre = false;
  for (int i = 0; i < 2000; ++i) {
    Vector2 c = g.insideUnitCircle();
    ASSERT_LE(c.sqrMagnitude(), 1.0f);
    Vector3 s = g.insideUnitSphere();
    ASSERT_LE(s.sqrMagnitude(), 1.0f);
    // Points close to the centre would satisfy the bound above without filling the sphere. In an
    // even spread about 28 percent lie beyond a squared radius of 0.8.
    farFromCentre |= s.sqrMagnitude() > 0.8f;
    ASSERT_NEAR(g.onUnitSphere().magnitude(), 1.0f, 1e-5f);
    Quaternion q = g.rotation();
    ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(farFromCentre);
}

TEST(Random, SharedSourceIsSeedableAndSeparateFromOwnedGenerators) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 100));
  Random::InitState(42);
  RandomGenerator own(42);
  std::vector<int> again, owned;
  for (int i = 0; i < 20; ++i) {
    again.push_back(Random::Range(0, 100));
    owned.push_back(own.Range(0, 100));  // drawing here does not move the shared source
  }
  EXPECT_EQ(first, again);
  EXPECT_EQ(first, owned);  // the same seed means the same numbers
  float v = Random::value();
  EXPECT_GE(v, 0.0f);
  EXPECT_LE(v, 1.0f);
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
  EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
  EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
  Quaternion q = Random::rotation();
  EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
}

TEST(Random, SkippingMovesTheSourceOnAsThatManyFloatDrawsWould) {
  for (int draws : {0, 1, 3, -2}) {
    RandomGenerator skipped(21), drawn(21);
    {
      // The inner block ends the scope before the generators are compared, and until then the
      // statics draw from skipped.
      Platform::RandomScope scope(skipped);
      Random::Skip(draws);
    }
    // For -2 this loop does not run, so a negative count has to leave the state as it was.
    for (int i = 0; i < draws; ++i) drawn.Range(-1.0f, 1.0f);
    EXPECT_EQ(skipped, drawn) << draws << " draws";
  }
}

TEST(Random, AScopeLendsItsGeneratorToTheStatics) {
  Random::InitState(7);
  RandomGenerator device(99);
  RandomGenerator reference(99);
  {
    Platform::RandomScope scope(device);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(0, 1000), reference.Range(0, 1000));
    Random::InitState(5);  // reseeds the lent generator, not the shared one
  }
  // Nothing was drawn after the reseeding, so device must equal a new generator with seed 5,
  // whatever it had drawn before.
  EXPECT_EQ(device, RandomGenerator(5));
  RandomGenerator shared(7);
  EXPECT_EQ(Random::Range(0, 1000), shared.Range(0, 1000));  // untouched while lent out
}

TEST(Random, AnotherThreadsDrawsAndScopesLeaveThisThreadsSequenceAlone) {
  Random::InitState(11);
  RandomGenerator reference(11);
  RandomGenerator lent(3);
  std::vector<int> drawnThere;
  std::thread other([&] {
    Random::InitState(11);  // its own source: the same seed gives it the same numbers
    for (int i = 0; i < 50; ++i) drawnThere.push_back(Random::Range(0, 1000));
    Platform::RandomScope scope(lent);
    for (int i = 0; i < 50; ++i) Random::value();
  });
  // The join also makes the thread's writes to drawnThere and lent visible here, so neither may be
  // read before it.
  other.join();
  // This thread seeded its source before the other one started, and must still be at the very
  // first draw of that seed.
  for (int i = 0; i < 50; ++i) ASSERT_EQ(Random::Range(0, 1000), reference.Range(0, 1000)) << "draw " << i;
  RandomGenerator fresh(11);
  for (int drawn : drawnThere) ASSERT_EQ(drawn, fresh.Range(0, 1000));
  RandomGenerator lentReference(3);
  for (int i = 0; i < 50; ++i) lentReference.value();
  EXPECT_EQ(lent, lentReference);  // the other thread's scope lent its statics only
}
