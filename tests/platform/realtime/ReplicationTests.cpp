// Network objects across devices: spawning, the state block and its encodings, replication
// of the owner's writes, refused writes, change detection, despawning.

#include <limits>

#include "RealtimeTestSupport.hpp"
#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/tasks/Exceptions.hpp"

using namespace RealtimeTests;

namespace {

// Three devices join one session, the first spawns a test ship, and the tests compare the owner's
// ship with the copies the other devices build from its state. A test changes the owner inside
// device(i).Run, steps the group so the change can travel, then looks the copy up by its network
// id. Index i means the same member in devices and runners, and index 0 is the owner unless a test
// moves the authority. The change detector and text encoding tests also work on the raw state
// words, and one test uses an unspawned ship without any session.
class ReplicationTest : public RealtimeTest {
 protected:
  // The devices join one after another, each waiting until it is in the session, so "a" is player
  // 1, "b" player 2 and "c" player 3. The tests rely on this order for object ids and for the
  // joins a late device sees.
  void SetUp() override {
    for (const char* name : {"a", "b", "c"}) devices.push_back(&group.AddDevice(name));
    for (Device* d : devices) runners.push_back(Join(*d, "RACE"));
    group.Run(0.2f);
  }

  Device& device(int i) { return *devices[i]; }
  NetworkRunner& runner(int i) { return *runners[i]; }

  // Some tests add another device later, so these pointers need the group to keep its devices in
  // place.
  std::vector<Device*> devices;
  std::vector<Ref<NetworkRunner>> runners;
};

}  // namespace

TEST_F(ReplicationTest, ASpawnAppearsOnEveryDeviceWithItsStateAndTheirOwnEngine) {
  std::vector<Engine*> spawnedOn;
  TestShip* owner = device(0).Run([&]() -> TestShip* {
    // The callback given to Spawn writes to the new object before its Spawned runs, so the Laps of
    // 2 belong to the state the object starts with.
    NetworkObject* object = runner(0).Spawn(ShipTemplate(), Vector3(3, 1, 2), Quaternion::identity,
                                            PlayerRef::None(), [](NetworkRunner&, NetworkObject& o) {
                                              o.GetComponent<TestShip>()->SetLaps(2);  // before Spawned
                                            });
    return object->GetComponent<TestShip>();
  });
  ASSERT_NE(owner, nullptr);
  const NetworkId id = owner->Object()->Id();
  // The upper 16 bits of an id hold the number of the player who spawned it: 0x00010005 shifted
  // right by 16 gives 1.
  EXPECT_EQ(id.raw >> 16, 1u) << "numbered in its player's range";
  EXPECT_EQ(owner->log, (std::vector<std::string>{"spawned"})) << "the spawning device calls Spawned at once";
  EXPECT_EQ(owner->Rank(), 6) << "the block starts from the class's defaults";
  EXPECT_TRUE(owner->HasStateAuthority());

  ASSERT_TRUE(group.RunUntil([&] { return CopyOn(runner(1), id) && CopyOn(runner(2), id); }, 1.0f));
  for (int i = 1; i < 3; ++i) {
    TestShip* copy = CopyOn(runner(i), id);
    EXPECT_EQ(copy->log, (std::vector<std::string>{"spawned"}));
    EXPECT_EQ(copy->Laps(), 2);
    EXPECT_EQ(copy->Rank(), 6);
    EXPECT_FALSE(copy->HasStateAuthority());
    EXPECT_EQ(copy->StateAuthority(), runner(0).LocalPlayer());
    // TestShip records Laps inside Spawned. A copy that was spawned first and filled afterwards
    // would have recorded 0 here, even though Laps reads 2 by now.
    EXPECT_EQ(copy->lapsAtSpawn, 2) << "the state is in place when Spawned runs";
    EXPECT_EQ(copy->transform().position(), Vector3(3, 1, 2));
  }
  // Each copy lives in its own device's engine: its callbacks run there.
  for (int i = 0; i < 3; ++i) {
    TestShip* ship = i == 0 ? owner : CopyOn(runner(i), id);
    ship->onRender = [&spawnedOn] { spawnedOn.push_back(Engine::Current()); };
  }
  // One step renders each ship once, in the order the devices were added, so exactly three engines
  // are recorded. A second step would append three more and break the comparison.
  group.Step();
  EXPECT_EQ(spawnedOn, (std::vector<Engine*>{&device(0).engine(), &device(1).engine(), &device(2).engine()}));
}

