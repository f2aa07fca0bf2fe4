// The racer's visuals: the model with its trails, pilot and effects on the owner and on
// the other devices, the zone effects and the offline set-up.

#include <cmath>
#include <limits>
#include <set>

#include "VisualsTestSupport.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "platform/engine/core/Object.hpp"
#include "game/net/ship/RacerVisualsLink.hpp"

namespace NetTests {
namespace {

using SKV::CharacterItem;
using SKV::ShipItem;
using SKV::TrailItem;

class Visuals : public NetFixture {
 protected:
  // The catalogue has to be filled before a model is built. A base constructor runs first, so
  // derived fixtures can already build models in their own constructors. The call runs inside each
  // device because GameManager::Get then finds that device's manager.
  Visuals() {
    for (int i = 0; i < 2; ++i) device(i).Run([] { FillCatalogue(*SKV::GameManager::Get<FakeCosmeticManager>()); });
  }
};

TEST_F(Visuals, ABuiltModelHandsItsEffectsToTheRacerAndSeatsThePilot) {
  ProbeRacer* owner = Spawn(0);
  device(0).Run([&] { owner->UpdateModel(ShipItem::SHIP::BIRD); });

  SKV::RecordingShipVisuals* visual = BuiltVisual(owner);
  ASSERT_NE(visual, nullptr);
  // The built model hangs under shipVisuals, and the ship refers to that parent instead of the
  // model. The reference therefore still holds after the model is replaced by another.
  EXPECT_EQ(owner->Visuals().CreatedShipVisuals()->transform().parent(), &owner->shipVisuals->transform());
  EXPECT_EQ(owner->ChosenModel(), ShipItem::SHIP::BIRD);
  EXPECT_EQ(owner->MyShip()->shipModel.Get(), owner->shipVisuals.Get()) << "the visual's parent turns with the ship";
  // From here on the pointers are compared for identity: the audio, the racer, its boost ability
  // and its zones must use the effects of this very model, or they would go on driving those of an
  // earlier one.
  EXPECT_EQ(owner->MyShip()->ShipAudio()->shipVisuals.Get(), visual);
  EXPECT_EQ(owner->Visuals().slowParticles().Get(), visual->slowZoneParticles);
  EXPECT_EQ(owner->Visuals().chargeParticles().Get(), visual->chargeZoneParticles);
  EXPECT_EQ(owner->Visuals().cutoutParticles().Get(), visual->cutoutZoneParticles);
  EXPECT_EQ(owner->timedCutoutParticles.Get(), visual->timedCutoutParticles);
  EXPECT_EQ(owner->BoostAbility->overtakeParticles.Get(), visual->overtakeParticles);
  EXPECT_EQ(owner->MyShip()->ZoneCollision()->InstantBoostZone->particles.Get(), visual->instantBoostParticles);

  ASSERT_EQ(owner->BoostAbility->boostLines.size(), 2u);
  for (SKV::ITrailRenderer* line : visual->boostTrails) {
    // The cast reaches the recording type, which keeps what was last set on the line; the
    // interface is enough for the game code.
    auto* recorded = dynamic_cast<SKV::RecordingTrailRenderer*>(line);
    EXPECT_FALSE(recorded->shown) << "hidden until a boost";
    EXPECT_EQ(recorded->color, kBoostLineColour);
  }

  EXPECT_EQ(visual->calls.Count("InitTrails"), 1u);
  EXPECT_EQ(owner->trailList.size(), 2u) << "one trail per booster";
  EXPECT_EQ(owner->ShipThrusters()->shipVisual.Get(), visual);

  Platform::Transform* pilot = owner->CharacterMesh();
  ASSERT_NE(pilot, nullptr);
  EXPECT_EQ(pilot->parent(), &visual->shipMesh->transform());
  // The seat is measured relative to the ship's mesh, the pilot's parent, so it does not depend on
  // where the racer spawned.
  EXPECT_LT((pilot->localPosition() - kPilotSeat).magnitude(), 1e-4f);
  EXPECT_EQ(PilotLogic(owner)->CreatedCharacter(), owner->ChosenCharacter());

  // These three properties are what the other devices build their copies from.
  EXPECT_EQ(owner->ModelChoice(), static_cast<int>(ShipItem::SHIP::BIRD)) << "the owner publishes its choice";
  EXPECT_EQ(owner->TrailChoice(), static_cast<int>(owner->ChosenTrail()));
  EXPECT_EQ(owner->CharChoice(), static_cast<int>(owner->ChosenCharacter()));
}

TEST_F(Visuals, TheSameModelAgainChangesNothingAndAnotherReplacesItKeepingThePilot) {
  ProbeRacer* owner = Spawn(0);
  device(0).Run([&] { owner->UpdateModel(ShipItem::SHIP::AERORIG); });
  // A Ref is kept instead of a raw pointer because it can still be asked whether its object is
  // dead after the model is destroyed.
  const Platform::Ref<Platform::GameObject> first = owner->Visuals().CreatedShipVisuals();
  SKV::RecordingShipVisuals* firstVisual = BuiltVisual(owner);
  ASSERT_TRUE(first);
  const Platform::Ref<Platform::GameObject> pilot = PilotLogic(owner)->Pilot();

  // Asking for the current model again has to be a no-op: the same object stays and InitTrails
  // keeps its count of 1.
  device(0).Run([&] { owner->UpdateModel(ShipItem::SHIP::AERORIG); });
  EXPECT_EQ(owner->Visuals().CreatedShipVisuals(), first);
  EXPECT_EQ(firstVisual->calls.Count("InitTrails"), 1u) << "trails are not built again";

  device(0).Run([&] { owner->UpdateModel(ShipItem::SHIP::BIRD); });
  // The run gives the destruction frames to take effect. firstVisual belongs to the old model and
  // must not be used from here on.
  group.Run(0.05f);
  EXPECT_TRUE(first.IsDead()) << "the old model is destroyed";
  ASSERT_TRUE(owner->Visuals().CreatedShipVisuals());
  EXPECT_NE(owner->Visuals().CreatedShipVisuals(), first);
  ASSERT_TRUE(pilot) << "the pilot outlives the model it sat on";
  EXPECT_EQ(PilotLogic(owner)->Pilot(), pilot.Get());
  // The pilot is the same object as before but has been moved to the new model's mesh. Left under
  // the old one, it would have been destroyed with it.
  EXPECT_EQ(pilot->transform().parent(), &BuiltVisual(owner)->shipMesh->transform());
  EXPECT_EQ(owner->trailList.size(), 2u);
}

TEST_F(Visuals, ARemoteCopyRebuildsWhenTheOwnersChoicesChange) {
  ProbeRacer* owner = Spawn(0);
  device(0).Run([&] { owner->UpdateModel(ShipItem::SHIP::AERORIG); });
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  // The copy must have its first model before the choices change; otherwise the test would only
  // see a first build and not a rebuild.
  ASSERT_TRUE(Until([&] { return BuiltVisual(copy) != nullptr; }));

  device(0).Run([&] {
    owner->UpdateModel(ShipItem::SHIP::BIRD);
    owner->UpdateTrails(TrailItem::TRAIL::RED);
    owner->UpdateCharacter(CharacterItem::CHARACTER::ODILE);
  });
  // Waits for the choices only. The visual is fetched after the further run below, since the one
  // seen earlier belonged to the replaced AERORIG.
  ASSERT_TRUE(Until([&] {
    return copy->ChosenModel() == ShipItem::SHIP::BIRD && copy->ChosenTrail() == TrailItem::TRAIL::RED &&
           copy->ChosenCharacter() == CharacterItem::CHARACTER::ODILE;
  }));
  group.Run(0.05f);
  SKV::RecordingShipVisuals* visual = BuiltVisual(copy);
  ASSERT_NE(visual, nullptr);
  // The last call counts, because trails may be built more than once while the three choices come
  // in. Its first argument is the trail template, which shows the colour that was really used.
  const SKV::PresentationCall* trails = visual->calls.Last("InitTrails");
  ASSERT_NE(trails, nullptr);
  EXPECT_EQ(static_cast<const Platform::Template*>(trails->Object(0))->name(), "Red");
  EXPECT_EQ(PilotLogic(copy)->CreatedCharacter(), CharacterItem::CHARACTER::ODILE);
  EXPECT_EQ(copy->CharacterMesh()->parent(), &visual->shipMesh->transform());
}

TEST_F(Visuals, ChoicesFromThePeerOutsideTheCatalogueKeepWhatIsThere) {
  ProbeRacer* owner = Spawn(0);
  device(0).Run([&] { owner->UpdateModel(ShipItem::SHIP::BIRD); });
  ProbeRacer* copy = CopyOn(1, owner);
  // copy may be null at this point, so the condition tests it first; a missing copy then ends in a
  // failed assertion and not in a crash.
  ASSERT_TRUE(
      Until([&] { return copy && copy->ChosenModel() == ShipItem::SHIP::BIRD && BuiltVisual(copy) != nullptr; }));
  const Platform::Ref<Platform::GameObject> built = copy->Visuals().CreatedShipVisuals();

  device(0).Run([&] {
    // Without quiet the owner would publish its real choices over these. The setters pass the
    // numbers on unchecked, so it is the receiving device that has to refuse them, as the warnings
    // with the same numbers show.
    owner->quiet = true;
    owner->SetModelChoice(99);
    owner->SetTrailChoice(-3);
    owner->SetCharChoice(1000);
  });
  // Nothing is expected to change, so there is no condition to wait for and a fixed time is run
  // instead.
  group.Run(0.2f);
  EXPECT_EQ(copy->ChosenModel(), ShipItem::SHIP::BIRD);
  EXPECT_EQ(copy->Visuals().CreatedShipVisuals(), built);
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "ModelChoice 99"));
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "TrailChoice -3"));
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "CharChoice 1000"));
}

