// What the boosters hand the presentation: flames, trails, sparks where a line meets a
// wall, the flame shader's values, and the player's trail shader; and the analogue stick.

#include <string_view>
#include <vector>

#include "RaceTestSupport.hpp"
#include "game/presentation/recording/RecordingForceFieldMaterial.hpp"
#include "game/presentation/recording/RecordingShipTrail.hpp"
#include "game/presentation/recording/RecordingShipVisuals.hpp"
#include "game/presentation/recording/RecordingShipWallParticle.hpp"
#include "game/race/steps/SetupThrustingLines_ShipLogic.hpp"

namespace RaceTests {
namespace {

class ThrusterVisuals : public RaceFixture {
 protected:
  ThrusterVisuals() {
    MakeWall({{-16.8f, -100.0f}, {-16.8f, 3000.0f}}, Tags::MATERIAL_TYPE_SOLID, "Left wall");
    RacerOptions options;
    options.thrustingLines = true;
    options.player = true;
    r = MakeRacer("Shown", Vector3(0.0f, 1.0f, 0.0f), 0.0f, options);
    Platform::GameObject& v = Platform::GameObject::Create("Visual", r.object->transform());
    visual = &v.AddComponent<SKV::RecordingShipVisuals>();
    for (int b = 0; b < 2; ++b) {
      Platform::GameObject& flame = Platform::GameObject::Create("Flame", v.transform());
      visual->flames.push_back(&flame);
      trails[b] = &v.AddComponent<SKV::RecordingShipTrail>();
      visual->shipFlameTrails.push_back(trails[b]);
      sparks[b] = &v.AddComponent<SKV::RecordingShipWallParticle>();
      visual->shipWallParticles.push_back(sparks[b]);
      cosmetic[b] = &v.AddComponent<SKV::RecordingShipTrail>();
      r.racer->trailList.push_back(cosmetic[b]);
    }
    visual->wallThrustParticleDistanceFactor = 1.0f;
    r.racer->chosenVisual = visual;
    r.thrusters->NewVisuals(visual);
    r.thrusters->m_forceFieldMaterial = shader;
  }
  Racer r;
  SKV::RecordingShipVisuals* visual = nullptr;
  SKV::RecordingShipTrail* trails[2] = {};
  SKV::RecordingShipTrail* cosmetic[2] = {};
  SKV::RecordingShipWallParticle* sparks[2] = {};
  std::shared_ptr<SKV::RecordingForceFieldMaterial> shader =
      std::make_shared<SKV::RecordingForceFieldMaterial>();
};

TEST_F(ThrusterVisuals, NewVisualsHideTheFlamesAndStopTheSparks) {
  EXPECT_TRUE(r.thrusters->VisualsInit());
  EXPECT_FALSE(visual->flames[0]->activeSelf());
  EXPECT_EQ(sparks[0]->calls.Count("Stop"), 1u);
  EXPECT_EQ(r.thrusters->flameObjects.size(), 2u);
}

TEST_F(ThrusterVisuals, FiringShowsTheFlamesAndStartsTheCosmeticTrails) {
  Tick();
  EXPECT_TRUE(r.thrusters->isThrusting[0] && r.thrusters->isThrusting[1]);
  EXPECT_FLOAT_EQ(r.thrusters->ThrustersOn[0], 1.0f);
  EXPECT_TRUE(visual->flames[0]->activeSelf());
  EXPECT_TRUE(cosmetic[0]->emitting() && cosmetic[1]->emitting());
  // Once firing, later frames do not start the trails again.
  Tick(3);
  EXPECT_EQ(cosmetic[0]->calls.Count("SetEmitting"), 1u);
}

TEST_F(ThrusterVisuals, AGrindingLineSetsTheFlameShaderAndPlaysSparksAtTheWall) {
  Tick();
  EXPECT_TRUE(visual->wallGrinding);
  // One flame update per booster per frame: booster, disabled, best line, ...
  ASSERT_EQ(visual->calls.Count("UpdateVFX"), 2u);
  // The visual also hears the racer's zone fades; the flame updates are taken by name.
  std::vector<SKV::PresentationCall> flames;
  for (const SKV::PresentationCall& call : visual->calls.Calls())
    if (std::string_view(call.name) == "UpdateVFX") flames.push_back(call);
  const SKV::PresentationCall& left = flames[0];
  EXPECT_FLOAT_EQ(left.Number(0), 0.0f);
  EXPECT_FLOAT_EQ(left.Number(2), 0.0f) << "its only line is the best";
  EXPECT_FLOAT_EQ(left.Number(6), 1.0f) << "firing";
  EXPECT_FLOAT_EQ(flames[1].Number(2), -1.0f) << "the right booster's line finds no wall";
  // The sparks sit where the line meets the wall (the wall direction is that point plus the
  // wall's normal), looking back along the line.
  const SKV::PresentationCall* play = sparks[0]->calls.Last("Play");
  ASSERT_NE(play, nullptr);
  EXPECT_NEAR(play->Number(1) - 1.0f, -16.8f, 0.05f);
  const Vector3 line = r.thrusters->m_boostValues[0].boostLines[0]->Direction;
  EXPECT_NEAR(play->Number(4), play->Number(1) - 1.0f - line.x, 1e-4f);
  // The spray stands on the wall point; it rides on the ship, which has moved on a little
  // since.
  const Vector3 placed = sparks[0]->transform().position();
  EXPECT_NEAR(placed.x, play->Number(1) - 1.0f, 0.05f) << "the spray stands on the wall point";
  EXPECT_NEAR(placed.y, play->Number(2), 0.05f);
  EXPECT_NEAR(placed.z, play->Number(3), 0.05f);
  EXPECT_GT(play->Number(0), 0.0f);
  EXPECT_LE(play->Number(0), 1.0f);
  EXPECT_EQ(sparks[1]->calls.Count("Play"), 0u);
  EXPECT_FALSE(r.thrusters->isWallThrusting) << "a firing booster does not count as wall thrusting";
}

TEST_F(ThrusterVisuals, ACutBoosterGrindingAWallCountsAsWallThrustingAndTheLastBoosterDecides) {
  MakeWall({{16.8f, -100.0f}, {16.8f, 3000.0f}}, Tags::MATERIAL_TYPE_SOLID, "Right wall");
  Tick();
  r.input->SetRight(true);
  Tick();
  EXPECT_TRUE(r.thrusters->isWallThrusting) << "the right booster, cut, grinds its wall";
  r.input->SetRight(false);
  r.input->SetLeft(true);
  Tick();
  EXPECT_FALSE(r.thrusters->isWallThrusting)
      << "the left one grinds cut, but the firing right one is examined last";
}

TEST_F(ThrusterVisuals, ThePlayersTrailShaderFollowsTheLinesAndTheFlameColour) {
  trails[0]->color = Platform::Color(0.2f, 0.4f, 0.6f, 1.0f);
  Tick();
  // Each booster moves the one blend a twelfth of the way (5 x 1/60) towards the remap of
  // its lines' values: the grinding left booster first, then the right one (no wall).
  const float grinding = r.thrusters->m_boostValues[0].lineslastCheckBoost[0];
  const float leftTarget = SKV::Utilities::Remap(grinding, 0.0f, 2.0f, 0.05f, 0.15f, true);
  const float afterLeft = leftTarget / 12.0f;
  const float afterRight = afterLeft + (0.05f - afterLeft) / 12.0f;
  EXPECT_GT(grinding, 0.0f);
  EXPECT_NEAR(shader->GetFloat("_DistanceBlend_Trail"), afterRight, 1e-6f);
  EXPECT_EQ(shader->GetColor("_Color_Trail"), Platform::Color(0.2f, 0.4f, 0.6f, 1.0f));
  // Each booster's position: the ship plus half its first line.
  const Platform::Vector4 right = shader->GetGlobalVector("TrailRightPos");
  const Vector3 line = r.thrusters->m_boostValues[0].boostLines[0]->Direction;
  EXPECT_NEAR(right.x, r.ship->m_state.pos.x + line.x * 0.5f, 1e-4f);
  EXPECT_NEAR(right.z, r.ship->m_state.pos.z + line.z * 0.5f, 1e-4f);
}

TEST_F(ThrusterVisuals, PausingFreezesTheCosmeticTrailsAndResumingThaws) {
  r.thrusters->FreezeTrailRenderers(true);
  EXPECT_TRUE(r.thrusters->inPause);
  EXPECT_EQ(cosmetic[0]->pointLife(), Platform::Mathf::Infinity);
  r.thrusters->FreezeTrailRenderers(false);
  EXPECT_FLOAT_EQ(cosmetic[1]->pointLife(), 2.0f);
}

TEST(AnalogueBoost, TheSticksShareCutsTheSameSideAndCapsTheOther) {
  SKV::ShipMacros macros;
  struct Case {
    const char* what;
    float value;         // the stick, negative to the left
    float leftRight;     // the booster's yaw factor
    std::uint8_t flags;  // boost flags
    float power;         // before the step
    float expected;
  };
  const std::uint8_t left = macros.LEFT_BOOST | macros.ANALOGUE_BOOST;
  const std::uint8_t both = left | macros.BOTH_BOOST;
  // f = (|0.6| - 0.25) x 1.33 = 0.4655.
  const Case cases[] = {
      {"same side, its bit set: down, not below 1.1 x (1 - f)", 0.6f, 1.0f, left, 1.1f, 1.1f - 0.1f},
      {"same side, held to 1.1 x (1 - f)", 0.6f, 1.0f, left, 0.6f, 1.1f * (1.0f - 0.4655f)},
      {"same side, other bit: down to nothing", 0.6f, 1.0f,
       static_cast<std::uint8_t>(macros.RIGHT_BOOST | macros.ANALOGUE_BOOST), 0.05f, 0.0f},
      {"other side: capped at f", -0.6f, 1.0f, left, 1.1f, 0.4655f},
      {"other side with both: up to the maximum", -0.6f, 1.0f, both, 1.1f, 1.1f},
      {"inside the dead zone (f = 0): unchanged", 0.2f, 1.0f, left, 0.8f, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SKV::Thrusters::FlameData d;
    d.absMax = 1.1f;
    d.decrease = 6.0f;
    d.leftRightFactor = c.leftRight;
    d.current = c.power;
    SKV::SetupThrustingLines_ShipLogic::AnalogueInput(d, c.power, 0, c.flags, macros, c.value, 1.0f / 60.0f);
    EXPECT_NEAR(d.current, c.expected, 1e-5f);
  }
}

}  // namespace
}  // namespace RaceTests
