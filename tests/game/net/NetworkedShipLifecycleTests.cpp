// The networked racer's life on a device: the spawn on the owner and on the other devices,
// the remote copy's render steps, and the despawn.

#include <algorithm>

#include "NetTestSupport.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/track/race/SpawnPoint.hpp"

namespace NetTests {
namespace {

class Alone : public NetFixture {
 protected:
  // A single device keeps the session free of other racers, which the test of the first racer
  // depends on.
  Alone() : NetFixture(1) {}
};

TEST_F(Alone, TheFirstRacerOfAnEmptySessionIsTheBoss) {
  ProbeRacer* first = Spawn(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Boss);
  auto* ships = On<SKV::Managers::ShipManager>(0);
  EXPECT_EQ(ships->GetPlayerShip(), first) << "this device's own racer";
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "Player Profile doesn't exist yet"));

  // The boss role and the place as this device's own racer both stay with the first one, even
  // though the same device owns the second.
  ProbeRacer* second = Spawn(0, {5, 1, 0});
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->Boss) << "the session has a racer already";
  EXPECT_EQ(ships->GetPlayerShip(), first);
}

class Lifecycle : public NetFixture {};

TEST_F(Lifecycle, EveryDeviceRegistersTheRacerAndOnlyTheOwnerSimulatesIt) {
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  for (int i = 0; i < 2; ++i) {
    auto* ships = On<SKV::Managers::ShipManager>(i);
    ASSERT_EQ(ships->LoadedShips.size(), 1u) << i;
    // The two devices file the racer under the same network id, but the id leads to the instance
    // that lives on the device asking.
    EXPECT_EQ(ships->GetShipWithID(owner->networkID), i == 0 ? owner : copy) << i;
  }
  EXPECT_EQ(On<SKV::Managers::ShipManager>(0)->GetPlayerShip(), owner);
  EXPECT_EQ(On<SKV::Managers::ShipManager>(1)->GetPlayerShip(), nullptr) << "another device's racer";
  EXPECT_TRUE(owner->MyShip()->enabled());
  EXPECT_FALSE(copy->MyShip()->enabled());
  EXPECT_FALSE(copy->ShipThrusters()->enabled());
  EXPECT_FALSE(copy->input->enabled());
  EXPECT_EQ(copy->playerAuthorityID, owner->playerAuthorityID);
  // Joining as a player's racer triggers one rank recalculation on the other device; the bots in
  // the next test trigger none.
  EXPECT_EQ(Network(1)->rankCalculations, 1) << "a player's racer joined";
}

TEST_F(Lifecycle, ARemoteBotTakesItsOwnersPersonalityAndPathWithinRange) {
  const struct {
    // The second row is out of range on purpose: personality 99 falls back to 0 with a warning,
    // whereas 3 is taken as it is.
    int personality, path, expectedPersonality;
  } cases[] = {{3, 2, 3}, {99, -5, 0}};
  float x = 0.0f;
  for (const auto& c : cases) {
    // The values are written in the spawn callback because the copy reads them as it spawns. x
    // grows by 10 before use, so the two bots stand at 10 and 20 and not on top of each other.
    ProbeRacer* owner = Spawn(0, {x += 10.0f, 1, 0}, [&](ProbeRacer& r) {
      r.IsBot = true;
      r.SetNetworkedBot(1);
      r.SetBotPersonality(c.personality);
      r.SetBotPath(c.path);
    });
    ProbeRacer* copy = CopyOn(1, owner);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsBot);
    EXPECT_EQ(static_cast<int>(copy->followPath->myPersonality), c.expectedPersonality) << c.personality;
    // Without the track's AI paths the driver takes none.
    EXPECT_EQ(copy->followPath->chosenPath, -1) << c.path;
    EXPECT_TRUE(copy->MyShip()->IsAI());
    const auto& bots = On<SKV::Managers::ShipManager>(1)->BotShips;
    EXPECT_NE(std::find(bots.begin(), bots.end(), copy), bots.end());
  }
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "BotPersonality 99"));
  EXPECT_EQ(Network(1)->rankCalculations, 0) << "bots leave the session rank alone";
}

