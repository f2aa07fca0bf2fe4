// The model's slipstream pitch, its shake, and the flame material's colour pairs.

#include <gtest/gtest.h>

#include "game/presentation/EffectsTestSupport.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/effects/ChangeShipMaterial.hpp"
#include "game/presentation/effects/ShipModelMotion.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"

namespace PresentationTests {
namespace {

// The pitch moves a fraction of the remaining way to its target: 2 * dt toward -10 in the
// slipstream, 6 * dt toward 0 otherwise. A boost counts as being out of the slipstream, so the
// second and third rows expect the same.
TEST(SlipstreamShipModelIncline, PitchesDownInTheSlipstreamAndBackOtherwise) {
  struct Case {
    bool slipstream, boost;
    float from, expected;
  } cases[] = {{true, false, 0.0f, -10.0f * 0.2f}, {true, true, -5.0f, -5.0f + 5.0f * 0.6f},
               {false, false, -5.0f, -5.0f + 5.0f * 0.6f}};
  // With dt 0.1 the first row goes from 0 to -2, a fifth of the way to -10. The others go from -5
  // to -2, six tenths of the way to 0.
  for (const Case& c : cases) {
    Platform::Vector3 rotation(c.from, 30.0f, 4.0f);
    SKV::SlipstreamShipModelIncline::Incline(rotation, c.slipstream, c.boost, 0.1f);
    EXPECT_NEAR(rotation.x, c.expected, 1e-5f) << c.slipstream << c.boost;
    EXPECT_FLOAT_EQ(rotation.y, 30.0f);
  }
  Platform::Vector3 rotation;
  // A step of a whole second gives the fraction 2, which must be limited to 1 or the pitch would
  // swing to -20.
  SKV::SlipstreamShipModelIncline::Incline(rotation, true, false, 1.0f);  // never past the target
  EXPECT_FLOAT_EQ(rotation.x, -10.0f);
}

// The shaken mesh hangs below the racer, at a rest position other than zero, so that returning to
// rest differs from returning to the origin.
class ShakeTest : public EngineTest {
 protected:
  ShakeTest() {
    Platform::GameObject& racer = Platform::GameObject::Create("Racer");
    racer.AddComponent<SKV::NetworkedShip>();
    mesh = &Platform::GameObject::Create("Mesh", racer.transform());
    mesh->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    shake = &racer.AddComponent<SKV::Ship_Shake>();
    shake->m_shipMesh = mesh;
  }
  Platform::GameObject* mesh = nullptr;
  SKV::Ship_Shake* shake = nullptr;
};

// Calling ShipShake again each frame resets the amplitude before UpdateShake lowers it, so only
// one step of decay is ever visible and the shake never dies down.
TEST_F(ShakeTest, TheSlowZoneShakeRestartedEveryFrameKeepsItsAmplitudeAndMovesEachFrame) {
  Platform::Vector3 previous = mesh->transform().localPosition();
  int moved = 0;
  for (int frame = 0; frame < 20; ++frame) {
    Tick();
    shake->ShipShake(0.5f, 0.01f, 0.01f);
    shake->UpdateShake();
    // One step of decay: 0.01 - 0.02 * 0.01 = 0.0098.
    EXPECT_FLOAT_EQ(shake->shipShakeAmplitude, 0.01f - 0.01f / 0.5f * 0.01f);
    const Platform::Vector3 now = mesh->transform().localPosition();
    // Each axis moves by at most the amplitude, so the offset cannot exceed 0.01 * sqrt(3), about
    // 0.01732. It is measured from the rest position, which shows that offsets do not add up over
    // repeated restarts.
    EXPECT_LE((now - Platform::Vector3(1.0f, 2.0f, 3.0f)).magnitude(), 0.0174f);
    if (now != previous) ++moved;
    previous = now;
  }
  EXPECT_EQ(moved, 20);
}

TEST_F(ShakeTest, AShakeFadesOutAndLeavesTheMeshWhereItStarted) {
  shake->ShipShake(0.5f, 0.2f, 0.05f);
  // Forty frames are about 0.67 s, longer than the 0.5 given to the shake.
  for (int frame = 0; frame < 40; ++frame) {
    Tick();
    shake->UpdateShake();
  }
  EXPECT_LT(shake->shipShakeAmplitude, 0.1f);  // it fell with every step
  // Compared exactly: the rest position has to be put back, since random offsets alone would leave
  // the mesh slightly displaced.
  EXPECT_EQ(mesh->transform().localPosition(), Platform::Vector3(1.0f, 2.0f, 3.0f));
}

// The gradients run from a full colour to half its brightness. Red shows how far along the
// gradient the flame is, and green how far it has blended from red to yellow.
class FlameMaterialTest : public EngineTest {
 protected:
  FlameMaterialTest() {
    Platform::GameObject& object = Platform::GameObject::Create("Flame");
    auto& renderer = object.AddComponent<Platform::MeshRenderer>();
    shared = std::make_shared<Platform::Material>(nullptr, "Flame");
    renderer.SetSharedMaterial(shared);
    flame = &object.AddComponent<SKV::ChangeShipMaterial>();
    // Builds a two-key gradient with full alpha throughout, so only the colour varies.
    const auto pair = [](Platform::Color from, Platform::Color to) {
      Platform::Gradient g;
      g.SetKeys({{from, 0.0f}, {to, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
      return g;
    };
    flame->redGradientA = pair({1, 0, 0, 1}, {0.5f, 0, 0, 1});
    flame->redGradientB = pair({1, 0, 0, 1}, {0.5f, 0, 0, 1});
    flame->yellowGradientA = pair({1, 1, 0, 1}, {0.5f, 0.5f, 0, 1});
    flame->yellowGradientB = pair({1, 1, 0, 1}, {0.5f, 0.5f, 0, 1});
    Tick();
  }
  Platform::Color ColourA() const { return flame->Material()->GetColor("_Color_A"); }
  std::shared_ptr<Platform::Material> shared;
  SKV::ChangeShipMaterial* flame = nullptr;
};

TEST_F(FlameMaterialTest, TheRendererGetsAPrivateMaterial) {
  EXPECT_NE(flame->Material(), shared);
  // The component keeps the shared material in mat and changes only its own copy, so flames that
  // use the same material are not tinted along with it.
  EXPECT_EQ(flame->mat, shared);
}

// The steps add up to 0.21 s for the start and 0.51 s for the end, each just past the time under
// test.
TEST_F(FlameMaterialTest, BoostStartReachesTheGradientEndInTwoTenthsAndTheEndReturnsInHalfASecond) {
  flame->SetBoosting(true);
  flame->Step(0.1f);
  flame->Step(0.1f);
  flame->Step(0.01f);
  EXPECT_NEAR(ColourA().r, 0.5f, 1e-4f);  // the end of the gradient
  flame->SetBoosting(false);
  flame->Step(0.25f);
  flame->Step(0.25f);
  flame->Step(0.01f);
  EXPECT_NEAR(ColourA().r, 1.0f, 1e-4f);
}

// The way back starts from the blend reached so far, not from full yellow: 0.4 falls to 0.2 at
// half a second and to 0 at one second. A fixed rate of one per second would already be at 0 after
// 0.4 s.
TEST_F(FlameMaterialTest, LeavingASlipstreamBlendsBackToRedOverASecond) {
  flame->inSlipstream = true;
  for (int i = 0; i < 4; ++i) flame->Step(0.1f);
  EXPECT_NEAR(ColourA().g, 0.4f, 1e-4f);  // 40 % of the way to yellow at the gradient start
  flame->inSlipstream = false;
  flame->Step(0.5f);
  EXPECT_NEAR(ColourA().g, 0.2f, 1e-4f);
  flame->Step(0.5f);
  EXPECT_NEAR(ColourA().g, 0.0f, 1e-4f);
}

// Keys are paired by index, not by time, and the result has as many as the first gradient.
TEST(ChangeShipMaterialGradients, BlendKeepsTheFirstGradientsKeyCounts) {
  Platform::Gradient a, b;
  a.SetKeys({{Platform::Color(0, 0, 0, 1), 0.0f}, {Platform::Color(0, 0, 0, 1), 0.5f}, {Platform::Color(0, 0, 0, 1), 1.0f}},
            {{0.0f, 0.0f}});
  b.SetKeys({{Platform::Color(1, 1, 1, 1), 0.0f}, {Platform::Color(1, 1, 1, 1), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
  const Platform::Gradient blended = SKV::ChangeShipMaterial::LerpGradient(a, b, 0.5f);
  ASSERT_EQ(blended.colorKeys().size(), 3u);
  ASSERT_EQ(blended.alphaKeys().size(), 1u);
  EXPECT_FLOAT_EQ(blended.colorKeys()[1].color.r, 0.5f);
  // The second keys lie at 0.5 and 1.0, so the times are blended as well: halfway is 0.75.
  EXPECT_FLOAT_EQ(blended.colorKeys()[1].time, 0.75f);
  EXPECT_FLOAT_EQ(blended.colorKeys()[2].color.r, 0.0f);  // no key of b to blend toward
  EXPECT_FLOAT_EQ(blended.alphaKeys()[0].alpha, 0.5f);
}

}  // namespace
}  // namespace PresentationTests