TEST_F(ReplicationTest, TheOwnersWritesArriveAfterTheLatencyAndNotBefore) {
  // The slower links are set after SetUp, so they delay the spawn and the write but not the joins.
  for (int i = 0; i < 3; ++i) group.network().SetLinkConditions(device(i).id(), {0.05f, 0.0f, 0.0f});
  TestShip* owner = SpawnShip(device(0), runner(0));
  const NetworkId id = owner->Object()->Id();
  ASSERT_TRUE(group.RunUntil([&] { return CopyOn(runner(1), id); }, 1.0f));
  TestShip* copy = CopyOn(runner(1), id);

  device(0).Run([&] { owner->SetSpeed(12.5f); });
  const double written = group.time();  // sent at the end of the owner's next frame
  // One way is 10 ms to the region and 50 ms of link each side: 120 ms, plus up to a tick.
  while (group.time() < written + 0.115) {
    group.Step();
    ASSERT_EQ(copy->Speed(), 0.0f) << "arrived too early, at +" << (group.time() - written);
  }
  EXPECT_TRUE(group.RunUntil([&] { return copy->Speed() == 12.5f; }, 0.1f));
  // The upper bound is the 120 ms of travel, one tick of 1/60 s (about 17 ms) and two simulation
  // steps, as sending and arriving each happen on a step.
  EXPECT_LE(group.time() - written, 0.12 + 2 * DeviceGroup::kStep + 1.0 / 60);
}

TEST_F(ReplicationTest, AWriteWithoutTheStateAuthorityIsRefusedAndChangesNothing) {
  TestShip* owner = SpawnShip(device(0), runner(0));
  const NetworkId id = owner->Object()->Id();
  ASSERT_TRUE(group.RunUntil([&] { return CopyOn(runner(1), id); }, 1.0f));
  TestShip* copy = CopyOn(runner(1), id);
  // A plain value, a text and an array element are tried, because each is written through a
  // different accessor.
  device(1).Run([&] {
    copy->SetLaps(9);
    copy->SetName("cheat");
    copy->Points().Set(0, 7);
  });
  // Each refused write logs one error and throws nothing, so all three lines above run.
  EXPECT_EQ(console.Errors().size(), 3u);
  EXPECT_TRUE(console.Contains(LogType::Error, "TestShip.Laps: only the device holding the state authority"));
  EXPECT_EQ(copy->Laps(), 0);
  EXPECT_EQ(copy->Name(), "");
  EXPECT_EQ(copy->Points().Get(0), 0);
  // The refusal is local. Stepping on shows that nothing was sent either, neither to the owner nor
  // to the third device.
  group.Run(0.3f);
  EXPECT_EQ(owner->Laps(), 0);
  EXPECT_EQ(CopyOn(runner(2), id)->Laps(), 0);
}

TEST(NetworkBehaviour, EveryAccessorFailsBeforeTheObjectIsSpawned) {
  ConsoleCapture console;
  Engine engine;
  TestShip& ship = GameObject::Create("Offline").AddComponent<TestShip>();
  using Quillarc::Framework::InvalidOperationException;
  // Returns the text of the expected exception, or "no error" when nothing was thrown, so a
  // missing throw shows up as a failed comparison. An exception of another type passes through and
  // fails the test.
  auto message = [](const std::function<void()>& f) -> std::string {
    try {
      f();
    } catch (const InvalidOperationException& e) {
      return e.what();
    }
    return "no error";
  };
  EXPECT_EQ(message([&] { ship.Laps(); }),
            "TestShip.Laps: networked state can only be used once the object has been spawned in the session");
  EXPECT_NE(message([&] { ship.SetSpeed(1); }).find("TestShip.Speed:"), std::string::npos);
  EXPECT_NE(message([&] { ship.Name(); }).find("TestShip.Name:"), std::string::npos);
  EXPECT_NE(message([&] { ship.SetUserId("x"); }).find("TestShip.UserId:"), std::string::npos);
  EXPECT_NE(message([&] { ship.Points(); }).find("TestShip.Points:"), std::string::npos);
  // A detector covers the whole state, so its message names the behaviour alone and no property.
  EXPECT_NE(message([&] { ship.GetChangeDetector(); }).find("TestShip:"), std::string::npos);
  EXPECT_FALSE(ship.IsSpawned());
  EXPECT_TRUE(ship.StateWords().empty());
  // A remote call is refused with an error, not thrown.
  EXPECT_FALSE(ship.InvokeRpc(TestShip::kSetState, 3));
  EXPECT_TRUE(console.Contains(LogType::Error, "TestShip.Rpc_SetState(int): remote calls can only be made once"));
}