// The kind of track reference decides what counts. With two laps configured, lap 1 is not enough
// even when finished and lap 2 is enough even when not; on the checkpoint track 5 laps do not help
// and -1 does no harm.
TEST_F(Lifecycle, AllLapsAreDoneByTheLapCountOnMultiLapTracksAndByTheFinishElsewhere) {
  ProbeRacer* owner = Spawn(0);
  ASSERT_NE(owner, nullptr);
  owner->quiet = true;
  device(0).Run([&] {
    auto* races = SKV::GameManager::Get<SKV::Managers::RaceManager>();
    auto& laps = Platform::GameObject::Create("Laps").AddComponent<SKV::Multilap>();
    laps.MultilapConfig.TotalLaps = 2;
    races->m_trackReferences = &laps;
    owner->SetNET_Finished(true);
    owner->Laps = 1;
    EXPECT_FALSE(owner->CompletedAllLaps()) << "a lap short, finished or not";
    owner->SetNET_Finished(false);
    owner->Laps = 2;
    EXPECT_TRUE(owner->CompletedAllLaps());

    auto& checkpoints = Platform::GameObject::Create("Checkpoints").AddComponent<SKV::GameRules>();
    checkpoints.Config.Type = SKV::RulesType::Checkpoint;
    // Swapping the track reference switches the rule for the same racer, so the flag and lap
    // values left from above have to be overwritten before each check.
    races->m_trackReferences = &checkpoints;
    owner->Laps = 5;
    EXPECT_FALSE(owner->CompletedAllLaps()) << "whatever the laps say";
    owner->SetNET_Finished(true);
    owner->Laps = -1;
    EXPECT_TRUE(owner->CompletedAllLaps());
  });
}

TEST_F(Lifecycle, ADespawnUnregistersTheRacerAndTellsEachDevice) {
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  // The id is copied now because the racer must not be read once it has despawned.
  const int id = owner->networkID;
  std::vector<int> heard;
  device(1).Run([&] { SKV::NetworkedShip::onPlayerDespawned().Add([&](int gone) { heard.push_back(gone); }); });
  device(0).Run([&] { owner->Despawn(); });
  ASSERT_TRUE(Until([&] { return On<SKV::Managers::ShipManager>(1)->LoadedShips.empty(); }));
  // Comparing the whole vector also rules out a second notification for the same racer.
  EXPECT_EQ(heard, std::vector<int>{id});
  EXPECT_TRUE(On<SKV::Managers::ShipManager>(0)->LoadedShips.empty());
}

TEST_F(Lifecycle, RacersThatOutliveTheirGameRootDespawnWithoutIt) {
  // At quit the game root can go before the session runner, whose shutdown then despawns
  // the racers: their own and the other device's, each reading managers that are gone.
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  // Device 1 now holds a copy of a foreign racer and one of its own, so its shutdown goes through
  // both kinds of despawn.
  ProbeRacer* other = Spawn(1, {6, 1, 0});
  ASSERT_NE(CopyOn(0, other), nullptr);

  // Destruction is not relied on to be immediate, hence the short run and the check that the
  // instance is gone. Without that check the rest could pass with the managers still there.
  device(1).Run([] { Platform::Object::Destroy(&SKV::GameManager::Instance()->gameObject()); });
  group.Run(0.1f);
  ASSERT_EQ(device(1).Run([] { return SKV::GameManager::Instance(); }), nullptr);
  group.Run(0.2f);  // the racers there still run their frames

  device(1).Run([&] { runner(1).Shutdown(true); });
  group.Run(0.2f);
  EXPECT_EQ(device(1).Run([] { return NetworkRunner::Instances().size(); }), 0u);
  EXPECT_EQ(On<SKV::Managers::ShipManager>(0)->GetPlayerShip(), owner) << "the other device races on";
}

