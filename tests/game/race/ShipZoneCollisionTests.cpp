// Track zones as a ship meets them: presence counters, charge zones and pads entered once,
// cutouts, timed cutouts, slow, wind, sponge and push-back zones, switches, and the laps and
// finish of a multi-lap race in both directions.

#include "ZoneTestSupport.hpp"
#include "game/presentation/recording/RecordingCameraAddons.hpp"
#include "game/presentation/recording/RecordingColliderMeshReference.hpp"
#include "game/race/zones/BoostZone_InstantBoost.hpp"
#include "game/race/zones/CutoutZone_RandomThruster.hpp"
#include "game/race/zones/InstantBoostAmount.hpp"
#include "game/race/zones/TimedCutoutZone.hpp"
#include "game/race/zones/SwitchZone.hpp"

namespace ZoneTests {
namespace {

using RaceTests::Racer;
using RaceTests::Vector3;
using SKV::ESoundName;
using Tags = SKV::Utilities::MATERIAL_TYPE;

using ShipZones = ZoneFixture;

// A box around the ship gives real physics contacts here, unlike most tests below, which call the
// enter, stay and exit handlers by hand. Two things outlive the contact by different lengths: the
// counter for a few frames, the sound loop for a second.
TEST_F(ShipZones, AContactFrameSetsTheCounterToFiveAndItCountsDownOncePerFrame) {
  Racer r = MakePlayer();
  FakeSoundCue& slowLoop = r.object->AddComponent<FakeSoundCue>();
  r.zone->zoneSlowPlayerLP = &slowLoop;
  Platform::GameObject& zone = MakeZone(Tags::MATERIAL_TYPE_SLOW, Vector3(0, 1, 0));

  ASSERT_TRUE(TickUntil([&] { return r.zone->inSlowZoneTime > 0; }));
  EXPECT_TRUE(slowLoop.playing) << "the player's slow loop starts on entry ";
  EXPECT_EQ(slowLoop.plays, 1);
  // Each stay sets 5 in the physics step; the ship's level collision counts it down in its frame.
  EXPECT_EQ(r.zone->inSlowZoneTime, 4);
  Tick(3);
  // Every frame in the zone first writes 5 and then takes one off, so 4 is the steady value seen
  // after a Tick. A value falling below 4 here would mean that a physics step missed its stay.
  EXPECT_EQ(r.zone->inSlowZoneTime, 4) << "held while the ship stays in the zone";

  // The last contact frame: the zone goes away, the counter runs out over the next frames.
  zone.GetComponent<Platform::BoxCollider>()->SetEnabled(false);
  // Starting from the steady 4, the first frame without contact leaves 3. The counter reaches 0 on
  // the fourth frame, and the last two samples check that it stops there and does not go negative.
  std::vector<int> counts;
  for (int i = 0; i < 6; ++i) {
    Tick();
    counts.push_back(r.zone->inSlowZoneTime);
  }
  EXPECT_EQ(counts, (std::vector<int>{3, 2, 1, 0, 0, 0}));

  // The loop stops one second after the last contact, not before.
  int framesToStop = 6;
  // The six frames sampled above already passed without contact, so the count starts from them.
  // The limit of 200 ends the loop if the sound never stops, and the check after it then fails
  // instead of the test hanging.
  while (slowLoop.playing && framesToStop < 200) {
    Tick();
    ++framesToStop;
  }
  EXPECT_FALSE(slowLoop.playing);
  // One second is 60 frames at this step. The range leaves a frame or two for where in the frame
  // the timer is set and for rounding.
  EXPECT_GE(framesToStop, 59);
  EXPECT_LE(framesToStop, 62);
  EXPECT_FALSE(r.zone->isPlayingSlowZone);
}

// Two overlapping trigger boxes on one object each report a contact. The ship remembers the
// instance ID of the object, which both boxes share, so the second box is not taken for a new
// zone.
TEST_F(ShipZones, AChargeZoneOfTwoCollidersOfOneObjectIsEnteredOnce) {
  Racer r = MakePlayer();
  int entered = 0;
  r.zone->OnChargeZoneEntered.Add([&] { ++entered; });
  Platform::GameObject& zone = MakeZone(Tags::MATERIAL_TYPE_BOOST, Vector3(0, 1, 0));
  Platform::BoxCollider& second = AddTriggerBox(zone, Vector3(30, 30, 30));

  ASSERT_TRUE(TickUntil([&] { return r.zone->chargeZoneTimer > 0; }));
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(r.zone->isInChargeZone);
  EXPECT_EQ(r.zone->lastChargeZoneID, zone.GetInstanceID());
  EXPECT_NEAR(r.zone->exitChargeZoneTimer, 1.0f - kStep, 1e-5f) << "set by the contact, then this frame's update";
  Tick(5);
  EXPECT_EQ(entered, 1);
  // The boosters ran above normal power this frame.
  EXPECT_TRUE(r.thrusters->inBoost);

  // Leaving one collider ends the zone for the ship (as the exit handler says); entering
  // again later is a new entry.
  second.SetEnabled(false);
  // No frame runs between disabling the collider and these checks, so the exit has to be handled
  // within SetEnabled itself. The remembered ID goes back to 0, which lets the same object count
  // as a new entry later.
  EXPECT_FALSE(r.zone->isInChargeZone);
  EXPECT_EQ(r.zone->lastChargeZoneID, 0);
  // With the first box off as well, the ship is outside the zone altogether. Two frames pass
  // before the second box returns, so the contact that follows is a real entry and not a continued
  // stay.
  zone.GetComponent<Platform::BoxCollider>()->SetEnabled(false);
  Tick(2);
  second.SetEnabled(true);
  ASSERT_TRUE(TickUntil([&] { return entered == 2; }, 10));
}

// The boost count runs 1 for the pad, still 1 for the same pad again, 2 for the other pad, 3 for
// the first pad once more, and 4 after a charge zone exit. Both pads stand far from the origin and
// the test runs no frames, so each entry is a direct call.
TEST_F(ShipZones, TheSameInstantBoostPadTwiceBoostsOnceUntilAnotherPadOrChargeZone) {
  Racer r = MakePlayer();
  auto& responder = r.object->AddComponent<SKV::BoostZone_InstantBoost>();
  r.zone->InstantBoostZone = &responder;
  int boosts = 0;
  r.zone->OnInstantBoostZoneEntered.Add([&] { ++boosts; });

  Platform::GameObject& pad = MakeZone(Tags::MATERIAL_TYPE_INSTANT_BOOST, Vector3(50, 0, 50), {4, 4, 4}, "Pad");
  // The quarter turn points the pad's forward axis along +x. A boost direction taken from the
  // world's forward axis would be +z and fail the direction check below.
  pad.transform().SetEulerAngles(Vector3(0, 90, 0));
  pad.AddComponent<SKV::InstantBoostAmount>().BoostAmount = 2.5f;
  auto& padCollider = *pad.GetComponent<Platform::BoxCollider>();
  Platform::GameObject& other = MakeZone(Tags::MATERIAL_TYPE_INSTANT_BOOST, Vector3(-50, 0, 50), {4, 4, 4}, "Other");

  r.zone->InstantBoostEnterCollision(padCollider, pad);
  EXPECT_EQ(boosts, 1);
  EXPECT_EQ(r.zone->instantBoostZoneTimer, 1);
  EXPECT_TRUE(r.zone->inInstantBoostZone);
  EXPECT_NEAR((r.zone->InstantBoostForwardDir - Vector3(1, 0, 0)).magnitude(), 0.0f, 1e-5f);
  EXPECT_EQ(audio->Played(ESoundName::zone_boost_enter_player), 1u);
  EXPECT_EQ(audio->calls.Count("PlayCharacterVoice"), 1u);
  // Leaving the pad clears the inside flag but not the memory of which pad was last used. That
  // memory is what refuses the boost on the next entry.
  r.zone->InstantBoostExitCollision();
  EXPECT_FALSE(r.zone->inInstantBoostZone);

  // Set to zero by hand so that a second boost would show up as a changed value, even if the event
  // stayed silent.
  r.ship->boostEffect = 0.0f;
  r.zone->InstantBoostEnterCollision(padCollider, pad);
  EXPECT_EQ(boosts, 1) << "the same pad again gives no second boost";
  EXPECT_EQ(r.ship->boostEffect, 0.0f);
  EXPECT_EQ(r.zone->instantBoostZoneTimer, 1) << "the pad still counts as entered";

  // The other pad is given no InstantBoostAmount here and still raises the event, so these two
  // calls together take the count from 1 to 3.
  r.zone->InstantBoostEnterCollision(*other.GetComponent<Platform::BoxCollider>(), other);
  r.zone->InstantBoostEnterCollision(padCollider, pad);
  EXPECT_EQ(boosts, 3) << "another pad in between makes the first one count again";

  // Leaving a charge zone also clears the pad.
  r.zone->ChargeZoneExitCollision(r.thrusters);
  r.zone->InstantBoostEnterCollision(padCollider, pad);
  EXPECT_EQ(boosts, 4);
}

TEST_F(ShipZones, AnOpponentOnAPadPlaysTheOpponentSoundAndAPadWithAMeshFlashes) {
  [[maybe_unused]] Racer player = MakePlayer();  // the local player is another ship
  Racer bot = MakeRacer("Bot", Vector3(10, 1, 0));
  Platform::GameObject& pad = MakeZone(Tags::MATERIAL_TYPE_INSTANT_BOOST, Vector3(50, 0, 50), {4, 4, 4}, "Pad");
  auto shader = Platform::Shader::Create("Pad", {"_Colour2"});
  // The flash works on the material in slot 2, so the mesh needs at least three slots.
  std::vector<std::shared_ptr<Platform::Material>> slots;
  for (int i = 0; i < 3; ++i) slots.push_back(std::make_shared<Platform::Material>(shader));
  auto& mesh = pad.AddComponent<SKV::RecordingColliderMeshReference>(slots);

  bot.zone->InstantBoostEnterCollision(*pad.GetComponent<Platform::BoxCollider>(), pad);
  EXPECT_EQ(audio->Played(ESoundName::zone_boost_enter_opponent), 1u);
  EXPECT_EQ(audio->Played(ESoundName::zone_boost_enter_player), 0u);
  EXPECT_TRUE(mesh.MyTweener.IsActive()) << "the pad flashes";
  // The entry only starts the tween; the material is written as frames advance it, so the checks
  // on the mesh need this Tick. Slot 2 must then hold a different material object, since changing
  // the shared one would recolour everything else that uses it.
  Tick();
  EXPECT_GT(mesh.calls.Count("SetMaterialAtIndex"), 0u);
  EXPECT_NE(mesh.materials[2], slots[2]) << "a material of its own in slot 2";
}

TEST_F(ShipZones, ACutoutZoneCutsTheEnginesAndLetsAStalledShipCreepOn) {
  Racer r = MakePlayer();
  FakeSoundCue& cutoutLoop = r.object->AddComponent<FakeSoundCue>();
  FakeSoundCue& engineLoop = r.object->AddComponent<FakeSoundCue>();
  FakeSoundCue& stall = r.object->AddComponent<FakeSoundCue>();
  r.zone->zoneCutoutPlayerLP = &cutoutLoop;
  r.audio->baseEngineLoop = &engineLoop;
  r.audio->stallSoundCue = &stall;
  // Marked as playing by hand, as otherwise the later check that the engine loop is silent would
  // pass without the handler doing anything.
  engineLoop.playing = true;
  auto& camera = r.object->AddComponent<SKV::RecordingThrustsCamera>();

  r.zone->CutoutZoneEnterCollision(r.thrusters, &camera);
  EXPECT_TRUE(r.zone->hasEngineCutout);
  EXPECT_FLOAT_EQ(r.zone->engineCutoutTime, 1.0f);
  EXPECT_EQ(audio->Played(ESoundName::player_vehicle_engine_cutout), 1u);
  EXPECT_TRUE(cutoutLoop.playing);
  EXPECT_FALSE(engineLoop.playing);
  EXPECT_EQ(stall.stops, 1);
  ASSERT_NE(camera.calls.Last("PanShake"), nullptr);
  EXPECT_FLOAT_EQ(camera.calls.Last("PanShake")->Number(3), 3.0f);

  r.state().vel = Vector3(0.0f, 0.0f, 0.05f);
  // Passing 2 covers both boost entries checked below. The speed of 0.05 lies under the creep
  // speed of 0.15, so this call raises it a little: with a step of 1/60 the blend is 1/120, giving
  // 0.05 + 0.1 / 120 = 0.050833.
  r.zone->CutoutZoneStayCollision(2, r.thrusters, r.state(), kStep);
  EXPECT_EQ(r.zone->inCutoutZoneTime, 5);
  EXPECT_EQ(r.thrusters->m_boostValues[0].engineModifier, 0.0f);
  EXPECT_EQ(r.thrusters->m_boostValues[1].engineModifier, 0.0f);
  // 0.05 towards 0.15 by dt / 2.
  EXPECT_NEAR(r.state().vel.z, 0.05f + 0.1f * (kStep * 0.5f), 1e-6f);
  // Already above 0.15, so easing towards the creep speed would brake the ship. The creep must
  // only help a slow ship.
  r.state().vel = Vector3(0.0f, 0.0f, 0.3f);
  r.zone->CutoutZoneStayCollision(2, r.thrusters, r.state(), kStep);
  EXPECT_FLOAT_EQ(r.state().vel.z, 0.3f) << "a moving ship keeps its speed";

  r.zone->CutoutZoneExitCollision(r.thrusters);
  EXPECT_FALSE(cutoutLoop.playing);
  // The engine sound's cut-out time runs out with the frames.
  Tick(61);
  EXPECT_LE(r.zone->engineCutoutTime, 0.0f);
}

// The active boost is looked at on entry, where it suppresses the sounds, the camera shake and the
// engine cutout flag. The stay handler zeroes the engine modifier regardless, so a boosting ship
// still loses thrust.
TEST_F(ShipZones, ABoostingShipEntersACutoutWithoutEffectsButStillLosesThrustInside) {
  Racer r = MakePlayer();
  FakeSoundCue& cutoutLoop = r.object->AddComponent<FakeSoundCue>();
  r.zone->zoneCutoutPlayerLP = &cutoutLoop;
  auto& camera = r.object->AddComponent<SKV::RecordingThrustsCamera>();
  r.boost->boostActive = true;

  r.zone->CutoutZoneEnterCollision(r.thrusters, &camera);
  EXPECT_FALSE(r.zone->hasEngineCutout);
  EXPECT_EQ(audio->Played(ESoundName::player_vehicle_engine_cutout), 0u);
  EXPECT_EQ(cutoutLoop.plays, 0);
  EXPECT_EQ(camera.calls.Count("PanShake"), 0u);
  r.zone->CutoutZoneStayCollision(2, r.thrusters, r.state(), kStep);
  EXPECT_EQ(r.thrusters->m_boostValues[0].engineModifier, 0.0f);
}

TEST_F(ShipZones, ATimedCutoutHoldsTheLongerDelayAndIsUsedUp) {
  Racer r = MakePlayer();
  Platform::GameObject& hazard = Platform::GameObject::Create("Hazard");
  // The zone is a child of the hazard because the handler destroys the zone's parent object, which
  // takes the zone with it. A zone without a parent would not show this.
  Platform::GameObject& zone = Platform::GameObject::Create("Zone", hazard.transform());
  zone.AddComponent<SKV::TimedCutoutZone>().cutoutDuration = 2.0f;
  auto& particles = r.object->AddComponent<SKV::RecordingParticleSystem>();
  r.racer->timedCutoutParticles = &particles;
  // This reference turns false once its object is destroyed, so it can still be tested afterwards,
  // when the plain C++ reference to the hazard must no longer be used.
  Platform::Ref<Platform::GameObject> hazardRef(hazard);

  r.zone->cutoutTimeDelay = 0.5f;
  // The delay already running is 0.5 and the zone brings 2.0. The larger one wins, not the sum of
  // 2.5, and a shorter zone would not cut a longer delay down.
  r.zone->CutoutTimeZoneEnterCollision(nullptr, zone, 2, r.thrusters);
  EXPECT_FLOAT_EQ(r.zone->cutoutTimeDelay, 2.0f);
  EXPECT_TRUE(particles.playing);
  EXPECT_EQ(r.thrusters->m_boostValues[0].engineModifier, 0.0f);
  Tick();
  EXPECT_FALSE(hazardRef) << "the hazard's parent object is destroyed";
  // The delay runs down by the ship's time and stops at 0.
  EXPECT_NEAR(r.zone->cutoutTimeDelay, 2.0f - kStep, 1e-5f);
  // Together with the Tick above this makes 131 frames, about 2.18 seconds against a delay of 2.
  // The exact comparison with 0 checks that the delay is clamped and does not run below zero.
  Tick(130);
  EXPECT_EQ(r.zone->cutoutTimeDelay, 0.0f);
}

TEST_F(ShipZones, ATimedCutoutWithoutItsMarkerCutsTheEnginesAndDestroysNothing) {
  Racer r = MakePlayer();
  Platform::GameObject& hazard = Platform::GameObject::Create("Hazard");
  Platform::GameObject& zone = Platform::GameObject::Create("Zone", hazard.transform());
  Platform::Ref<Platform::GameObject> hazardRef(hazard);
  r.zone->CutoutTimeZoneEnterCollision(nullptr, zone, 2, r.thrusters);
  EXPECT_EQ(r.zone->cutoutTimeDelay, 0.0f);
  EXPECT_EQ(r.thrusters->m_boostValues[1].engineModifier, 0.0f);
  // The frame gives a destruction requested by the handler time to take effect, so that a hazard
  // removed by mistake would be noticed.
  Tick();
  EXPECT_TRUE(hazardRef);
}

TEST_F(ShipZones, SlowZonesDoNothingWhileTheBoostGrantsImmunity) {
  Racer r = MakePlayer();
  auto& camera = r.object->AddComponent<SKV::RecordingThrustsCamera>();
  r.boost->BoostImmunity = true;
  r.zone->SlowZoneStayCollision(&camera);
  EXPECT_EQ(r.zone->inSlowZoneTime, 0);
  EXPECT_EQ(camera.calls.Count("PanShake"), 0u);
  r.boost->BoostImmunity = false;
  r.zone->SlowZoneStayCollision(&camera);
  EXPECT_EQ(r.zone->inSlowZoneTime, 5);
  EXPECT_FLOAT_EQ(r.zone->leaveSlowZoneTimer, 1.0f);
  ASSERT_NE(camera.calls.Last("PanShake"), nullptr);
  EXPECT_EQ(camera.calls.Last("PanShake")->VectorAt(0), Vector3(0, -1, 0.2f));
  // No frame has run since the previous stay, so the counter still stands at 5 and this contact
  // continues the old one. Had the counter run out in between, it would be a first contact again.
  r.zone->SlowZoneStayCollision(&camera);
  EXPECT_EQ(camera.calls.Count("PanShake"), 1u) << "shaken only on the first contact frame";
}

TEST_F(ShipZones, WindPushesAlongTheZoneUpAxisAndEasesThePlayerCamera) {
  Racer r = MakePlayer();
  auto& addons = Platform::GameObject::Create("CameraAddons").AddComponent<SKV::RecordingCameraAddons>();
  auto& camera = r.object->AddComponent<SKV::RecordingThrustsCamera>();
  Platform::GameObject& wind = MakeZone(Tags::MATERIAL_TYPE_WIND, Vector3(100, 0, 0), {4, 4, 4}, "Wind");
  wind.transform().SetEulerAngles(Vector3(90, 0, 0));  // the zone's up axis is not the world's
  Tick();

  r.zone->WindZoneEnterCollision();
  // The shake is given a callable to ask whether it should go on, not a fixed length. It has to be
  // non-empty before it is called, and its answer follows the wind counter: false after entry
  // alone, true once a stay has set 5.
  ASSERT_TRUE(addons.sustainedShakeIsOn);
  EXPECT_FALSE(addons.sustainedShakeIsOn()) << "the shake lasts while the wind counter runs";
  // Starting from rest leaves the push as the whole velocity. It is 0.05 per second along the
  // zone's up axis, so a DT of 1/60 adds about 0.00083.
  r.state().vel = Vector3::zero;
  r.zone->WindZoneStayCollision(&camera, r.state(), wind);
  EXPECT_TRUE(addons.sustainedShakeIsOn());
  EXPECT_EQ(r.zone->inWindZoneTime, 5);
  const Vector3 expected = wind.transform().up() * 0.05f * r.ship->DT();
  EXPECT_NEAR((r.state().vel - expected).magnitude(), 0.0f, 1e-7f);
  // Both camera values ease from 0 by this fraction towards their targets, 5 for the field of view
  // and 0.5 for the offset. A DT of 1/60 gives t = 1/30, so one call yields about 0.167 and
  // 0.0167.
  const float t = 2.0f * r.ship->DT();
  EXPECT_NEAR(camera.fovOffset, 5.0f * t, 1e-5f);
  EXPECT_NEAR(camera.PlayerOffset, 0.5f * t, 1e-5f);
}

TEST_F(ShipZones, ASpongePushesBackOffTheSurfaceItFoundOnEntryAndCapsTheSpeed) {
  Racer r = MakePlayer();
  // A sponge wall across +x, 3 units ahead of the ship's previous position.
  MakeWall({{3, -20}, {3, 20}}, Tags::MATERIAL_TYPE_SPONGE, "Sponge");
  Tick();
  // The handlers work on this copy, so the velocities written below can be set freely without
  // moving the ship itself.
  SKV::ShipStepState data = r.state();
  data.vel = Vector3(0.5f, 0.0f, 0.0f);
  // The velocity gives the direction of the ray, so it must point at the wall when the entry is
  // handled. The stored direction points into the surface, here +x, and the stay handler pushes
  // against it.
  r.zone->SpongeZoneEnterCollision(Vector3(0, 1, 0), data, RaceTests::kWallMask);
  EXPECT_TRUE(r.zone->m_isInsideSponge);
  EXPECT_NEAR((r.zone->m_lastSpongeProj - Vector3(1, 0, 0)).magnitude(), 0.0f, 1e-4f);

  data.vel = Vector3(0.5f, 0.2f, 0.1f);
  r.zone->SpongeZoneStayCollision(data, macros.get());
  EXPECT_NEAR(data.vel.x, 0.5f - 0.5f, 1e-4f) << "SPONGE_DAMPENING along the normal";
  EXPECT_FLOAT_EQ(data.vel.y, 0.2f);
  EXPECT_FLOAT_EQ(data.vel.z, 0.1f);
  // The ship is already moving away at 9, above the limit of 6, so the push cannot add speed and
  // the length of the velocity is cut to 6.
  data.vel = Vector3(-9.0f, 0.0f, 0.0f);
  r.zone->SpongeZoneStayCollision(data, macros.get());
  EXPECT_NEAR(data.vel.magnitude(), 6.0f, 1e-4f) << "MAX_SPONGE_THRUST_BACK";

  // An entry whose ray finds nothing keeps the previous direction; so does a ship at rest.
  data.vel = Vector3(-0.5f, 0.0f, 0.0f);
  r.zone->SpongeZoneEnterCollision(Vector3(0, 1, 0), data, RaceTests::kWallMask);
  data.vel = Vector3::zero;
  r.zone->SpongeZoneEnterCollision(Vector3(0, 1, 0), data, RaceTests::kWallMask);
  EXPECT_NEAR((r.zone->m_lastSpongeProj - Vector3(1, 0, 0)).magnitude(), 0.0f, 1e-4f);
  r.zone->SpongeZoneExitCollision();
  EXPECT_FALSE(r.zone->m_isInsideSponge);
}

TEST_F(ShipZones, PushBackGrowsOverFiveSecondsAndHoldsTheShipToACrawl) {
  Racer r = MakePlayer();
  MakeWall({{3, -20}, {3, 20}}, Tags::MATERIAL_TYPE_PUSH_BACK, "PushBack");
  Tick();
  SKV::ShipStepState data = r.state();
  data.vel = Vector3(0.5f, 0.0f, 0.0f);
  r.zone->PushBackZoneEnterCollision(Vector3(0, 1, 0), data, RaceTests::kWallMask);
  Platform::GameObject& zone = MakeZone(Tags::MATERIAL_TYPE_PUSH_BACK, Vector3(200, 0, 0), {1, 1, 1});

  // Each call counts as one step of 1/60 second, without running frames. After 120 calls, 2 of the
  // 5 seconds have passed, so the push is 0.0075 x 2 / 5 = 0.003, while the speed of 0.5 is held
  // down to 0.06.
  for (int i = 0; i < 120; ++i) r.zone->PushBackZoneStayCollision(nullptr, data, zone);
  EXPECT_NEAR(r.zone->currentPushBackAmount, 0.003f, 1e-5f);
  EXPECT_NEAR(data.vel.magnitude(), 0.06f, 1e-5f);
  // These calls bring the total to 360, or 6 seconds. That is past the 5 second ramp, so the
  // amount must stay at its maximum of 0.0075 and not grow to 0.009.
  for (int i = 0; i < 240; ++i) r.zone->PushBackZoneStayCollision(nullptr, data, zone);
  EXPECT_FLOAT_EQ(r.zone->currentPushBackAmount, 0.0075f);
  EXPECT_LT(data.vel.x, 0.0f) << "pushed back off the surface";
  r.zone->PushBackZoneExitCollision();
  EXPECT_EQ(r.zone->currentPushBackAmount, 0.0f);
}

TEST_F(ShipZones, ASwitchZoneActivatesItsSwitch) {
  Racer r = MakePlayer();
  Platform::GameObject& zone = Platform::GameObject::Create("Switch");
  int activated = 0;
  zone.AddComponent<SKV::SwitchZone>().onActivated.Add([&] { ++activated; });
  r.zone->SwitchZoneEnterCollision(zone);
  EXPECT_EQ(activated, 1);
  Platform::GameObject& plain = Platform::GameObject::Create("Plain");
  // An object without the SwitchZone component must be passed over quietly, leaving the count as
  // it was.
  r.zone->SwitchZoneEnterCollision(plain);
  EXPECT_EQ(activated, 1);
}

TEST_F(ShipZones, TheRechargeLoopStartedOnEntryStopsAfterAShortPass) {
  Racer r = MakePlayer();
  FakeSoundCue& recharge = r.object->AddComponent<FakeSoundCue>();
  r.zone->zoneBoostRechargeLP = &recharge;
  // The zone gets no collider, so the three direct calls below are its only contacts and nothing
  // renews the loop's timer during the 70 frames, which are one second and ten frames to spare.
  Platform::GameObject& zone = Platform::GameObject::Create("Charge");
  r.boost->boostCharge = 12.0f;
  r.zone->m_lastCharges = 1;

  r.zone->ChargeZoneEnterCollision(r.thrusters, zone);
  EXPECT_TRUE(recharge.playing);
  r.zone->ChargeZoneStayCollision(nullptr, r.thrusters, 2);
  r.zone->ChargeZoneExitCollision(r.thrusters);
  // No charge completed during the pass; a second after the last contact the loop stops.
  Tick(70);
  EXPECT_FALSE(recharge.playing);
  EXPECT_FALSE(r.zone->isPlayingZoneBoostRecharge);
}

TEST_F(ShipZones, TheRandomThrusterClockRunsOnlyInsideACutout) {
  Racer r = MakePlayer();
  auto& clock = r.object->AddComponent<SKV::CutoutZone_RandomThruster>();
  Tick(3);
  EXPECT_EQ(clock.elapsedTime, 0.0f);
  r.zone->inCutoutZoneTime = 100;  // held inside for the test
  // Frames count the value of 100 down, but 31 of them leave it well above zero, so the ship stays
  // inside throughout. The clock ends at 30 steps, one fewer than the frames run.
  Tick(31);
  EXPECT_NEAR(clock.elapsedTime, 30 * kStep, 1e-4f);
  r.zone->inCutoutZoneTime = 0;
  Tick();
  // Leaving sets the clock back to zero instead of pausing it, so the next cutout starts afresh.
  EXPECT_EQ(clock.elapsedTime, 0.0f);
}

// --- laps ------------------------------------------------------------------------------------------

struct Crossing {
  int lapCount;                    // after the crossing
  std::vector<std::string> texts;  // every text shown so far
  // Refers to this crossing alone, unlike the texts, which pile up over the race.
  bool finalMarker;
  bool finished;
};

TEST_F(ShipZones, LapTextsAndSoundsFollowTheLapCountForThreeAndTwoLaps) {
  struct Race {
    int laps;
    std::vector<Crossing> crossings;
  };
  // The lap count starts at -1, so the first crossing only starts lap one and a race of N laps
  // takes N + 1 crossings. The final lap text replaces the numbered one when the count reaches N -
  // 1, which is why the two-lap race never shows "Lap 2".
  const Race races[] = {
      {3,
       {{0, {}, false, false},
        {1, {"Lap 2"}, false, false},
        {2, {"Lap 2", "Final Lap!"}, true, false},
        {3, {"Lap 2", "Final Lap!"}, false, true}}},
      {2, {{0, {}, false, false}, {1, {"Final Lap!"}, true, false}, {2, {"Final Lap!"}, false, true}}},
  };
  for (const Race& race : races) {
    Racer r = MakePlayer("Player" + std::to_string(race.laps));
    AlternatingZones alternating(MakeLapRace(r, race.laps));
    FakePlayScreen& screen = EnterPlayWithScreen();
    int newLaps = 0;
    r.ship->onNewLap.Add([&] { ++newLaps; });
    // Both races share the fixture's recordings. Without clearing them, the checks for exactly one
    // win stinger and one music stop would also count the first race.
    audio->calls.Clear();
    inputStates.changes.clear();

    for (std::size_t i = 0; i < race.crossings.size(); ++i) {
      const Crossing& expected = race.crossings[i];
      SCOPED_TRACE(testing::Message() << race.laps << " laps, crossing " << i + 1);
      // A crossing is ignored while this flag says the ship was already on the line, so it is
      // cleared to make each call a fresh crossing.
      r.data().shipWasFinish = false;
      std::size_t markers = audio->Played(ESoundName::ui_race_lap_final_marker_player);
      r.zone->MultiLapFinishLineZoneEnterCollision();
      EXPECT_EQ(r.ship->myLapCount, expected.lapCount);
      EXPECT_EQ(screen.texts, expected.texts);
      EXPECT_EQ(audio->Played(ESoundName::ui_race_lap_final_marker_player) - markers, expected.finalMarker ? 1u : 0u);
      EXPECT_EQ(r.ship->HasFinishedLevel, expected.finished);
      // The event also fires for the crossing that starts the race, so it runs one ahead of the
      // lap count.
      EXPECT_EQ(newLaps, static_cast<int>(i) + 1);
      EXPECT_EQ(alternating.CountedLaps(), static_cast<int>(i) + 1);
    }
    // The finish: first place wins, with the victory line; music and input stop.
    EXPECT_EQ(audio->Played(ESoundName::stinger_race_win), 1u);
    EXPECT_EQ(audio->Played(ESoundName::stinger_race_lose), 0u);
    EXPECT_EQ(audio->calls.Count("StopMusic"), 1u);
    ASSERT_NE(audio->calls.Last("PlayCharacterVoice"), nullptr);
    EXPECT_EQ(audio->calls.Last("PlayCharacterVoice")->Number(1),
              static_cast<float>(SKV::VoiceData::VoiceLineType::Victory));
    EXPECT_EQ(inputStates.changes, (std::vector<bool>{false}));
    // The ship's lap callback refers to newLaps, which ends with this pass of the loop, so the
    // ship has to go first. The Tick lets the destruction finish before the next race makes its
    // own player.
    Platform::Object::Destroy(r.object);
    Tick();
  }
}

TEST_F(ShipZones, ALosingFinishPlaysTheLoseStingerAndASpectatorHearsNone) {
  Racer r = MakePlayer();
  MakeLapRace(r, 1);
  r.racer->placement.m_place = 3;
  // In a one-lap race a count of 0 means the lap is under way, so the single crossing that follows
  // is the finish.
  r.ship->myLapCount = 0;
  r.zone->MultiLapFinishLineZoneEnterCollision();
  EXPECT_TRUE(r.ship->HasFinishedLevel);
  EXPECT_EQ(audio->Played(ESoundName::stinger_race_lose), 1u);
  EXPECT_EQ(audio->calls.Count("PlayCharacterVoice"), 0u) << "no victory line out of first place";

  Racer other = MakePlayer("Spectating");
  MakeLapRace(other, 1);
  states->ChangeState(SKV::EGameplayState::Spectate);
  other.ship->myLapCount = 0;
  other.zone->MultiLapFinishLineZoneEnterCollision();
  EXPECT_TRUE(other.ship->HasFinishedLevel);
  // The recordings are not cleared between the two racers. The one lose stinger is the first
  // racer's, so unchanged totals mean the spectator's finish added no sound.
  EXPECT_EQ(audio->Played(ESoundName::stinger_race_win), 0u);
  EXPECT_EQ(audio->Played(ESoundName::stinger_race_lose), 1u);
}

TEST_F(ShipZones, AWrongWayCrossingGoesBackToTheFirstNodeWithoutCounting) {
  Racer r = MakePlayer();
  AlternatingZones alternating(MakeLapRace(r, 3));
  r.ship->myLapCount = 1;
  // A placement that has been running backwards marks the crossing as the wrong way. The handler
  // clears the value and returns to the first node, so the next proper crossing can count.
  r.racer->placement.backwards = 4;
  r.zone->MultiLapFinishLineZoneEnterCollision();
  EXPECT_EQ(r.ship->myLapCount, 1);
  EXPECT_EQ(r.racer->placement.backwards, 0);
  EXPECT_EQ(r.racer->placement.node.Get(), m_path.nodes[0]);
  EXPECT_EQ(alternating.CountedLaps(), 0);
}

// The count goes -1 from the first node, -1 with no node, 0 with the override and 1 from the last
// node. Treating a missing node as the start area means that an unknown position never earns a
// lap.
TEST_F(ShipZones, ADirectionalFinishCountsOnlyFromTheEndOfTheLapUnlessOverridden) {
  Racer r = MakePlayer();
  MakeLapRace(r, 3, true);
  r.racer->placement.node = m_path.nodes[0];  // in the start area: crossing backwards
  r.zone->MultiLapFinishLineZoneEnterCollision();
  EXPECT_EQ(r.ship->myLapCount, -1);
  r.racer->placement.node = nullptr;
  r.zone->MultiLapFinishLineZoneEnterCollision();
  EXPECT_EQ(r.ship->myLapCount, -1) << "no node counts as the start area";
  r.ship->overrideFinish = true;
  r.zone->MultiLapFinishLineZoneEnterCollision();
  EXPECT_EQ(r.ship->myLapCount, 0);
  r.ship->overrideFinish = false;
  r.racer->placement.node = m_path.nodes[1];
  r.zone->MultiLapFinishLineZoneEnterCollision();
  EXPECT_EQ(r.ship->myLapCount, 1);
}

TEST_F(ShipZones, CrossingsThatDoNotCount) {
  Racer r = MakePlayer();
  AlternatingZones alternating(MakeLapRace(r, 3));
  r.data().shipWasFinish = true;
  r.zone->MultiLapFinishLineZoneEnterCollision();
  EXPECT_EQ(r.ship->myLapCount, -1) << "still on the line from the previous frame";
  r.data().shipWasFinish = false;
  r.ship->m_isGhost = true;
  r.zone->MultiLapFinishLineZoneEnterCollision();
  EXPECT_EQ(r.ship->myLapCount, -1) << "a ghost";
  r.ship->m_isGhost = false;

  // The tutorial may hold the lap count: the crossing only puts the placement back.
  onboarding->CanIncrementLapCount = false;
  r.zone->MultiLapFinishLineZoneEnterCollision();
  EXPECT_EQ(r.ship->myLapCount, -1);
  EXPECT_EQ(r.racer->placement.node.Get(), m_path.nodes[0]);
  // The alternating zones still move on although the lap count is held, so the two counts may
  // differ. The ignored crossings above added nothing here.
  EXPECT_EQ(alternating.CountedLaps(), 1);
  onboarding->CanIncrementLapCount = true;

  // Rules that say multi-lap without being multi-lap rules: logged, nothing counted.
  auto& plain = Platform::GameObject::Create("Plain").AddComponent<SKV::GameRules>();
  // The race type still says multi-lap, but the rules object is a plain GameRules. The handler has
  // to notice that before using lap data the object does not have.
  races->m_trackReferences = &plain;
  r.zone->MultiLapFinishLineZoneEnterCollision();
  EXPECT_EQ(r.ship->myLapCount, -1);
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "[ShipZoneCollision]"));
}