TEST_F(ReplicationTest, TextsFlagsAndArraysKeepTheirEncodingsAcrossDevices) {
  TestShip* owner = SpawnShip(device(0), runner(0));
  const NetworkId id = owner->Object()->Id();
  ASSERT_TRUE(group.RunUntil([&] { return CopyOn(runner(1), id); }, 1.0f));
  TestShip* copy = CopyOn(runner(1), id);
  device(0).Run([&] {
    owner->SetName("A name longer than sixteen");
    // The text mixes two-byte and four-byte characters with a lone 0xFF, which can never occur in
    // valid UTF-8. Only that byte is replaced; the characters around it must survive.
    owner->SetUserId("Åsa 🚀 \xff end");  // a broken byte becomes U+FFFD
    owner->SetPosition(Vector3(1.5f, -2.0f, 400.0f));
    owner->Points().Set(7, 255);
    owner->Times().Set(3, 0.25f);
    // WriteWord stores the 2 as a plain int, past the flag and bool encodings. The value 2 is what
    // tells the two apart: the flag reads it as false, the bool as true.
    owner->WriteWord(ShipState().Finished.offset, 2);
    owner->WriteWord(ShipState().Boss.offset, 2);
  });
  // Points has 8 elements, so 8 is the first index past the end; the -1 below tests the other
  // side. Both throw, unlike a refused write, which only logs.
  EXPECT_THROW(device(0).Run([&] { owner->Points().Set(8, 1); }), std::out_of_range);
  EXPECT_THROW(owner->Times().Get(-1), std::out_of_range);
  group.Run(0.3f);
  // The name holds 16 characters, so the text is cut after "A name longer th", in the middle of a
  // word.
  EXPECT_EQ(copy->Name(), "A name longer th");
  EXPECT_EQ(copy->UserId(), "Åsa 🚀 \xEF\xBF\xBD end");
  EXPECT_EQ(copy->Position(), Vector3(1.5f, -2.0f, 400.0f));
  EXPECT_EQ(copy->Points().Length(), 8);
  EXPECT_EQ(copy->Points()[7], 255);
  EXPECT_EQ(copy->Times()[3], 0.25f);
  EXPECT_FALSE(copy->Finished()) << "a flag is true only when its word is 1";
  EXPECT_TRUE(copy->BossFlag()) << "a bool is true when its word is not 0";

  // The decoded name is kept while its words stay; an empty text is two zero words.
  const std::string* first = &copy->Name();
  EXPECT_EQ(&copy->Name(), first);
  device(0).Run([&] { owner->SetName(""); });
  group.Run(0.3f);
  EXPECT_EQ(copy->Name(), "");
  const auto words = copy->StateWords();
  EXPECT_EQ(words[ShipState().Name.offset], 0u);
  EXPECT_EQ(words[ShipState().Name.offset + 1], 0u);
}