TEST_F(Lifecycle, AWaitingCopyIsHeldOnItsSlotUnlessItStandsExactlyThere) {
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  device(1).Run([&] {
    // The slots stand at x = 5 times their index and are turned by 90 degrees, so slot 2 is at
    // (10, 1, 7). Position and heading both differ from the spawn, which makes being placed there
    // visible.
    std::vector<SKV::SpawnPoint*> points;
    for (int i = 0; i < 3; ++i) {
      Platform::GameObject& o = Platform::GameObject::Create("Slot");
      o.transform().SetPosition(Vector3(5.0f * static_cast<float>(i), 1, 7));
      o.transform().SetLocalEulerAngles(Vector3(0, 90, 0));
      auto& point = o.AddComponent<SKV::SpawnPoint>();
      point.spawnIndex = i;
      points.push_back(&point);
    }
    SKV::GameManager::Get<SKV::Managers::ShipManager>()->UpdateSpawnPoints(points);
  });
  device(0).Run([&] {
    owner->spawnID = 2;
    owner->HasSpawned = true;
  });
  ASSERT_TRUE(Until([&] { return copy->SpawnID() == 2; }));
  // Knowing the slot id and standing on the slot are separate things, so one more step is run for
  // the copy to be moved.
  group.Step();
  EXPECT_EQ(copy->transform().position(), Vector3(10, 1, 7));
  EXPECT_EQ(copy->MyShip()->m_state.pos, Vector3(10, 1, 7));
  EXPECT_NEAR(copy->MyShip()->m_state.rotation.y, 90.0f, 1e-3f);

  // The rotation is changed while the position stays exact. It survives the step, which shows that
  // the position alone decides whether the copy is put back.
  device(1).Run([&] { copy->MyShip()->m_state.rotation = Vector3(1, 2, 3); });
  group.Step();
  EXPECT_EQ(copy->MyShip()->m_state.rotation, Vector3(1, 2, 3)) << "on the point already: left alone";
  // An offset of 0.001 is enough to trigger the hold, so the comparison has no tolerance. Putting
  // the copy back also restores the heading of 90 that was overwritten above.
  device(1).Run([&] { copy->transform().SetPosition(Vector3(10.001f, 1, 7)); });
  group.Step();
  EXPECT_EQ(copy->transform().position(), Vector3(10, 1, 7)) << "a millimetre off: put back";
  EXPECT_NEAR(copy->MyShip()->m_state.rotation.y, 90.0f, 1e-3f);
}

TEST_F(Lifecycle, TheCopysVisualsFollowTheOwnersWhateverTheyWereAtTheSpawn) {
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  group.Run(0.1f);
  EXPECT_FALSE(owner->shipVisuals->activeSelf()) << "hidden at the spawn";
  EXPECT_FALSE(copy->shipVisuals->activeSelf());
  device(0).Run([&] { owner->shipVisuals->SetActive(true); });
  ASSERT_TRUE(Until([&] { return copy->shipVisuals->activeSelf(); }));
  EXPECT_TRUE(copy->VisualIsActive);
  // The owner's value does not change here, so a copy that reacted to changes alone would stay
  // hidden. The owner's state has to be applied again and again.
  device(1).Run([&] { copy->shipVisuals->SetActive(false); });  // a local change does not stick
  ASSERT_TRUE(Until([&] { return copy->shipVisuals->activeSelf(); }));
  device(0).Run([&] { owner->shipVisuals->SetActive(false); });
  ASSERT_TRUE(Until([&] { return !copy->shipVisuals->activeSelf(); }));
  // The further run shows that the hidden state lasts and that the earlier local changes do not
  // bring the visuals back.
  group.Run(0.2f);
  EXPECT_FALSE(copy->shipVisuals->activeSelf());
}

}  // namespace
}  // namespace NetTests