TEST_F(Visuals, AModelWithoutARecordBuildsNothing) {
  ProbeRacer* owner = Spawn(0);
  // UFO is a valid ship value but has no record in the test catalogue. The request must leave no
  // model, no visual and no trails, not a half-built racer.
  device(0).Run([&] { owner->UpdateModel(ShipItem::SHIP::UFO); });
  EXPECT_FALSE(owner->Visuals().CreatedShipVisuals());
  EXPECT_EQ(owner->chosenVisual.Get(), nullptr);
  EXPECT_TRUE(owner->trailList.empty());
  // A later model with a record builds normally.
  device(0).Run([&] { owner->UpdateModel(ShipItem::SHIP::BIRD); });
  EXPECT_NE(BuiltVisual(owner), nullptr);
}

TEST_F(Visuals, APadCrossedByTheOwnersShipFlaresOnEveryDevice) {
  ProbeRacer* owner = Spawn(0);
  device(0).Run([&] { owner->UpdateModel(ShipItem::SHIP::BIRD); });
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_TRUE(Until([&] { return copy && copy->ChosenModel() == ShipItem::SHIP::BIRD && BuiltVisual(copy); }));
  // The effect is looked up again on each call and its Play calls are counted, so the checks
  // compare running totals: after the one real crossing the total stays at 1.
  auto flares = [](const ProbeRacer* racer) {
    auto* effect = dynamic_cast<SKV::RecordingParticleSystem*>(BuiltVisual(racer)->instantBoostParticles);
    return effect->calls.Count("Play");
  };
  // Triggers the zone directly with the prediction flag given, without flying the ship. The run
  // afterwards leaves time for the flare to reach device 1.
  auto cross = [&](bool prediction) {
    device(0).Run([&] {
      SKV::Ship* ship = owner->MyShip();
      ship->ZoneCollision()->InstantBoostZone->OnPlayerBoostZoneTriggered(*ship, prediction, 1.0f);
    });
    group.Run(0.2f);
  };
  cross(true);
  EXPECT_EQ(flares(owner), 0u) << "a prediction shows nothing";
  EXPECT_EQ(flares(copy), 0u);
  cross(false);
  EXPECT_EQ(flares(owner), 1u);
  EXPECT_EQ(flares(copy), 1u);

  // The copy's ship crossing a pad on the other device sends nothing: only the owner does.
  device(1).Run([&] {
    SKV::Ship* ship = copy->MyShip();
    ship->ZoneCollision()->InstantBoostZone->OnPlayerBoostZoneTriggered(*ship, false, 1.0f);
  });
  group.Run(0.2f);
  // Both totals stay at 1, so the copy's crossing does not even flare on the device where it
  // happened.
  EXPECT_EQ(flares(owner), 1u);
  EXPECT_EQ(flares(copy), 1u);
}

