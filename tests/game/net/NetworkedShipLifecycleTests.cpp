// The networked racer's life on a device: the spawn on the owner and on the other devices,
// the remote copy's render steps, and the despawn.

#include <algorithm>

#include "NetTestSupport.hpp"
#include "game/track/SpawnPoint.hpp"

namespace NetTests {
namespace {

class Alone : public NetFixture {
 protected:
  Alone() : NetFixture(1) {}
};

TEST_F(Alone, TheFirstRacerOfAnEmptySessionIsTheBoss) {
  ProbeRacer* first = Spawn(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Boss);
  auto* ships = On<SKV::Managers::ShipManager>(0);
  EXPECT_EQ(ships->GetPlayerShip(), first) << "this device's own racer";
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "Player Profile doesn't exist yet"));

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
    EXPECT_EQ(ships->GetShipWithID(owner->networkID), i == 0 ? owner : copy) << i;
  }
  EXPECT_EQ(On<SKV::Managers::ShipManager>(0)->GetPlayerShip(), owner);
  EXPECT_EQ(On<SKV::Managers::ShipManager>(1)->GetPlayerShip(), nullptr) << "another device's racer";
  EXPECT_TRUE(owner->MyShip()->enabled());
  EXPECT_FALSE(copy->MyShip()->enabled());
  EXPECT_FALSE(copy->ShipThrusters()->enabled());
  EXPECT_FALSE(copy->input->enabled());
  EXPECT_EQ(copy->playerAuthorityID, owner->playerAuthorityID);
  EXPECT_EQ(Network(1)->rankCalculations, 1) << "a player's racer joined";
}

TEST_F(Lifecycle, ADespawnUnregistersTheRacerAndTellsEachDevice) {
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  const int id = owner->networkID;
  std::vector<int> heard;
  device(1).Run([&] { SKV::NetworkedShip::onPlayerDespawned().Add([&](int gone) { heard.push_back(gone); }); });
  device(0).Run([&] { owner->Despawn(); });
  ASSERT_TRUE(Until([&] { return On<SKV::Managers::ShipManager>(1)->LoadedShips.empty(); }));
  EXPECT_EQ(heard, std::vector<int>{id});
  EXPECT_TRUE(On<SKV::Managers::ShipManager>(0)->LoadedShips.empty());
}

TEST_F(Lifecycle, AWaitingCopyIsHeldOnItsSlotUnlessItStandsExactlyThere) {
  ProbeRacer* owner = Spawn(0);
  ProbeRacer* copy = CopyOn(1, owner);
  ASSERT_NE(copy, nullptr);
  device(1).Run([&] {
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
  group.Step();
  EXPECT_EQ(copy->transform().position(), Vector3(10, 1, 7));
  EXPECT_EQ(copy->MyShip()->m_pos, Vector3(10, 1, 7));
  EXPECT_NEAR(copy->MyShip()->m_rotation.y, 90.0f, 1e-3f);

  device(1).Run([&] { copy->MyShip()->m_rotation = Vector3(1, 2, 3); });
  group.Step();
  EXPECT_EQ(copy->MyShip()->m_rotation, Vector3(1, 2, 3)) << "on the point already: left alone";
  device(1).Run([&] { copy->transform().SetPosition(Vector3(10.001f, 1, 7)); });
  group.Step();
  EXPECT_EQ(copy->transform().position(), Vector3(10, 1, 7)) << "a millimetre off: put back";
  EXPECT_NEAR(copy->MyShip()->m_rotation.y, 90.0f, 1e-3f);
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
  device(1).Run([&] { copy->shipVisuals->SetActive(false); });  // a local change does not stick
  ASSERT_TRUE(Until([&] { return copy->shipVisuals->activeSelf(); }));
  device(0).Run([&] { owner->shipVisuals->SetActive(false); });
  ASSERT_TRUE(Until([&] { return !copy->shipVisuals->activeSelf(); }));
  group.Run(0.2f);
  EXPECT_FALSE(copy->shipVisuals->activeSelf());
}

}  // namespace
}  // namespace NetTests