TEST_F(ReplicationTest, TheChangeDetectorNamesExactlyTheChangedPropertiesInLayoutOrder) {
  TestShip* owner = SpawnShip(device(0), runner(0));
  const NetworkId id = owner->Object()->Id();
  device(0).Run([&] { owner->SetLaps(1); });  // before the copy exists: part of what it starts from
  group.Run(0.3f);
  TestShip* copy = CopyOn(runner(1), id);
  ASSERT_NE(copy, nullptr);
  // Each detector keeps its own picture of the state from the moment it is made, so asking one
  // does not use up the changes the other has yet to report.
  ChangeDetector remote = copy->GetChangeDetector();
  ChangeDetector own = owner->GetChangeDetector();
  EXPECT_TRUE(remote.DetectChanges().empty()) << "what was there when made is no change";

  device(0).Run([&] {
    // The writes are made in the order Name, Points, Speed, while the layout has Speed first. The
    // expected lists below therefore tell layout order from write order.
    owner->SetName("Pilot");
    owner->Points().Set(3, 9);
    owner->SetLaps(1);  // same value: no change
    owner->SetSpeed(3.0f);
  });
  auto names = [](std::span<const std::string_view> changed) {
    return std::vector<std::string>(changed.begin(), changed.end());
  };
  // The indices name the same properties of the layout, in the same order.
  auto indexed = [&](const ChangeDetector& detector) {
    // ChangedProperties describes the latest DetectChanges, so this helper has to be called after
    // names() has asked the same detector.
    std::vector<std::string> out;
    for (std::uint16_t index : detector.ChangedProperties()) out.push_back(owner->StateLayout()->Property(index).name);
    return out;
  };
  // No step lies between the writes and this call: the owner's block changes at once, while the
  // copy needs the 0.3 s that follow.
  EXPECT_EQ(names(own.DetectChanges()), (std::vector<std::string>{"Speed", "Name", "Points"}))
      << "the owner sees its own writes";
  EXPECT_EQ(indexed(own), (std::vector<std::string>{"Speed", "Name", "Points"}));
  group.Run(0.3f);
  EXPECT_EQ(names(remote.DetectChanges()), (std::vector<std::string>{"Speed", "Name", "Points"}));
  EXPECT_EQ(indexed(remote), (std::vector<std::string>{"Speed", "Name", "Points"}));
  EXPECT_TRUE(remote.DetectChanges().empty()) << "asking again reports nothing new";
  EXPECT_TRUE(remote.ChangedProperties().empty());
  device(0).Run([&] { owner->SetSpeed(0.0f); });
  group.Run(0.3f);
  EXPECT_EQ(names(remote.DetectChanges()), (std::vector<std::string>{"Speed"}));
}

TEST_F(ReplicationTest, TheChangeDetectorAgreesWithAWordByWordComparisonOverRandomWrites) {
  // The detector passes over a property's other words once one has named it; against a
  // plain comparison of every word with a copy, over random writes to properties of one to
  // 65 words that straddle its sixteen-word steps and end in a ragged tail, it names the
  // same properties in the same order, and none for writes of the same values.
  TestShip* owner = SpawnShip(device(0), runner(0));
  ASSERT_NE(owner, nullptr);
  const NetworkStateLayout& layout = *owner->StateLayout();
  // The fixed seed repeats the same writes on every run, so a failing round can be reproduced.
  RandomGenerator random(17);
  device(0).Run([&] {
    ChangeDetector detector = owner->GetChangeDetector();
    // This span is a live view of the owner's block, whereas copy holds the words as they were at
    // the end of the previous round.
    const std::span<const std::uint32_t> words = owner->StateWords();
    std::vector<std::uint32_t> copy(words.begin(), words.end());
    // "Pilot" and "Pilote" share their first five characters, so going from one to the other
    // leaves most of the text's words alone. The long text is cut by Name but fits in UserId.
    const char* texts[] = {"", "Pilot", "Pilote", "a rather longer name than sixteen", "\xC3\xA9t\xC3\xA9"};
    for (int round = 0; round < 300; ++round) {
      // The upper bound of Range is exclusive, so a round makes 0 to 7 writes. Rounds without any
      // must report no change.
      const int writes = random.Range(0, 8);
      for (int w = 0; w < writes; ++w) {
        // The values come from very small ranges, so many writes repeat what is already there or
        // undo an earlier write of the same round. Neither may be reported.
        switch (random.Range(0, 9)) {
          case 0: owner->SetLaps(random.Range(0, 3)); break;
          case 1: owner->SetSpeed(static_cast<float>(random.Range(0, 3))); break;
          case 2: owner->SetFinished(random.Range(0, 2) == 1); break;
          case 3: owner->SetPosition(Vector3(0, static_cast<float>(random.Range(0, 2)), 1)); break;
          case 4: owner->SetName(texts[random.Range(0, 5)]); break;
          case 5: owner->SetUserId(texts[random.Range(0, 5)]); break;
          case 6: owner->Points().Set(random.Range(0, 8), static_cast<std::uint8_t>(random.Range(0, 3))); break;
          case 7: owner->Times().Set(random.Range(0, 4), static_cast<float>(random.Range(0, 3))); break;
          default: owner->SetRank(random.Range(0, 3)); break;
        }
      }
      std::vector<std::string_view> expected;
      for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == copy[i]) continue;
        const std::string_view name = layout.Property(layout.WordOwners()[i]).name;
        // The words of a property lie next to each other, so comparing with the last name is
        // enough to list each property once. If four words of Name differ, the first adds "Name"
        // and the other three find it at the back.
        if (expected.empty() || expected.back() != name) expected.push_back(name);
      }
      // The copy moves on to the current words in the same round as the detector does, so both
      // measure the next round from the same point.
      copy.assign(words.begin(), words.end());
      const std::span<const std::string_view> changed = detector.DetectChanges();
      ASSERT_EQ(std::vector<std::string_view>(changed.begin(), changed.end()), expected) << "round " << round;
      ASSERT_EQ(detector.ChangedProperties().size(), expected.size());
      for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(layout.Property(detector.ChangedProperties()[k]).name, expected[k]) << "round " << round;
    }
  });
}

