// Remote calls: who may make them, where they run, their arguments, the 512-byte limit and
// the reports of refused calls.

#include "RealtimeTestSupport.hpp"

using namespace RealtimeTests;

namespace {

// Sets one ship among three devices in a shared session and checks who may call its remote
// methods, where they run and what gets refused. Device a holds the ship's state authority, b its
// input authority and c neither, so each kind of caller is at hand. A test makes a call inside a
// device's Run, advances the group so the call can travel, then compares the ships' logs and the
// gathered rejections. Both lists pile up, so Clear has to separate one call from the next.
class RpcTest : public RealtimeTest {
 protected:
  void SetUp() override {
    for (const char* name : {"a", "b", "c"}) devices.push_back(&group.AddDevice(name));
    for (Device* d : devices) runners.push_back(Join(*d, "RACE"));
    group.Run(0.2f);
    // The ship belongs to a; b holds its input authority.
    TestShip* owner = devices[0]->Run([&] {
      return runners[0]
          ->Spawn(ShipTemplate(), Vector3(), Quaternion::identity, runners[1]->LocalPlayer())
          ->GetComponent<TestShip>();
    });
    // The id is what the devices share: each looks up its own copy by it, so the spawn must have
    // reached b and c before CopyOn runs.
    id = owner->Object()->Id();
    group.Run(0.3f);
    for (int i = 0; i < 3; ++i) {
      ships.push_back(CopyOn(*runners[i], id));
      // All three runners report into one list, so a refusal on any device counts, but the list
      // does not tell which device it came from.
      runners[i]->Events().RpcRejected.Add([this](NetworkRunner&, const RpcRejection& r) { rejections.push_back(r); });
    }
  }

  // Who ran what, as "a:SetState 3".
  std::vector<std::string> Ran() {
    // Entries come grouped by device and keep their order within one, so the result says nothing
    // about which device ran first. The "spawned" entry is skipped because it comes from setting
    // up.
    std::vector<std::string> ran;
    for (int i = 0; i < 3; ++i)
      for (const std::string& entry : ships[i]->log)
        if (entry != "spawned") ran.push_back(devices[i]->name() + ":" + entry);
    return ran;
  }
  void Clear() {
    for (TestShip* s : ships) s->log.clear();
    rejections.clear();
  }

  std::vector<Device*> devices;
  std::vector<Ref<NetworkRunner>> runners;
  std::vector<TestShip*> ships;
  std::vector<RpcRejection> rejections;
  NetworkId id;
};

}  // namespace

TEST_F(RpcTest, SourceAndTargetRulesDecideWhoMayCallAndWhereItRuns) {
  struct Case {
    const char* what;
    int caller;
    std::function<void(TestShip&)> call;
    // Empty means that the call ran nowhere, not even on the caller.
    std::vector<std::string> ran;  // in device order
    bool refused;
  };
  // The third to join, hence [Player:3] in the expected text.
  const PlayerRef c = runners[2]->LocalPlayer();
  const std::vector<Case> cases = {
      {"owner to all", 0, [](TestShip& s) { s.Rpc_SetState(3); }, {"a:SetState 3", "b:SetState 3", "c:SetState 3"}, false},
      {"owner-only call from another device", 1, [](TestShip& s) { s.Rpc_SetState(4); }, {}, true},
      {"any device to the owner", 2, [](TestShip& s) { s.Rpc_AskOwner(1); }, {"a:AskOwner 1"}, false},
      {"the owner to itself: runs at once, nothing sent", 0, [](TestShip& s) { s.Rpc_AskOwner(2); }, {"a:AskOwner 2"}, false},
      {"to one player", 1, [c](TestShip& s) { s.Rpc_Whisper(c, 5); }, {"c:Whisper 5 to [Player:3]"}, false},
      {"input owner to all", 1, [](TestShip& s) { s.Rpc_LeaveWithParty("p"); },
       {"a:LeaveWithParty 1", "b:LeaveWithParty 1", "c:LeaveWithParty 1"}, false},
      {"input-owner call from the state authority", 0, [](TestShip& s) { s.Rpc_LeaveWithParty("p"); }, {}, true},
  };
  for (const Case& test : cases) {
    Clear();
    devices[test.caller]->Run([&] { test.call(*ships[test.caller]); });
    group.Run(0.3f);
    EXPECT_EQ(Ran(), test.ran) << test.what;
    // Stops the test on a mismatch, because the next check reads rejections[0].
    ASSERT_EQ(rejections.size(), test.refused ? 1u : 0u) << test.what;
    if (test.refused) {
      EXPECT_EQ(rejections[0].kind, RpcRejectionKind::NotAllowed) << test.what;
    }
  }
  // The message dates from the second case; Clear empties the logs and rejections but leaves the
  // console alone.
  EXPECT_TRUE(console.Contains(LogType::Error, "TestShip.Rpc_SetState(int): this device may not make this call"));
}