class ZoneEffects : public Visuals {};

TEST_F(ZoneEffects, EachEffectFollowsItsZoneWhileTheGameRacesOrSpectates) {
  ProbeRacer* owner = Spawn(0);
  device(0).Run([&] { owner->UpdateModel(ShipItem::SHIP::BIRD); });
  SKV::RecordingShipVisuals* visual = BuiltVisual(owner);
  ASSERT_NE(visual, nullptr);
  auto playing = [](const Platform::Ref<SKV::IParticleSystem>& p) { return p->isPlaying(); };
  auto* shake = owner->GetComponent<SKV::RecordingShip_Shake>();

  // The rows share one racer, and each starts with the effects the row before left playing. Row
  // two must stop the charge and timed effects of row one, and row three must stop slow and cutout
  // although their flags are still set, because the state is NotStarted. The last row checks the
  // timed effect ending as its flag clears.
  const struct {
    SKV::EGameplayState state;
    bool slow, charge, cutout, timed;
    bool expectZones;
  } cases[] = {
      {SKV::EGameplayState::Play, true, true, true, true, true},
      {SKV::EGameplayState::Spectate, true, false, true, false, true},
      {SKV::EGameplayState::NotStarted, true, true, true, true, false},
      {SKV::EGameplayState::Play, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    // The recorder counts over the whole test, so the count before the update is subtracted to get
    // the shakes of this row alone.
    const std::size_t shakes = shake->calls.Count("ShipShake");
    device(0).Run([&] {
      // The state changes before the update, because UpdateZoneParticles decides by the state and
      // flags it finds when called.
      SKV::GameManager::StateManager()->ChangeState(c.state);
      owner->InSlowZone = c.slow;
      owner->InChargeZone = c.charge;
      owner->InCutoutZone = c.cutout;
      owner->InTimedCutoutZone = c.timed;
      owner->UpdateZoneParticles();
    });
    const std::string at = Platform::EnumName(c.state);
    EXPECT_EQ(playing(owner->Visuals().slowParticles()), c.slow && c.expectZones) << at;
    EXPECT_EQ(playing(owner->Visuals().chargeParticles()), c.charge && c.expectZones) << at;
    EXPECT_EQ(playing(owner->Visuals().cutoutParticles()), c.cutout && c.expectZones) << at;
    EXPECT_EQ(playing(owner->timedCutoutParticles), c.timed) << at << ": the timed cut-out shows in any state";
    // The model's own zone visuals are told 1 or 0, so leaving a zone has to be reported as well.
    // For Play in a slow zone the value is 1; for NotStarted with the same flag it is 0.
    EXPECT_EQ(visual->calls.Last("UpdateSlowZoneVFX")->Number(0), c.slow && c.expectZones ? 1.0f : 0.0f) << at;
    EXPECT_EQ(visual->calls.Last("UpdateChargeZoneVFX")->Number(0), c.charge && c.expectZones ? 1.0f : 0.0f) << at;
    EXPECT_EQ(visual->calls.Last("UpdateCutoutZoneVFX")->Number(0), c.cutout && c.expectZones ? 1.0f : 0.0f) << at;
    EXPECT_EQ(shake->calls.Count("ShipShake") - shakes, c.slow && c.expectZones ? 1u : 0u) << at;
  }
  // Only the first two rows shake the ship, so this is the call made while spectating.
  const SKV::PresentationCall* lastShake = shake->calls.Last("ShipShake");
  ASSERT_NE(lastShake, nullptr);
  EXPECT_EQ(lastShake->VectorAt(0), Vector3(0.5f, 0.01f, 0.01f));
}

TEST_F(ZoneEffects, PlayingEffectsAreNotRestartedEveryFrame) {
  ProbeRacer* owner = Spawn(0);
  device(0).Run([&] {
    owner->UpdateModel(ShipItem::SHIP::BIRD);
    SKV::GameManager::StateManager()->ChangeState(SKV::EGameplayState::Play);
    owner->InChargeZone = true;
    // Five updates with the flag held set: Play may be called only when the effect is not yet
    // running. Restarting it each frame would keep the effect at its beginning.
    for (int frame = 0; frame < 5; ++frame) owner->UpdateZoneParticles();
  });
  auto* charge = dynamic_cast<SKV::RecordingParticleSystem*>(owner->Visuals().chargeParticles().Get());
  EXPECT_EQ(charge->calls.Count("Play"), 1u);
  EXPECT_EQ(charge->calls.Count("Stop"), 0u);
}

TEST_F(Visuals, TheOfflineSetUpLeavesASessionShipAlone) {
  ProbeRacer* owner = Spawn(0);
  const int id = owner->networkID;
  // The racer already has its id from the session. A local one in its place would no longer match
  // the id the other devices use for it.
  device(0).Run([&] { owner->SetupForOffline(); });
  EXPECT_EQ(owner->networkID, id);
}

class Offline : public Visuals {
 protected:
  // The base constructor has already filled the catalogues; device 0 is then switched to playing
  // without a session, before a racer is made.
  Offline() { Network(0)->networked = false; }
  // Builds the racer from the template directly, without a session spawn. It has no id of its own
  // until the test calls SetupForOffline.
  ProbeRacer* Make() {
    return device(0).Run(
        [] { return Platform::Object::Instantiate(RacerTemplate())->GetComponent<ProbeRacer>(); });
  }
};

TEST_F(Offline, EachShipGetsItsOwnIdAboveZero) {
  // A set drops duplicates, so a size of four after four inserts proves the ids distinct.
  std::set<int> ids;
  for (int i = 0; i < 4; ++i) {
    ProbeRacer* racer = Make();
    device(0).Run([&] { racer->SetupForOffline(); });
    EXPECT_GT(racer->networkID, 0);
    ids.insert(racer->networkID);
    EXPECT_EQ(racer->placement.MyShip.Get(), racer);
  }
  EXPECT_EQ(ids.size(), 4u);
}


}  // namespace
}  // namespace NetTests