TEST_F(ReplicationTest, ALateJoinerBuildsTheObjectsAsTheyAreNow) {
  TestShip* owner = SpawnShip(device(0), runner(0));
  const NetworkId id = owner->Object()->Id();
  device(0).Run([&] { owner->SetLaps(4); });
  group.Run(0.3f);
  Device& late = group.AddDevice("late");
  std::vector<std::string> order;
  Ref<NetworkRunner> runnerLate = MakeRunner(late);
  // The handlers are added before StartGame, so no event of the join can be missed.
  runnerLate->Events().ConnectedToServer.Add([&](NetworkRunner&) { order.push_back("connected"); });
  runnerLate->Events().PlayerJoined.Add([&](NetworkRunner& r, PlayerRef p) {
    order.push_back("joined " + p.ToString() + (r.FindObject(id) ? " with the ship" : ""));
  });
  late.Run([&] { runnerLate->StartGame(Args("RACE")); });
  ASSERT_TRUE(group.RunUntil([&] { return runnerLate->IsInSession(); }, 2.0f));
  // The copy is looked up as soon as the runner is in the session, without another step, so the
  // objects must be there by then.
  TestShip* copy = CopyOn(*runnerLate, id);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->lapsAtSpawn, 4);
  // The late device hears of the members before it and then of itself as player 4, and the ship
  // can already be found in the first of these calls.
  EXPECT_EQ(order, (std::vector<std::string>{"connected", "joined [Player:1] with the ship",
                                             "joined [Player:2] with the ship", "joined [Player:3] with the ship",
                                             "joined [Player:4] with the ship"}));
}

TEST_F(ReplicationTest, DespawningEndsTheObjectEverywhereAndOnlyItsOwnerMayDoIt) {
  TestShip* owner = SpawnShip(device(0), runner(0));
  const NetworkId id = owner->Object()->Id();
  // The rank differs from the class's default of 6, which makes the copy back into the defaults
  // visible after the despawn.
  device(0).Run([&] { owner->SetRank(2); });
  group.Run(0.3f);
  TestShip* copy = CopyOn(runner(1), id);
  ASSERT_NE(copy, nullptr);

  device(1).Run([&] { runner(1).Despawn(*copy->Object()); });
  EXPECT_TRUE(console.Contains(LogType::Error, "only the device holding the state authority despawns"));
  EXPECT_NE(CopyOn(runner(1), id), nullptr);

  // The refs are taken while all three ships exist. They turn false when a ship is destroyed,
  // which a raw pointer cannot show.
  Ref<TestShip> ownerRef(owner), copyRef(copy), thirdRef(CopyOn(runner(2), id));
  device(0).Run([&] { runner(0).Despawn(*owner->Object()); });
  // Despawned runs inside the Despawn call, but the object itself is destroyed only once the group
  // steps, so owner can still be read here.
  EXPECT_EQ(owner->log.back(), "despawned");
  EXPECT_EQ(owner->rank, 2) << "the block's values went back into the defaults";
  EXPECT_FALSE(owner->Object()->IsValid());
  EXPECT_EQ(runner(0).FindObject(id), nullptr);
  ASSERT_TRUE(group.RunUntil([&] { return !copyRef && !thirdRef; }, 1.0f));
  EXPECT_FALSE(ownerRef);
}

