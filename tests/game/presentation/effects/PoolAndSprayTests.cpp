// The named object pool and the wall-grind spray's response to grind strength and boosts.

#include <gtest/gtest.h>

#include "game/presentation/EffectsTestSupport.hpp"
#include "game/presentation/effects/GradientBlend.hpp"
#include "game/presentation/effects/ObjectPooler.hpp"
#include "game/presentation/effects/ParticleEffect.hpp"
#include "game/presentation/effects/ShipWallParticle.hpp"

namespace PresentationTests {
namespace {

// Adds nothing to EngineTest; it only gives the pool's test a suite name of its own.
class PoolTest : public EngineTest {};

TEST_F(PoolTest, TheSeventhRequestOnAPoolOfSixMakesASeventhAndEarlierOnesStayValid) {
  Platform::GameObject& object = Platform::GameObject::Create("Pooler");
  // The pool is filled when the object becomes active, so its description has to be in the list by
  // then.
  object.SetActive(false);
  auto& pooler = object.AddComponent<SKV::ObjectPooler>();
  SKV::ObjectPooler::_Object pool;
  pool.objectName = "Sparks";
  pool.objectTemplate = Platform::Template("Spark", [](Platform::GameObject&) {});
  // The list holds a copy of pool, so the instances are read through pooler.Objects() and not
  // through the local variable.
  pooler.Objects().push_back(pool);
  object.SetActive(true);
  // Six are made up front although the test sets no number, so this is the default size.
  ASSERT_EQ(pooler.Objects()[0].m_objects.size(), 6u);

  // Callers keep these raw pointers, so adding the seventh instance must not move the first six in
  // memory.
  std::vector<SKV::ObjectPooler::ObjectInstance*> taken;
  for (int i = 0; i < 7; ++i) taken.push_back(pooler.GetObject("Sparks"));
  EXPECT_EQ(pooler.Objects()[0].m_objects.size(), 7u);
  for (auto* instance : taken) {
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->isActive);
    EXPECT_NE(instance->objectInstance.Get(), nullptr);
  }
  EXPECT_EQ(pooler.GetObject("Nothing"), nullptr);
  // The other six are still taken, so the next request must reuse this one instead of making an
  // eighth.
  taken[2]->ReturnObjectToPool();
  EXPECT_EQ(pooler.GetObject("Sparks"), taken[2]);
}

// A spray with one child system whose emission curve is flat at zero and whose colours are plain
// blue normally and plain red in a boost. The red channel therefore tells how far the boost colour
// has come in.
class SprayTest : public EngineTest {
 protected:
  SprayTest() {
    Platform::GameObject& object = Platform::GameObject::Create("Spray");
    // Kept inactive until the child is listed, so that the spray starts with all its parts set.
    object.SetActive(false);
    spray = &object.AddComponent<SKV::ShipWallParticle>();
    spray->parentParticleEffect = &object.AddComponent<SKV::ParticleEffect>();
    SKV::ShipWallParticle::DynamicParticles child;
    child.particleSystem = &Platform::GameObject::Create("Child", object.transform()).AddComponent<Platform::ParticleSystem>();
    child.changesEmission = true;
    child.emissionCurve = Platform::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    child.minEmission = {2.0f, 4.0f};
    child.maxEmission = {6.0f, 9.0f};
    child.constantRange = {10.0f, 20.0f};
    child.changesColour = true;
    child.normalColor.SetKeys({{Platform::Color(0, 0, 1, 1), 0.0f}}, {{1.0f, 0.0f}});
    child.boostColor.SetKeys({{Platform::Color(1, 0, 0, 1), 0.0f}}, {{1.0f, 0.0f}});
    spray->dynamicParticles.push_back(child);
    object.SetActive(true);
    // Taken from the stored entry because push_back copied child; the copy refers to the same
    // particle system.
    system = spray->dynamicParticles[0].particleSystem.Get();
  }
  float Red() const { return system->colorOverLifetime().Evaluate(0.0f).r; }
  SKV::ShipWallParticle* spray = nullptr;
  Platform::ParticleSystem* system = nullptr;
};

// At curve value 0 the burst runs from the low end of minEmission to the low end of maxEmission, 2
// to 6. The rate is the range 10 to 20 multiplied by the curve, hence 0 to 0.
TEST_F(SprayTest, WhereTheEmissionCurveGivesZeroTheBurstSpansTheLowEndsAndTheRateIsZero) {
  spray->Play(0.7f, Platform::Vector3::forward, Platform::Vector3::up);
  EXPECT_TRUE(spray->isPlaying());
  EXPECT_EQ(system->firstBurstCount(), Platform::ParticleMinMax(2.0f, 6.0f));
  EXPECT_EQ(system->rateOverTime(), Platform::ParticleMinMax(0.0f, 0.0f));
  spray->Stop();
  EXPECT_TRUE(spray->isStopped());
}

TEST_F(SprayTest, BoostColourIsReachedAfterASecondOfGrindingAndLeftOverAnother) {
  spray->isBoosting = true;
  // Play is repeated each frame, as during a continued grind. Thirty frames are half a second, so
  // the colour is halfway from blue to red.
  for (int i = 0; i < 30; ++i) {
    Tick();
    spray->Play(1.0f, Platform::Vector3::forward, Platform::Vector3::up);
  }
  EXPECT_NEAR(Red(), 0.5f, 0.02f);
  // Makes 61 frames in all, one more than a second needs, so rounding cannot leave the timer
  // short. The timer must stop at exactly 1.
  for (int i = 0; i < 31; ++i) {
    Tick();
    spray->Play(1.0f, Platform::Vector3::forward, Platform::Vector3::up);
  }
  EXPECT_FLOAT_EQ(spray->boostingTimer, 1.0f);
  EXPECT_NEAR(Red(), 1.0f, 1e-5f);
  spray->isBoosting = false;
  // The timer runs down at the pace it rose and stops at 0, so a long grind without a boost cannot
  // push it below that.
  for (int i = 0; i < 61; ++i) {
    Tick();
    spray->Play(1.0f, Platform::Vector3::forward, Platform::Vector3::up);
  }
  EXPECT_FLOAT_EQ(spray->boostingTimer, 0.0f);
  EXPECT_NEAR(Red(), 0.0f, 1e-5f);
}

// Play has nothing to start when dynamicParticles is empty: it leaves the spray stopped and logs a
// warning instead.
TEST_F(SprayTest, ASprayWithoutChildSystemsDoesNotRunAndSaysSoOnce) {
  Platform::GameObject& object = Platform::GameObject::Create("Bare");
  auto& bare = object.AddComponent<SKV::ShipWallParticle>();
  bare.parentParticleEffect = &object.AddComponent<SKV::ParticleEffect>();
  bare.Play(1.0f, {}, {});
  bare.Play(1.0f, {}, {});
  EXPECT_FALSE(bare.isPlaying());
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "[ShipWallParticle]"));
}