TEST_F(ShipZones, TheFinishVolumeCountsLapsOnlyOnMultiLapTracks) {
  Racer r = MakePlayer();
  SKV::Multilap& rules = MakeLapRace(r, 3);
  // The rules object stays a Multilap and only its configured type changes, so this shows that the
  // type decides whether laps count.
  rules.Config.Type = SKV::RulesType::Singlelap;
  Platform::GameObject& line = MakeZone(Tags::MATERIAL_TYPE_FINISH, Vector3(0, 1, 0), {40, 20, 40}, "Finish");
  ASSERT_TRUE(TickUntil([&] { return r.data().shipWasFinish; }));
  EXPECT_EQ(r.ship->myLapCount, -1);

  // The flag for being on the line was set even though no lap was counted. Taking the volume away
  // for two frames lets it fall, or else the next contact would be treated as still standing on
  // the line.
  line.GetComponent<Platform::BoxCollider>()->SetEnabled(false);
  Tick(2);
  rules.Config.Type = SKV::RulesType::MultilapReverse;
  line.GetComponent<Platform::BoxCollider>()->SetEnabled(true);
  // The reverse type counts as multi-lap too, so the first counted crossing takes the lap count
  // from -1 to 0.
  ASSERT_TRUE(TickUntil([&] { return r.ship->myLapCount == 0; }, 10));
}

}  // namespace
}  // namespace ZoneTests