TEST_F(ReplicationTest, DestroyingAnObjectDirectlyDespawnsItFromItsOwner) {
  TestShip* owner = SpawnShip(device(0), runner(0));
  const NetworkId id = owner->Object()->Id();
  group.Run(0.3f);
  Ref<TestShip> copy(CopyOn(runner(1), id));
  ASSERT_TRUE(copy);
  device(0).Run([&] { Object::Destroy(&owner->gameObject()); });
  // Destroy takes effect during the step, and only then does the runner notice the loss and log
  // its warning.
  group.Step();
  EXPECT_TRUE(console.Contains(LogType::Warning, "was destroyed without being despawned"));
  EXPECT_TRUE(group.RunUntil([&] { return !copy; }, 1.0f));
}

TEST_F(ReplicationTest, ShuttingDownTakesTheDevicesObjectsAwayLocally) {
  TestShip* owner = SpawnShip(device(0), runner(0));
  const NetworkId id = owner->Object()->Id();
  group.Run(0.3f);
  TestShip* copy = CopyOn(runner(1), id);
  Ref<TestShip> copyRef(copy);
  device(1).Run([&] { runner(1).Shutdown(); });
  // Shutdown calls Despawned at once, with no state left to read. The ship's log has to be checked
  // before the next step, which destroys it.
  EXPECT_EQ(copy->log.back(), "despawned without state");
  group.Step();
  EXPECT_FALSE(copyRef);
  EXPECT_NE(CopyOn(runner(2), id), nullptr) << "the other devices keep it";
}

TEST_F(ReplicationTest, WritingTheSameTextAgainLeavesTheWordsAsAFreshWriteWould) {
  // The owner writes its texts every frame; a repeat over the words it made changes nothing,
  // and words changed another way since (or a different text) are written in full again.
  TestShip* owner = SpawnShip(device(0), runner(0));
  const NetworkId id = owner->Object()->Id();
  ASSERT_TRUE(group.RunUntil([&] { return CopyOn(runner(1), id); }, 1.0f));
  struct Case {
    const char* property;
    std::uint16_t offset, words;
    std::function<void(std::string_view)> write;
  };
  const TestShipState& s = ShipState();
  const std::vector<Case> cases = {
      {"Name", s.Name.offset, static_cast<std::uint16_t>(2 + s.Name.capacity), [&](std::string_view t) { owner->SetName(t); }},
      {"UserId", s.UserId.offset, static_cast<std::uint16_t>(1 + s.UserId.capacity),
       [&](std::string_view t) { owner->SetUserId(t); }},
  };
  // Returns a copy, because a span would follow the later writes and compare equal to itself.
  const auto words = [&](const Case& c) {
    const auto all = owner->StateWords().subspan(c.offset, c.words);
    return std::vector<std::uint32_t>(all.begin(), all.end());
  };
  for (const Case& c : cases) {
    for (const std::string text : {"Pilot", "A text longer than the sixteen characters", "bad \xff byte", ""}) {
      std::vector<std::uint32_t> fresh;
      device(0).Run([&] {
        // Another text goes in first, so the write after it cannot be skipped as a repeat and
        // leaves the words of a full write.
        c.write("something else first");
        c.write(text);
        fresh = words(c);
        c.write(text);
        EXPECT_EQ(words(c), fresh) << c.property << " '" << text << "' repeated";
        // Words changed behind the text's back: the same text puts them right.
        owner->WriteWord(c.offset, 99);
        owner->WriteWord(static_cast<std::uint16_t>(c.offset + c.words - 1), 7);
        c.write(text);
        EXPECT_EQ(words(c), fresh) << c.property << " '" << text << "' after the words changed";
      });
    }
  }
  device(0).Run([&] {
    owner->SetName("Kim");
    owner->SetUserId("kim-42");
  });
  group.Run(0.3f);
  TestShip* copy = CopyOn(runner(1), id);
  EXPECT_EQ(copy->Name(), "Kim");
  EXPECT_EQ(copy->UserId(), "kim-42");
  // A new owner of the object writes its texts into the block the cloud gave it.
  device(1).Run([&] { copy->Object()->RequestStateAuthority(); });
  ASSERT_TRUE(group.RunUntil([&] { return copy->HasStateAuthority(); }, 1.0f));
  device(1).Run([&] {
    // "Kim" is already in the block, but this device has never written it. The first write thus
    // meets words made elsewhere, and "Lee" must still replace them.
    copy->SetName("Kim");
    copy->SetName("Lee");
    copy->SetUserId("kim-42");
  });
  group.Run(0.3f);
  EXPECT_EQ(owner->Name(), "Lee");
  EXPECT_EQ(owner->UserId(), "kim-42");
}

