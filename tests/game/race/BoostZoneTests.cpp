// Boost zones: charge-zone power and pad strength by race position, the ship's pad
// responder and its flames, the pad flash, the skilled two-gate zone and the screen overlay.

#include "ZoneTestSupport.hpp"
#include "game/presentation/recording/RecordingCameraAddons.hpp"
#include "game/presentation/recording/RecordingChangeShipMaterial.hpp"
#include "game/presentation/recording/RecordingColliderMeshReference.hpp"
#include "game/presentation/recording/RecordingShip_Shake.hpp"
#include "game/race/zones/BoostZoneFlash.hpp"
#include "game/race/zones/BoostZone_InstantBoost.hpp"
#include "game/race/assists/BoostZone_PlayerAssist.hpp"
#include "game/race/zones/BoostZone_Skilled.hpp"
#include "game/race/zones/BoostZone_UI_VFX.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/tween/Tween.hpp"

namespace ZoneTests {
namespace {

using RaceTests::Racer;
using RaceTests::Vector3;
using SKV::BoostZone_PlayerAssist;

// The lead over the average, divided by the scalar and held to -1..1, gives a power from 2.0 one
// scalar behind to 1.25 one scalar ahead. A lead of 50 over 100 is three quarters of the way
// across: 2.0 - 0.75 x 0.75 = 1.4375. For a bot the distances play no part.
TEST(BoostZonePower, TheLocalPlayersChargeZonePowerDropsTheFurtherItLeads) {
  struct Case {
    bool player;
    float average, own, scalar, modifier;
  };
  const Case cases[] = {
      {true, 500, 500, 100, 1.625f},  {true, 500, 600, 100, 1.25f}, {true, 500, 900, 100, 1.25f},
      {true, 500, 400, 100, 2.0f},    {true, 500, 300, 100, 2.0f},  {true, 500, 550, 100, 1.4375f},
      {false, 500, 900, 100, 2.0f},   {false, 500, 100, 100, 2.0f},
      {true, 500, 700, 0, 1.625f},  // no distance scale: level with the average
  };
  for (const Case& c : cases)
    EXPECT_NEAR(BoostZone_PlayerAssist::ChargeZoneModifier(c.player, c.average, c.own, c.scalar), c.modifier, 1e-5f)
        << (c.player ? "player " : "bot ") << c.own << " scalar " << c.scalar;
}

// The strength falls in a straight line from 0.1 level with the average to 0.05 at a lead of 1.5,
// and is flat outside that span. Half-way, at 0.75, it is 0.1 - 0.05 x 0.5 = 0.075.
TEST(BoostZonePower, APadPushesHarderBehindTheAverageButNeverPastPointOne) {
  EXPECT_FLOAT_EQ(BoostZone_PlayerAssist::InstantBoostEffect(500, 500), 0.1f);
  EXPECT_FLOAT_EQ(BoostZone_PlayerAssist::InstantBoostEffect(500, 501.5f), 0.05f);
  EXPECT_FLOAT_EQ(BoostZone_PlayerAssist::InstantBoostEffect(500, 600), 0.05f);
  EXPECT_NEAR(BoostZone_PlayerAssist::InstantBoostEffect(500, 500.75f), 0.075f, 1e-5f);
  EXPECT_FLOAT_EQ(BoostZone_PlayerAssist::InstantBoostEffect(500, 100), 0.1f);
}

using BoostZones = ZoneFixture;

TEST_F(BoostZones, ABotInAChargeZoneAlwaysGetsDoublePower) {
  Racer player = MakePlayer();
  Racer bot = MakeRacer("Bot", Vector3(20, 1, 0));
  races->DistanceScalar = 100.0f;
  races->AvgPlaceDistance = 500.0f;
  // Both racers lead by 100, one full scalar, so by distance alone either would get 1.25; only
  // being player or bot separates the results.
  PathTests::SetRaceDistance(player.racer->placement, 600.0f);
  PathTests::SetRaceDistance(bot.racer->placement, 600.0f);
  BoostZone_PlayerAssist::BoostZone(player.thrusters->m_boostValues, 1, *player.ship);
  BoostZone_PlayerAssist::BoostZone(bot.thrusters->m_boostValues, 1, *bot.ship);
  EXPECT_FLOAT_EQ(player.thrusters->m_boostValues[1].engineModifier, 1.25f);
  EXPECT_FLOAT_EQ(bot.thrusters->m_boostValues[1].engineModifier, 2.0f);
  // Outside the array nothing happens.
  BoostZone_PlayerAssist::BoostZone(bot.thrusters->m_boostValues, 2, *bot.ship);
  BoostZone_PlayerAssist::BoostZone(bot.thrusters->m_boostValues, -1, *bot.ship);
}

class PadResponder : public ZoneFixture {
 protected:
  PadResponder() {
    r = MakePlayer();
    pad = &r.object->AddComponent<SKV::BoostZone_InstantBoost>();
    effect = &r.object->AddComponent<SKV::RecordingParticleSystem>();
    pad->particles = effect;
    r.zone->InstantBoostZone = pad;
    camera = &r.object->AddComponent<SKV::RecordingThrustsCamera>();
    r.ship->m_camera = camera;
    addons = &Platform::GameObject::Create("CameraAddons").AddComponent<SKV::RecordingCameraAddons>();
    races->AvgPlaceDistance = 500.0f;
    // A lead of 0.75 is half-way down the strength range, so a pad gives 0.075 here, a value
    // neither clamped end can produce.
    PathTests::SetRaceDistance(r.racer->placement, 500.75f);
  }
  Racer r;
  SKV::BoostZone_InstantBoost* pad = nullptr;
  SKV::RecordingParticleSystem* effect = nullptr;
  SKV::RecordingThrustsCamera* camera = nullptr;
  SKV::RecordingCameraAddons* addons = nullptr;
};

TEST_F(PadResponder, OfflineAPadSetsTheStrengthPlaysTheEffectAndMovesThePlayersCamera) {
  // The second argument marks a prediction, so this is the real contact. If the multiplier of 3
  // were applied, the strength would be 0.225.
  pad->OnPlayerBoostZoneTriggered(*r.ship, false, 3.0f);
  EXPECT_NEAR(r.ship->boostEffect, 0.075f, 1e-5f) << "the multiplier does not change it";
  EXPECT_TRUE(effect->playing);
  ASSERT_NE(addons->calls.Last("PositionOffset"), nullptr);
  EXPECT_FLOAT_EQ(addons->calls.Last("PositionOffset")->Number(0), 0.33f);
  EXPECT_FLOAT_EQ(addons->calls.Last("PositionOffset")->Number(1), 1.5f);
  EXPECT_EQ(camera->calls.Count("PanShake"), 1u);
  EXPECT_FLOAT_EQ(camera->fovOffset, 5.0f);
}

// Who sends the pad's remote call, and who plays it, shows across devices (the racer's
// visuals tests); here, what stays on this device.
TEST_F(PadResponder, OnlineTheEffectWaitsForTheRemoteCallAndAPredictionOnlySetsTheStrength) {
  network->networked = true;
  pad->OnPlayerBoostZoneTriggered(*r.ship, false, 1.0f);
  EXPECT_FALSE(effect->playing) << "the devices play it on the call";

  // Strength and recorded calls are cleared so that the checks below see only what the prediction
  // does; a 0.075 left by the first call could otherwise pass for its result.
  r.ship->boostEffect = 0.0f;
  camera->calls.Clear();
  addons->calls.Clear();
  pad->OnPlayerBoostZoneTriggered(*r.ship, true, 1.0f);
  EXPECT_NEAR(r.ship->boostEffect, 0.075f, 1e-5f);
  EXPECT_EQ(camera->calls.Count("PanShake"), 0u);
  EXPECT_EQ(addons->calls.Count("PositionOffset"), 0u);
  EXPECT_FALSE(effect->playing);
}

// Each new contact multiplies the overscale by 1.5 up to a cap of 3, and half a second without
// another puts it back to 1.5. The test sets the zone's flag itself and does not call
// OnPlayerBoostZoneTriggered, so the pad's particles stay off throughout.
TEST_F(PadResponder, TwoPadsWithinHalfASecondFlareTheFlamesToTheCap) {
  auto& shake = r.object->AddComponent<SKV::RecordingShip_Shake>();
  pad->shipShake = &shake;
  auto& flame = r.object->AddComponent<SKV::RecordingChangeShipMaterial>();
  Tick();
  EXPECT_FLOAT_EQ(pad->overscaleAmount, 1.5f);

  r.zone->inInstantBoostZone = true;
  Tick();
  EXPECT_FLOAT_EQ(pad->overscaleAmount, 2.25f);
  EXPECT_TRUE(r.thrusters->boostZoneBoosting);
  EXPECT_TRUE(flame.boosting);
  EXPECT_GE(shake.calls.Count("ShipShake"), 1u);
  Tick(5);
  EXPECT_FLOAT_EQ(pad->overscaleAmount, 2.25f) << "one flare per pad contact";

  r.zone->inInstantBoostZone = false;
  // Ten ticks are about 0.17 s. The flag has to be seen off before it can count as a new contact,
  // yet the half second must not run out, or the overscale would start from 1.5 again.
  Tick(10);
  r.zone->inInstantBoostZone = true;
  Tick();
  EXPECT_FLOAT_EQ(pad->overscaleAmount, 3.0f) << "2.25 x 1.5, held to 3";
  EXPECT_NEAR(pad->scaleDownTimer, kStep, 1e-5f) << "the half second starts again";
  r.zone->inInstantBoostZone = false;

  int frames = 0;
  // With one step already on the timer, about 29 more reach half a second; the bounds leave room
  // for rounding. The limit of 100 ends the loop if the flag never drops, and the frame check then
  // fails.
  while (r.thrusters->boostZoneBoosting && frames < 100) {
    Tick();
    ++frames;
  }
  EXPECT_GE(frames, 28);
  EXPECT_LE(frames, 31);
  EXPECT_FLOAT_EQ(pad->overscaleAmount, 1.5f);
  // The flame material is checked a frame after boostZoneBoosting drops, so it need not follow
  // within the same frame.
  Tick();
  EXPECT_FALSE(flame.boosting) << "the flames go back to normal";
  EXPECT_FALSE(effect->playing);
}

TEST_F(BoostZones, APadFlashGoesToWhiteAndBackAndARepeatRestartsIt) {
  Platform::GameObject& padObject = Platform::GameObject::Create("Pad");
  auto shader = Platform::Shader::Create("Pad", {SKV::BoostZoneFlash::kColourProperty});
  std::vector<std::shared_ptr<Platform::Material>> slots;
  for (int i = 0; i < 3; ++i) slots.push_back(std::make_shared<Platform::Material>(shader));
  const Platform::Color base(0.2f, 0.4f, 0.6f, 1.0f);
  slots[2]->SetColor(SKV::BoostZoneFlash::kColourProperty, base);
  auto& mesh = padObject.AddComponent<SKV::RecordingColliderMeshReference>(slots);

  SKV::BoostZoneFlash::FlashBoostZone(mesh);
  Tick(18);  // 0.3 s: white
  ASSERT_NE(mesh.materials[2], slots[2]);
  EXPECT_NEAR(mesh.materials[2]->GetColor(SKV::BoostZoneFlash::kColourProperty).r, 1.0f, 0.05f);
  EXPECT_EQ(slots[2]->GetColor(SKV::BoostZoneFlash::kColourProperty), base) << "the pad's own material is untouched";

  // A second flash mid-way completes the first, puts the pad's material back, starts anew.
  std::shared_ptr<Platform::Material> first = mesh.materials[2];
  SKV::BoostZoneFlash::FlashBoostZone(mesh);
  // Forty ticks are 0.67 s, enough for 0.3 s up to white and the way back. The second flash began
  // while the slot was white, so ending at 0.2 shows that its base colour came from the restored
  // material, not from the interrupted one.
  Tick(40);
  EXPECT_NE(mesh.materials[2], first);
  EXPECT_NEAR(mesh.materials[2]->GetColor(SKV::BoostZoneFlash::kColourProperty).r, base.r, 1e-3f);
  EXPECT_FALSE(mesh.MyTweener.IsActive());

  // A pad without the slot is left alone.
  auto& bare = Platform::GameObject::Create("Bare").AddComponent<SKV::RecordingColliderMeshReference>();
  SKV::BoostZoneFlash::FlashBoostZone(bare);
  EXPECT_EQ(bare.calls.Count("SetMaterialAtIndex"), 0u);
}

// Offsets count from the object, so gate A is at (100, 0, 0) and gate B at (100, 0, 50), each with
// a radius of 10. The ship starts 100 units from A, outside both, so no attempt opens until Place
// moves it.
class SkilledZone : public ZoneFixture {
 protected:
  SkilledZone() {
    Platform::GameObject& object = Platform::GameObject::Create("Skilled");
    object.transform().SetPosition(Vector3(100, 0, 0));
    zone = &object.AddComponent<SKV::BoostZone_Skilled>();
    zone->offsetA = Vector3(0, 0, 0);
    zone->offsetB = Vector3(0, 0, 50);
    zone->radiusA = 10.0f;
    zone->radiusB = 10.0f;
    effect = &object.AddComponent<SKV::RecordingParticleSystem>();
    zone->particles = effect;
    ship = MakeRacer("Bot", Vector3(0, 1, 0));
  }
  void Place(Vector3 position) {
    ship.object->transform().SetPosition(position);
    // The ship is put down at rest, so a speed read after the next tick does not come from earlier
    // movement.
    ship.state().vel = Vector3::zero;
  }
  SKV::BoostZone_Skilled* zone = nullptr;
  SKV::RecordingParticleSystem* effect = nullptr;
  Racer ship;
};

TEST_F(SkilledZone, ThroughAThenBInTimeGivesAPushAlongTheLine) {
  Place(Vector3(100, 1, -5));  // before A, heading for B
  Tick();
  ASSERT_EQ(zone->checkBoost.size(), 1u);
  EXPECT_EQ(effect->position, Vector3(100, 0, 0));
  Tick();
  EXPECT_EQ(zone->checkBoost.size(), 1u) << "one attempt per ship";
  // About 2.2 units from B, inside its radius, and only two ticks after A was entered, so the
  // attempt is still open and the push uses it up.
  Place(Vector3(100, 1, 48));
  Tick();
  EXPECT_TRUE(zone->checkBoost.empty());
  EXPECT_NEAR(ship.state().vel.z, 5.0f, 0.5f) << "boost along A to B";
  EXPECT_EQ(effect->position, Vector3(100, 0, 50));
}

TEST_F(SkilledZone, FromTheWrongSideOrTooLateGivesNothing) {
  // About 5.1 units from A, just as far as the start that counts in the test above; only the side
  // differs.
  Place(Vector3(100, 1, 5));  // past A: coming from the B side
  Tick(3);
  EXPECT_TRUE(zone->checkBoost.empty());

  Place(Vector3(100, 1, -5));
  Tick();
  ASSERT_EQ(zone->checkBoost.size(), 1u);
  Place(Vector3(300, 1, 0));  // away from both gates
  // An attempt lasts 60 ticks, so 61 are just past it. Waiting outside both gates rules out that
  // reaching B used it up.
  Tick(61);
  EXPECT_TRUE(zone->checkBoost.empty()) << "the attempt ran out after a second";
  Place(Vector3(100, 1, 48));
  Tick();
  EXPECT_LT(ship.state().vel.z, 1.0f);
}

TEST_F(BoostZones, TheOverlayFadesInAndOutOnTheAnnouncement) {
  Platform::GameObject& object = Platform::GameObject::Create("Overlay");
  auto& image = object.AddComponent<Platform::UI::Image>();
  image.SetColor(Platform::Color(1, 1, 1, 0));
  auto& overlay = object.AddComponent<SKV::BoostZone_UI_VFX>();
  EXPECT_FLOAT_EQ(overlay.TimeRemainingToFadeIn(), 0.1f);

  BoostZone_PlayerAssist::OnPlayerInstantBoostZoneTriggered.Invoke();
  Tick(6);  // 0.1 s
  EXPECT_NEAR(image.color().a, 0.5f, 0.02f);
  Tick(15);
  EXPECT_NEAR(image.color().a, 0.0f, 1e-3f);

  // Half-way in, a new flash fades in only what is left, from clear.
  BoostZone_PlayerAssist::OnPlayerInstantBoostZoneTriggered.Invoke();
  Tick(3);
  EXPECT_GT(image.color().a, 0.0f);
  overlay.TriggerUIEffect();
  EXPECT_FLOAT_EQ(image.color().a, 0.0f) << "a running flash is cut off";

  overlay.EffectEnabled = false;
  // Thirty ticks outlast the flash started above, so any alpha seen afterwards could only come
  // from the trigger that follows.
  Tick(30);
  overlay.TriggerUIEffect();
  EXPECT_FLOAT_EQ(image.color().a, 0.0f);
  Tick(3);
  EXPECT_FLOAT_EQ(image.color().a, 0.0f);

  // Once disabled it no longer listens.
  overlay.EffectEnabled = true;
  // EffectEnabled is turned back on first, so that only the disabled component can explain the
  // missing flash.
  overlay.SetEnabled(false);
  BoostZone_PlayerAssist::OnPlayerInstantBoostZoneTriggered.Invoke();
  Tick(3);
  EXPECT_FLOAT_EQ(image.color().a, 0.0f);
}

}  // namespace
}  // namespace ZoneTests