namespace NetTests {
namespace {

// Device 0 owns the racer that moves; device 1 has a player of its own watching it.
class Teleport : public Visuals {
 protected:
  // The model is chosen before the copy is awaited, so the tests start with visuals and trails on
  // both devices. A constructor cannot use ASSERT, hence the EXPECT. The name is set last; its 12
  // characters fit the 16 stored, so markup is all that can be removed from it.
  Teleport() {
    mover = Spawn(0, {0, 1, 0});
    watcher = Spawn(1, {20, 1, 0});
    device(0).Run([&] { mover->UpdateModel(SKV::ShipItem::SHIP::BIRD); });
    copy = CopyOn(1, mover);
    EXPECT_TRUE(Until([&] { return copy && BuiltVisual(copy) != nullptr; }));
    device(0).Run([&] { mover->MyName = "<b>Rival</b>"; });
  }
  // Adds up the Clear calls of all the racer's trails. The totals only grow, so a test takes one
  // before the move and compares afterwards.
  std::size_t TrailClears(const ProbeRacer* racer) {
    std::size_t clears = 0;
    for (const auto& trail : racer->trailList)
      clears += dynamic_cast<SKV::RecordingShipTrail*>(trail.Get())->calls.Count("Clear");
    return clears;
  }
  // The nametag is held through an interface that gives no access to its object, so the cast goes
  // across to Component first.
  static Platform::GameObject& Tag(const ProbeRacer* racer) {
    return dynamic_cast<Platform::Component*>(racer->playerNametag.Get())->gameObject();
  }
  ProbeRacer* mover = nullptr;
  ProbeRacer* watcher = nullptr;
  ProbeRacer* copy = nullptr;
};

TEST_F(Teleport, EveryDeviceMovesTheShipShowsItAndClearsTrailsOnlyForALongJump) {
  // The two jumps lie on either side of the length from which trails are cleared; the exact limit
  // is not fixed here. A long jump without clearing would draw a streak from the old place to the
  // new one.
  const struct {
    float jump;
    bool cleared;
  } cases[] = {{0.5f, false}, {2.0f, true}};
  for (const auto& c : cases) {
    Vector3 to;
    std::size_t ownerClears = 0, copyClears = 0;
    device(0).Run([&] {
      // The target is relative to where the ship stands now, so the second jump starts where the
      // first ended and is really 2 units long.
      to = mover->transform().position() + Vector3(c.jump, 0, 0);
      ownerClears = TrailClears(mover);
    });
    // Taken before the call is sent, as the clears on the copy may happen at any time after it.
    device(1).Run([&] { copyClears = TrailClears(copy); });
    device(0).Run([&] { mover->Rpc_MoveShip(to, 90.0f); });
    ASSERT_TRUE(Until([&] { return (copy->transform().position() - to).magnitude() < 1e-4f; })) << c.jump;
    for (auto [racer, before] : {std::pair{mover, ownerClears}, std::pair{copy, copyClears}}) {
      EXPECT_NEAR(racer->transform().eulerAngles().y, 90.0f, 1e-3f);
      // The ship's own state must move along with the transform, or its next step would start from
      // the old place.
      EXPECT_EQ(racer->MyShip()->m_state.pos, to);
      EXPECT_TRUE(racer->visualsEnabled);
      EXPECT_TRUE(racer->shipVisuals->activeSelf());
      EXPECT_EQ(TrailClears(racer) > before, c.cleared) << c.jump;
    }
  }
  EXPECT_TRUE(Tag(copy).activeSelf()) << "shown over another device's ship";
  EXPECT_EQ(dynamic_cast<SKV::RecordingPlayerNametag*>(copy->playerNametag.Get())->name, "bRival/b")
      << "a peer's name carries no markup";
  EXPECT_FALSE(Tag(mover).activeSelf()) << "no tag over the device's own ship";
}

// What a private session's boss does once its bots are in: every device shows it where it
// stands, with its heading.
TEST_F(Teleport, AShipShownWhereItStandsIsShownThereOnEveryDevice) {
  Vector3 at;
  device(0).Run([&] {
    at = mover->transform().position() + Vector3(4.0f, 0.0f, 0.0f);
    // The place is put on the transform and the heading in the ship's state. MoveToOwnPlace takes
    // no arguments, so the copy can only show both if the racer reads them from itself.
    mover->transform().SetPosition(at);
    mover->MyShip()->m_state.rotation.y = 45.0f;
    mover->MoveToOwnPlace();
  });
  ASSERT_TRUE(Until([&] { return (copy->transform().position() - at).magnitude() < 1e-4f; }));
  EXPECT_NEAR(copy->transform().eulerAngles().y, 45.0f, 1e-3f);
  EXPECT_TRUE(copy->visualsEnabled);
}

TEST_F(Teleport, ASpectatorsTeleportKeepsItsNametagHidden) {
  device(0).Run([&] { mover->localInSpectatorMode = true; });
  // The spectator flag has to arrive before the teleport is sent; otherwise the copy could handle
  // the move as that of a racing ship and show the tag.
  ASSERT_TRUE(Until([&] { return copy->localInSpectatorMode; }));
  device(0).Run([&] { mover->Rpc_MoveShip({3, 1, 0}, 0.0f); });
  ASSERT_TRUE(Until([&] { return (copy->transform().position() - Vector3(3, 1, 0)).magnitude() < 1e-4f; }));
  EXPECT_FALSE(Tag(copy).activeSelf());
  EXPECT_FALSE(Tag(mover).activeSelf());
}

TEST_F(Teleport, AMoveToNoNumberIsIgnored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  device(0).Run([&] { mover->Rpc_MoveShip({nan, 1, 0}, 0.0f); });
  // A refused move gives no position to wait for, so the session just runs on. The owner is
  // checked too, because the call acts on the sending device as well.
  group.Run(0.2f);
  // A single NaN would spread through the sums and comparisons made with the position: a distance
  // to it is NaN, and NaN is never below a limit.
  EXPECT_TRUE(std::isfinite(copy->transform().position().x));
  EXPECT_TRUE(std::isfinite(mover->transform().position().x));
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "Rpc_MoveShip to a place that is no number ignored"));
}

}  // namespace
}  // namespace NetTests
