// State authority: requests, the notice on every device, who writes afterwards, and objects
// whose owner left.

#include "RealtimeTestSupport.hpp"

using namespace RealtimeTests;

namespace {

class AuthorityTest : public RealtimeTest {
 protected:
  void SetUp() override {
    for (const char* name : {"a", "b", "c"}) devices.push_back(&group.AddDevice(name));
    for (Device* d : devices) runners.push_back(Join(*d, "RACE"));
    group.Run(0.2f);
    owner = SpawnShip(*devices[0], *runners[0]);
    id = owner->Object()->Id();
    group.Run(0.3f);
    for (int i = 0; i < 3; ++i) {
      ships.push_back(i == 0 ? owner : CopyOn(*runners[i], id));
      runners[i]->Events().StateAuthorityChanged.Add([this, i](NetworkRunner&, NetworkObject& o) {
        notices.push_back(devices[i]->name() + " " + o.StateAuthority().ToString());
      });
    }
  }

  std::vector<Device*> devices;
  std::vector<Ref<NetworkRunner>> runners;
  std::vector<TestShip*> ships;
  std::vector<std::string> notices;
  TestShip* owner = nullptr;
  NetworkId id;
};

}  // namespace

TEST_F(AuthorityTest, ARequestMovesTheAuthorityAndEveryDeviceHearsOfIt) {
  devices[1]->Run([&] { ships[1]->Object()->RequestStateAuthority(); });
  ASSERT_TRUE(group.RunUntil([&] { return notices.size() == 3; }, 1.0f));
  std::sort(notices.begin(), notices.end());
  EXPECT_EQ(notices, (std::vector<std::string>{"a [Player:2]", "b [Player:2]", "c [Player:2]"}));
  for (TestShip* ship : ships) EXPECT_EQ(ship->log.back(), "authority [Player:2]");
  EXPECT_TRUE(ships[1]->HasStateAuthority());
  EXPECT_FALSE(ships[0]->HasStateAuthority());

  // The new owner writes and everyone follows; the old owner's writes are refused.
  devices[1]->Run([&] { ships[1]->SetLaps(3); });
  devices[0]->Run([&] { ships[0]->SetLaps(8); });
  EXPECT_TRUE(console.Contains(LogType::Error, "TestShip.Laps: only the device holding the state authority"));
  group.Run(0.3f);
  for (TestShip* ship : ships) EXPECT_EQ(ship->Laps(), 3);
}

TEST_F(AuthorityTest, WhatTheOldOwnerWroteJustBeforeTheHandOverIsNotLost) {
  // The old owner's write reaches the cloud just before the request, so the cloud never
  // relays it to the requester (which writes from then on): the grant carries the cloud's
  // block, and nobody ends up with an older value.
  devices[0]->Run([&] { owner->SetSpeed(5.0f); });
  devices[2]->Run([&] { ships[2]->Object()->RequestStateAuthority(); });
  ASSERT_TRUE(group.RunUntil([&] { return ships[2]->HasStateAuthority(); }, 1.0f));
  EXPECT_EQ(ships[2]->Speed(), 5.0f);
  group.Run(0.5f);
  for (TestShip* ship : ships) EXPECT_EQ(ship->Speed(), 5.0f);
  devices[2]->Run([&] { ships[2]->SetSpeed(6.0f); });
  group.Run(0.3f);
  for (TestShip* ship : ships) EXPECT_EQ(ship->Speed(), 6.0f);
}

TEST_F(AuthorityTest, WhenTwoDevicesAskTheLastRequestTheCloudTakesWins) {
  devices[1]->Run([&] { ships[1]->Object()->RequestStateAuthority(); });
  devices[2]->Run([&] { ships[2]->Object()->RequestStateAuthority(); });
  group.Run(0.5f);
  const PlayerRef winner = ships[0]->StateAuthority();
  EXPECT_TRUE(winner == runners[1]->LocalPlayer() || winner == runners[2]->LocalPlayer());
  int holders = 0;
  for (TestShip* ship : ships) {
    EXPECT_EQ(ship->StateAuthority(), winner) << "every device agrees";
    holders += ship->HasStateAuthority();
  }
  EXPECT_EQ(holders, 1);
}

TEST_F(AuthorityTest, AnObjectWhoseOwnerLeftStaysWithoutAuthorityUntilClaimed) {
  TestShip* mine = SpawnShip(*devices[0], *runners[0], OwnShipTemplate());
  const NetworkId mineId = mine->Object()->Id();
  group.Run(0.3f);
  TestShip* copy = CopyOn(*runners[1], mineId);
  ASSERT_NE(copy, nullptr);
  devices[0]->Run([&] { runners[0]->Shutdown(); });
  ASSERT_TRUE(group.RunUntil([&] { return ships[1]->StateAuthority().IsNone(); }, 1.0f));
  group.Run(0.1f);
  EXPECT_TRUE(ships[2]->StateAuthority().IsNone());
  EXPECT_EQ(ships[1]->log.back(), "authority [Player:None]");
  EXPECT_FALSE(ships[1]->HasStateAuthority());
  devices[1]->Run([&] {
    ships[1]->Object()->RequestStateAuthority();
    copy->Object()->RequestStateAuthority();
  });
  group.Run(0.3f);
  EXPECT_TRUE(ships[1]->HasStateAuthority());
  EXPECT_EQ(ships[2]->StateAuthority(), runners[1]->LocalPlayer());
  EXPECT_TRUE(copy->HasStateAuthority()) << "its holder left: anyone may take it";
}