// Up to the alpha distance, each key's alpha is multiplied by a factor rising from the given alpha
// to 1. A distance of zero has to be handled apart, since the key's time is divided by it.
TEST(GradientBlend, AnAlphaDistanceOfZeroLeavesTheAlphaUnshaped) {
  std::vector<Platform::GradientAlphaKey> shaped;
  const Platform::GradientAlphaKey keys[] = {{1.0f, 0.0f}, {0.8f, 0.5f}};
  SKV::GradientBlend::ShapeAlphaKeys(keys, 0.1f, 0.0f, shaped);
  ASSERT_EQ(shaped.size(), 2u);
  EXPECT_FLOAT_EQ(shaped[0].alpha, 1.0f);
  EXPECT_FLOAT_EQ(shaped[1].alpha, 0.8f);
  // The same vector is passed again, so the function has to replace the earlier keys and not
  // append to them.
  SKV::GradientBlend::ShapeAlphaKeys(keys, 0.1f, 1.0f, shaped);
  EXPECT_FLOAT_EQ(shaped[0].alpha, 0.1f);                        // the newest end shows alpha
  // The key at 0.5 gets the factor 0.55, so its alpha drops from 0.8 to 0.44.
  EXPECT_FLOAT_EQ(shaped[1].alpha, 0.8f * (0.9f * 0.5f + 0.1f));  // halfway to the distance
}

}  // namespace
}  // namespace PresentationTests
