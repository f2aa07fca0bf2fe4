// The ship model's flames: size from the ship's state, colours through a boost, trail targets
// in a slow zone, the wall-grind particles of remote thrusters and the body's zone fades.

#include <gtest/gtest.h>

#include "game/presentation/PresentationRaceSupport.hpp"
#include "game/presentation/effects/CustomTrail.hpp"
#include "game/presentation/effects/ParticleEffect.hpp"

namespace PresentationTests {
namespace {

// Tests build a racer, attach a model to it with MakeModel and then read the scales, colours and
// rates from the model's parts.
class ShipVisualsTest : public PresentationRaceFixture {
 protected:
  // The scale is local, so the size of the model above the flame does not enter into the result.
  Platform::Vector3 FlameScale(SKV::ShipVisuals& visuals, int i) {
    return visuals.flames[static_cast<std::size_t>(i)]->transform().localScale();
  }
};

TEST_F(ShipVisualsTest, InitTrailsHangsOneTrailPerAnchorWithItsOwnFlameMaterials) {
  RaceTests::RacerOptions options;
  auto racer = MakeRacer("Racer", {0, 1, 0}, 0.0f, options);
  SKV::ShipVisuals& visuals = MakeModel(racer);
  ASSERT_EQ(visuals.shipFlameTrails.size(), 2u);
  EXPECT_TRUE(visuals.trailsInitialized);
  EXPECT_EQ(visuals.flameColor, Platform::Color(0.0f, 0.0f, 1.0f, 1.0f));
  ASSERT_EQ(visuals.leftMaterials.size(), 2u);  // the outer and inner flame meshes
  // Each side has materials of its own, so colouring the left flame cannot change the right one.
  EXPECT_NE(visuals.leftMaterials[0], visuals.rightMaterials[0]);
  EXPECT_EQ(visuals.shipMaterial->GetColor("_Thrusters"), visuals.flameColor);
  // A second call replaces the trails.
  visuals.InitTrails(SKV::MakeTrailItemTemplate({}));
  // The old trails get a frame to disappear. Two must remain: four would mean that the second call
  // had added to the first.
  Tick();
  EXPECT_EQ(visuals.Trails().size(), 2u);
}

TEST_F(ShipVisualsTest, BeforeTheStartTheFlamesSitAtTheirMinimumAfterOneFrame) {
  RaceTests::RacerOptions options;
  options.start = false;
  auto racer = MakeRacer("Racer", {0, 1, 0}, 0.0f, options);
  SKV::ShipVisuals& visuals = MakeModel(racer);
  // The single frame named in the test. UpdateVFX then has to set the minimum size at once,
  // without easing down from the model's original scale.
  Tick();
  for (int i = 0; i < 2; ++i) visuals.UpdateVFX(i, false, -1, 1.0f, false, 0.0f, true, false, 0);
  EXPECT_EQ(FlameScale(visuals, 0), Platform::Vector3(1.0f, 1.0f, 2.0f));
  EXPECT_EQ(FlameScale(visuals, 1), Platform::Vector3(1.0f, 1.0f, 2.0f));
}

TEST_F(ShipVisualsTest, ASlowZoneHalvesTheFlameAndFadesTheTrail) {
  auto racer = MakeRacer("Racer", {0, 1, 0});
  SKV::ShipVisuals& visuals = MakeModel(racer);
  // Different widths and lengths show that each axis is halved from its own base: 4 to 2 and 8 to
  // 4.
  visuals.baseFlameScaleX = 4.0f;
  visuals.baseFlameScaleZ = 8.0f;
  // The flame eases toward its size, so two seconds of frames are run to bring it within a
  // thousandth.
  for (int frame = 0; frame < 120; ++frame) {
    Tick();
    racer.racer->InSlowZone = true;  // the racer copies its zone state every frame
    visuals.UpdateVFX(0, false, -1, 1.0f, false, 0.0f, true, false, 0);
  }
  EXPECT_NEAR(FlameScale(visuals, 0).x, 2.0f, 1e-3f);
  EXPECT_NEAR(FlameScale(visuals, 0).z, 4.0f, 1e-3f);
  const SKV::ShipTrail& trail = *visuals.Trails()[0];
  EXPECT_FLOAT_EQ(trail.targetAlpha, 0.1f);
  EXPECT_FLOAT_EQ(trail.alphaMaxPosition, 0.25f);
}

TEST_F(ShipVisualsTest, FlameColoursReachTheBoostColourInTwoTenthsOfASecondAtAnyFrameRate) {
  // A new racer and model for each step length, because the first pass leaves its materials at the
  // boost colour.
  for (float step : {1.0f / 60.0f, 1.0f / 20.0f}) {
    auto racer = MakeRacer("Racer", {0, 1, 0});
    SKV::ShipVisuals& visuals = MakeModel(racer);
    Tick();
    racer.boost->SetBoostActive(true);
    // 0.2 s is 12 frames at 60 a second and 4 at 20. Adding 0.5 rounds to the nearest number,
    // since a quotient just below 4 would otherwise be cut to 3.
    const int frames = static_cast<int>(0.2f / step + 0.5f);
    for (int i = 0; i < frames - 1; ++i) engine->Tick(step);
    // One frame early the blend must still be short of 1, so a jump straight to the boost colour
    // would fail here.
    EXPECT_LT(visuals.leftMaterials[0]->GetFloat("_Boost"), 1.0f) << step;
    engine->Tick(step);
    EXPECT_FLOAT_EQ(visuals.leftMaterials[0]->GetFloat("_Boost"), 1.0f) << step;
    EXPECT_EQ(visuals.rightMaterials[1]->GetColor("_Color"), visuals.boostColor) << step;
    EXPECT_EQ(visuals.shipMaterial->GetColor("_Thrusters"), visuals.boostColor) << step;
    racer.boost->SetBoostActive(false);
  }
}

// The rates fit a thrust t = (scale - 1) / 2. The best thruster sprays at 30 + 40 * t, another at
// 10 * t but at nothing while t is below one half.
TEST_F(ShipVisualsTest, ARemoteThrusterThatIsNotTheBestShowsNoGrindBelowHalfThrust) {
  auto racer = MakeRacer("Racer", {0, 1, 0});
  SKV::ShipVisuals& visuals = MakeModel(racer);
  visuals.dynamicParticleEmissionRate = true;
  for (int i = 0; i < 2; ++i)
    visuals.wallGrindParticles.push_back(
        &Platform::GameObject::Create("Grind", visuals.transform()).AddComponent<SKV::ParticleEffect>());
  visuals.wallGrinding = true;
  struct Case {
    float scale;
    bool best;
    float rate;
  } cases[] = {{1.5f, false, 0.0f}, {1.5f, true, 40.0f}, {2.2f, false, 6.0f}, {3.0f, true, 70.0f}};
  // Scale 1.5 gives t = 0.25, so 0 or 40 depending on best; 2.2 gives t = 0.6 and a rate of 6; 3.0
  // gives t = 1 and 70. The first row still plays: its rate is zero, but the effect is not
  // stopped.
  for (const Case& c : cases) {
    visuals.UpdateNetworkedVFX(0, c.scale, c.best);
    EXPECT_NEAR(visuals.wallGrindParticles[0]->System().rateOverTime().max, c.rate, 1e-4f) << c.scale << c.best;
    EXPECT_TRUE(visuals.wallGrindParticles[0]->isPlaying());
  }
  // A scale of zero stops the effect altogether, even for the best thruster.
  visuals.UpdateNetworkedVFX(0, 0.0f, true);
  EXPECT_FALSE(visuals.wallGrindParticles[0]->isPlaying());
}

// The thrusters name the booster nearer the wall by index, the same for both boosters: only
// that one sprays at the full rate, whichever of the two it is.
TEST_F(ShipVisualsTest, OnlyTheBoosterNearerTheWallSpraysAtTheFullRate) {
  auto racer = MakeRacer("Racer", {0, 1, 0});
  SKV::ShipVisuals& visuals = MakeModel(racer);
  visuals.dynamicParticleEmissionRate = true;
  for (int i = 0; i < 2; ++i)
    visuals.wallGrindParticles.push_back(
        &Platform::GameObject::Create("Grind", visuals.transform()).AddComponent<SKV::ParticleEffect>());
  Tick();
  // Both indices are tried because with only 0 a mix-up of the booster's own index and the nearer
  // one could go unnoticed.
  for (int closest : {0, 1}) {
    visuals.wallGrinding = true;
    // A grinding line with multiplier 3: scale factor 3, full thrust.
    for (int i = 0; i < 2; ++i) visuals.UpdateVFX(i, false, 0, 3.0f, false, 0.0f, true, false, closest);
    // At full thrust the nearer booster sprays at 30 + 40 = 70 and the other at 10.
    for (int i = 0; i < 2; ++i)
      EXPECT_NEAR(visuals.wallGrindParticles[static_cast<std::size_t>(i)]->System().rateOverTime().max,
                  i == closest ? 70.0f : 10.0f, 1e-4f)
          << "booster " << i << ", nearer " << closest;
  }
}

// The opacity rises by ten a second and falls by five, and stays within 0 to 1.
TEST_F(ShipVisualsTest, ZoneFadesRiseAndFallAtTheirOwnSpeeds) {
  auto racer = MakeRacer("Racer", {0, 1, 0});
  SKV::ShipVisuals& visuals = MakeModel(racer);
  Platform::Material& body = *visuals.shipMaterial;
  // Setting the value gives the material this property. The fade skips properties a material
  // lacks, so without this line nothing would change.
  body.SetFloat("_SlowDownVFXOpacity", 0.0f);
  Tick();
  visuals.UpdateSlowZoneVFX(true);
  EXPECT_NEAR(body.GetFloat("_SlowDownVFXOpacity"), 10.0f * RaceTests::kStep, 1e-5f);
  // Each call moves by the length of the current frame, even with no Tick between calls. Sixty
  // more steps of 10 / 60 go far beyond 1, which shows the upper limit.
  for (int i = 0; i < 60; ++i) visuals.UpdateSlowZoneVFX(true);
  EXPECT_NEAR(body.GetFloat("_SlowDownVFXOpacity"), 1.0f, 1e-4f);
  visuals.UpdateSlowZoneVFX(false);
  // One step down from 1 is 5 / 60, which leaves about 0.917.
  EXPECT_NEAR(body.GetFloat("_SlowDownVFXOpacity"), 1.0f - 5.0f * RaceTests::kStep, 1e-4f);
  // A property the body's material does not have is left alone.
  visuals.UpdateCutoutZoneVFX(true);
  EXPECT_FALSE(body.HasProperty("_CutOffVFXOpacity"));
}

}  // namespace
}  // namespace PresentationTests