TEST_F(RpcTest, ACallToAllRunsOnTheCallerAtOnceWithTheSameArguments) {
  devices[0]->Run([&] {
    // Caller's log is read inside the same Run, before the group advances, so the entry can only
    // come from the call itself.
    ships[0]->Rpc_MoveShip(Vector3(1.25f, 0, 0), 359.5f);
    EXPECT_EQ(ships[0]->log.back(), "MoveShip 1.250000 359.500000") << "before any frame";
  });
  group.Run(0.3f);
  EXPECT_EQ(ships[1]->log.back(), "MoveShip 1.250000 359.500000");
  EXPECT_EQ(ships[2]->log.back(), "MoveShip 1.250000 359.500000");
}

TEST_F(RpcTest, CallsOverFiveHundredTwelveBytesAreDroppedAndReported) {
  // The header takes 12 bytes and the text's length 4: 496 characters make exactly 512.
  devices[1]->Run([&] { ships[1]->Rpc_LeaveWithParty(std::string(496, 'x')); });
  group.Run(0.3f);
  // The log holds the text's length rather than the text, so 496 shows that the whole string
  // arrived.
  EXPECT_EQ(Ran(), (std::vector<std::string>{"a:LeaveWithParty 496", "b:LeaveWithParty 496", "c:LeaveWithParty 496"}));
  Clear();
  // One character more: 12 + 4 + 497 = 513 bytes.
  devices[1]->Run([&] { ships[1]->Rpc_LeaveWithParty(std::string(497, 'x')); });
  group.Run(0.3f);
  EXPECT_TRUE(Ran().empty()) << "neither sent nor run, not even by the caller";
  ASSERT_EQ(rejections.size(), 1u);
  EXPECT_EQ(rejections[0].kind, RpcRejectionKind::PayloadTooLarge);
  EXPECT_EQ(rejections[0].bytes, 513u);
  EXPECT_EQ(rejections[0].signature, "TestShip.Rpc_LeaveWithParty(string)");
  EXPECT_TRUE(console.Contains(LogType::Error, "the call takes 513 bytes, more than the 512 allowed"));
}

TEST_F(RpcTest, ReceiversRefuseACallFromAPlayerWhoNoLongerHoldsTheAuthority) {
  group.network().SetLinkConditions(devices[0]->id(), {0.05f, 0.0f, 0.0f});
  // c takes the ship; a hears of it only about 70 ms later and meanwhile still calls as owner.
  devices[2]->Run([&] { ships[2]->Object()->RequestStateAuthority(); });
  group.Step();
  // The scenario depends on this: had a already heard of the change, its own device would refuse
  // the call and no receiver would be tested.
  ASSERT_TRUE(ships[0]->HasStateAuthority());
  Clear();
  devices[0]->Run([&] { ships[0]->Rpc_SetState(7); });
  group.Run(0.5f);
  // On a the call comes first, since it ran while a still counted as owner. All three authority
  // entries appear after the Clear, so the change had not been logged anywhere when a called.
  EXPECT_EQ(Ran(), (std::vector<std::string>{"a:SetState 7", "a:authority [Player:3]", "b:authority [Player:3]",
                                             "c:authority [Player:3]"}))
      << "the call ran only where it was made";
  EXPECT_TRUE(console.Contains(LogType::Warning, "TestShip.Rpc_SetState(int) from [Player:1] refused"));
  EXPECT_TRUE(ships[2]->HasStateAuthority());
}