TEST_F(AuthorityTest, AnotherMembersObjectIsNotTakenUnlessItAllowsItAndRefusalsCostNothing) {
  TestShip* mine = SpawnShip(*devices[0], *runners[0], OwnShipTemplate());
  const NetworkId mineId = mine->Object()->Id();
  group.Run(0.3f);
  std::vector<TestShip*> copies = {mine, CopyOn(*runners[1], mineId), CopyOn(*runners[2], mineId)};
  ASSERT_NE(copies[1], nullptr);
  ASSERT_NE(copies[2], nullptr);
  EXPECT_FALSE(copies[1]->Object()->AllowStateAuthorityOverride());
  EXPECT_TRUE(ships[1]->Object()->AllowStateAuthorityOverride()) << "the copies know what the template said";

  // A forger asks for it every frame; the owner writes on as if nothing happened.
  const std::size_t noticesBefore = notices.size();
  for (int frame = 0; frame < 60; ++frame) {
    devices[2]->Run([&] {
      for (int i = 0; i < 50; ++i) copies[2]->Object()->RequestStateAuthority();
    });
    group.Step();
  }
  devices[0]->Run([&] { mine->SetLaps(4); });
  group.Run(0.3f);
  EXPECT_EQ(notices.size(), noticesBefore) << "no device heard of a change";
  for (TestShip* copy : copies) {
    EXPECT_EQ(copy->StateAuthority(), runners[0]->LocalPlayer());
    EXPECT_EQ(copy->Laps(), 4);
  }
  EXPECT_TRUE(mine->HasStateAuthority());

  // Once its owner allows it, the same request succeeds.
  devices[0]->Run([&] { mine->Object()->SetAllowStateAuthorityOverride(true); });
  group.Run(0.1f);
  EXPECT_TRUE(copies[1]->Object()->AllowStateAuthorityOverride()) << "the copies follow";
  devices[2]->Run([&] { copies[2]->Object()->RequestStateAuthority(); });
  ASSERT_TRUE(group.RunUntil([&] { return copies[2]->HasStateAuthority(); }, 1.0f));
  group.Run(0.1f);
  EXPECT_FALSE(mine->HasStateAuthority());
  EXPECT_EQ(copies[1]->StateAuthority(), runners[2]->LocalPlayer());
}

TEST_F(AuthorityTest, WritesAnywhereInTheBlockReachEveryDeviceBeforeAndAfterAHandOver) {
  // The block spans more than one 64-word window: runs across the windows' edge, a window
  // that goes quiet while the other changes, and a new writer starting from scratch.
  const auto words = static_cast<std::uint16_t>(owner->StateWords().size());
  ASSERT_GT(words, 64u);
  const auto sameEverywhere = [&] {
    const std::vector<std::uint32_t> expected(ships[0]->StateWords().begin(), ships[0]->StateWords().end());
    for (TestShip* ship : ships)
      if (!std::equal(expected.begin(), expected.end(), ship->StateWords().begin(), ship->StateWords().end()))
        return false;
    return true;
  };
  const auto writeOn = [&](int device, std::initializer_list<std::uint16_t> offsets, int value) {
    devices[device]->Run([&] {
      for (const std::uint16_t offset : offsets) ships[device]->WriteWord(offset, value);
    });
    group.Step();
  };
  writeOn(0, {62, 63, 64, 65}, 1);
  writeOn(0, {0, static_cast<std::uint16_t>(words - 1)}, 2);
  writeOn(0, {3, 4}, 3);  // the second window stays quiet from here
  writeOn(0, {5}, 4);
  group.Run(0.3f);
  EXPECT_TRUE(sameEverywhere());
  EXPECT_EQ(static_cast<int>(ships[1]->StateWords()[64]), 1);
  EXPECT_EQ(static_cast<int>(ships[2]->StateWords()[words - 1]), 2);

  devices[1]->Run([&] { ships[1]->Object()->RequestStateAuthority(); });
  ASSERT_TRUE(group.RunUntil([&] { return ships[1]->HasStateAuthority(); }, 1.0f));
  writeOn(1, {70, 71}, 5);  // the first window stays quiet now
  writeOn(1, {63, 64}, 6);
  writeOn(1, {static_cast<std::uint16_t>(words - 2), static_cast<std::uint16_t>(words - 1)}, 7);
  group.Run(0.3f);
  EXPECT_TRUE(sameEverywhere());
  EXPECT_EQ(static_cast<int>(ships[0]->StateWords()[71]), 5);
  EXPECT_EQ(static_cast<int>(ships[2]->StateWords()[63]), 6);
  EXPECT_EQ(static_cast<int>(ships[0]->StateWords()[words - 1]), 7);
  EXPECT_EQ(static_cast<int>(ships[2]->StateWords()[5]), 4);
}
