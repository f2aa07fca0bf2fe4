// Loss and jitter drawn from a seed: the same seed replays the same race, event for event,
// and whatever is lost on the way, every device ends up with the owner's state.

#include <sstream>

#include "RealtimeTestSupport.hpp"

using namespace RealtimeTests;

namespace {

struct RaceLog {
  std::vector<std::string> events;
  NetworkStats stats;
};

// Three devices over lossy, jittery links race one ship for ten seconds: the owner writes every
// frame, calls every 50 frames, the ship changes hands at frame 200. Every device's view is
// logged each frame.
RaceLog RunRace(int seed) {
  TempFolder temp;
  NetworkSettings settings;
  settings.seed = seed;
  settings.regions = {{"eu", 0.02f}};
  DeviceGroup group(settings, temp.path());
  RaceLog log;
  int frame = 0;
  auto note = [&](const std::string& device, const std::string& what) {
    log.events.push_back(std::to_string(frame) + " " + device + " " + what);
  };

  const LinkConditions link{0.03f, 0.04f, 0.2f};
  std::vector<Device*> devices;
  std::vector<Ref<NetworkRunner>> runners;
  for (const char* name : {"a", "b", "c"}) {
    Device& device = group.AddDevice(name, link);
    devices.push_back(&device);
    Ref<NetworkRunner> runner = MakeRunner(device);
    runner->Events().PlayerJoined.Add([&, name](NetworkRunner&, PlayerRef p) { note(name, "joined " + p.ToString()); });
    runner->Events().StateAuthorityChanged.Add(
        [&, name](NetworkRunner&, NetworkObject& o) { note(name, "authority " + o.StateAuthority().ToString()); });
    StartGameArgs args;
    args.sessionName = "SEED";
    args.playerCount = 4;
    args.connection.fixedRegion = "eu";
    device.Run([&] { runner->StartGame(args); });
    runners.push_back(runner);
    group.Step();
  }
  EXPECT_TRUE(group.RunUntil(
      [&] { return runners[0]->IsInSession() && runners[1]->IsInSession() && runners[2]->IsInSession(); }, 5.0f));
  for (int i = 0; i < 3; ++i) note(devices[i]->name(), "is " + runners[i]->LocalPlayer().ToString());

  NetworkId id = devices[0]->Run([&] {
    return runners[0]->Spawn(ShipTemplate(), Vector3(), Quaternion::identity)->Id();
  });
  std::vector<ChangeDetector> detectors(3);
  std::vector<bool> seen(3, false);
  std::vector<std::size_t> logged(3, 0);

  auto ship = [&](int i) -> TestShip* {
    NetworkObject* object = runners[i]->FindObject(id);
    return object ? object->GetComponent<TestShip>() : nullptr;
  };
  auto record = [&] {
    for (int i = 0; i < 3; ++i) {
      TestShip* s = ship(i);
      if (!s) continue;
      const std::string name = devices[i]->name();
      if (!seen[i]) {
        seen[i] = true;
        detectors[i] = s->GetChangeDetector();
        note(name, "has the ship, laps " + std::to_string(s->Laps()));
      }
      for (std::string_view changed : detectors[i].DetectChanges()) {
        std::ostringstream value;
        value << changed << "=" << (changed == "Laps" ? std::to_string(s->Laps()) : std::to_string(s->Speed()));
        note(name, value.str());
      }
      for (; logged[i] < s->log.size(); ++logged[i]) note(name, s->log[logged[i]]);
    }
  };

  for (frame = 0; frame < 600; ++frame) {
    for (int i = 0; i < 3; ++i) {
      TestShip* s = ship(i);
      if (!s || !s->HasStateAuthority()) continue;
      devices[i]->Run([&] {
        s->SetLaps(frame / 10);
        s->SetSpeed(static_cast<float>(frame) * 0.5f);
        if (frame % 50 == 0) s->Rpc_SetState(frame);
      });
    }
    if (frame == 200) devices[1]->Run([&] { ship(1)->Object()->RequestStateAuthority(); });
    if (frame % 50 == 25 && ship(2)) devices[2]->Run([&] { ship(2)->Rpc_AskOwner(frame); });
    group.Step();
    record();
  }
  // The writes stop; whatever was lost, everyone converges on the owner's block.
  group.Run(3.0f);
  record();
  for (int i = 1; i < 3; ++i) {
    EXPECT_TRUE(ship(i) && ship(0));
    if (ship(i) && ship(0)) {
      EXPECT_EQ(std::vector<std::uint32_t>(ship(i)->StateWords().begin(), ship(i)->StateWords().end()),
                std::vector<std::uint32_t>(ship(0)->StateWords().begin(), ship(0)->StateWords().end()))
          << "seed " << seed << ", device " << i;
      EXPECT_EQ(ship(i)->state, ship(1)->state) << "every call to all arrived";
    }
  }
  log.stats = group.network().Stats();
  for (auto& runner : runners)
    if (runner) runner->Events().StateAuthorityChanged.Clear();
  return log;
}

}  // namespace

TEST(RealtimeDeterminism, TheSameSeedReplaysTheSameRaceAndAnotherSeedDoesNot) {
  ShipTemplate();
  ConsoleCapture console;
  const RaceLog first = RunRace(7);
  const RaceLog again = RunRace(7);
  const RaceLog other = RunRace(8);
  EXPECT_GT(first.stats.packetsLost, 100u) << "the links did lose packets";
  EXPECT_GT(first.events.size(), 500u);
  EXPECT_EQ(first.events, again.events);
  EXPECT_EQ(first.stats.packetsLost, again.stats.packetsLost);
  EXPECT_NE(first.events, other.events);
  // The race did happen: the ship changed hands and the calls went round.
  auto has = [&](const std::string& text) {
    return std::any_of(first.events.begin(), first.events.end(),
                       [&](const std::string& e) { return e.find(text) != std::string::npos; });
  };
  const auto b = std::find_if(first.events.begin(), first.events.end(),
                              [](const std::string& e) { return e.starts_with("0 b is "); });
  ASSERT_NE(b, first.events.end());
  EXPECT_TRUE(has("c authority " + b->substr(7))) << "the ship went to b, seen from c";
  EXPECT_TRUE(has("b SetState 550"));
  EXPECT_TRUE(has("b AskOwner 575")) << "after the hand-over the owner's calls reach b";
}