TEST_F(ReplicationTest, ASpawnAtAPlaceOrTurnThatIsNoNumberGoesToNoOtherDevice) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    Vector3 position;
    Quaternion rotation;
  };
  // The value 3e38 is finite, just below the largest float of about 3.4e38, so a test for infinity
  // and NaN alone would let it through.
  const Case cases[] = {
      {"not a number", Vector3(kNaN, kNaN, kNaN), Quaternion::identity},
      {"endless", Vector3(kInf, kInf, kInf), Quaternion::identity},
      {"one part endless", Vector3(0, -kInf, 0), Quaternion::identity},
      {"beyond any world", Vector3(3e38f, 0, 0), Quaternion::identity},
      {"a turn that is no number", Vector3(0, 1, 0), Quaternion(kNaN, 0, 0, 1)},
      {"a turn of no length", Vector3(0, 1, 0), Quaternion(0, 0, 0, 0)},
  };
  std::vector<NetworkId> refused;
  for (const Case& c : cases)
    device(0).Run([&] {
      // Spawn still returns an object on the spawning device; what is refused is passing it on.
      // The ids are kept to look for copies elsewhere.
      if (NetworkObject* object = runner(0).Spawn(ShipTemplate(), c.position, c.rotation)) refused.push_back(object->Id());
    });
  // All six ids are needed, because refused[k] is matched with cases[k] by index below.
  ASSERT_EQ(refused.size(), std::size(cases));
  // A sound spawn after them still goes, turned as sent, made a unit turn when it was not one.
  const NetworkId sound = device(0).Run([&] {
    // This turn has a length of 2, and dividing by it gives (0, 0, 0, 1), hence the w of 1 checked
    // below.
    return runner(0).Spawn(ShipTemplate(), Vector3(1, 2, 3), Quaternion(0, 0, 0, 2))->Id();
  });
  // The sound ship was spawned last, so waiting for it also gives the six before it time to arrive
  // if they had been sent.
  ASSERT_TRUE(group.RunUntil([&] { return CopyOn(runner(1), sound) && CopyOn(runner(2), sound); }, 1.0f));
  const Quaternion turn = CopyOn(runner(1), sound)->transform().rotation();
  EXPECT_FLOAT_EQ(turn.w, 1.0f);
  for (int i = 1; i < 3; ++i)
    for (std::size_t k = 0; k < refused.size(); ++k)
      EXPECT_EQ(CopyOn(runner(i), refused[k]), nullptr) << cases[k].name << " reached device " << i;
  // Nor does a device that joins later get them.
  Ref<NetworkRunner> late = Join(group.AddDevice("late"), "RACE");
  EXPECT_NE(CopyOn(*late, sound), nullptr);
  for (std::size_t k = 0; k < refused.size(); ++k) EXPECT_EQ(CopyOn(*late, refused[k]), nullptr) << cases[k].name;
}
