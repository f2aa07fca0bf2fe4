// The bootstrap's developer starts on the in-process session: every start mode, one more
// client in a running start, the cut to one peer, the generated session name, and the start
// interface and automatic start of its start modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/net/BootstrapStartInterface.hpp"
#include "game/net/CustomFusionBootstrap.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/realtime/runner/NetworkProjectConfig.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"

namespace {

using Platform::Realtime::GameMode;
using Platform::Realtime::NetworkRunner;
using Platform::Realtime::PeerModes;
using SKV::CustomFusionBootstrap;
using Stage = SKV::CustomFusionBootstrap::Stage;
using StartModes = SKV::CustomFusionBootstrap::StartModes;

// A runner as the test sees it: its object's name, its mode and its session.
struct Seen {
  std::string name;
  GameMode mode;
  std::string session;
  // Compares all three fields, so comparing two vectors of Seen checks name, mode, session, length
  // and order at once.
  friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest finds this by argument-dependent lookup and prints a failed comparison as text such
// as: Host Host in "DEV".
void PrintTo(const Seen& s, std::ostream* os) {
  *os << s.name << " " << Platform::EnumName(s.mode) << " in \"" << s.session << "\"";
}

// Each test gets its own simulated device. Starts, shutdowns and button presses go through
// device.Run, and the group must then be stepped for them to take effect.
class Bootstrap : public ::testing::Test {
 protected:
  // The one region on offer carries the name that Make puts in chosenRegion, so the two strings
  // must change together.
  static Platform::Realtime::NetworkSettings Settings() {
    Platform::Realtime::NetworkSettings s;
    s.regions = {{"eu", 0.010f}};
    return s;
  }

  // Members are built in the order they are declared, not the order written here: temp must come
  // before group, which takes its path, and group before device, which is a reference to what
  // AddDevice returns.
  Bootstrap() : group(Settings(), temp.path()), device(group.AddDevice("dev")) {
    device.Run([] {
      // The scene has to be registered before it can be loaded by name; its builder is empty
      // because the tests only need some scene to be current.
      Platform::SceneManager::RegisterScene("Track", [](Platform::Scene&) {});
      Platform::SceneManager::LoadScene("Track");
    });
  }

  // A wrapper with its bootstrap, in the given peer mode, past its Start; `setup` changes
  // its settings before that.
  CustomFusionBootstrap& Make(PeerModes peers, const std::function<void(CustomFusionBootstrap&)>& setup = {}) {
    CustomFusionBootstrap* made = device.Run([&] {
      auto& engine = *Platform::Engine::Current();
      // The config service belongs to the engine and outlives a wrapper, so when a test calls Make
      // again the peer mode is changed in place instead of adding a second service.
      if (auto* config = engine.GetService<Platform::Realtime::NetworkProjectConfig>())
        config->PeerMode = peers;
      else
        engine.AddService<Platform::Realtime::NetworkProjectConfig>(peers);
      // Awake runs at once, Start at the next frame: the settings are in place by then.
      auto& b = Platform::GameObject::Create("Wrapper").AddComponent<CustomFusionBootstrap>();
      b.chosenRegion = "eu";
      b.gameVersion = "1.0";
      // Room enough for the largest start here, which is three runners.
      b.maxPlayers = 8;
      // The expected runner lists name this session, so a change here must be made there too.
      b.DefaultRoomName = "DEV";
      b.ClientStartDelay = 0.0f;
      // Runs after the defaults so that it can override them, for instance by clearing the room
      // name, and still before Start, which is when an automatic start reads its mode. An empty
      // function is skipped.
      if (setup) setup(b);
      return &b;
    });
    group.Step();  // its Start
    return *made;
  }

  // Steps until the start has connected, or given up.
  bool Settle(CustomFusionBootstrap& bootstrap) {
    // A shutdown can destroy the wrapper while the group steps. The Ref then tests false, where
    // the plain reference would dangle.
    Platform::Ref<CustomFusionBootstrap> ref(&bootstrap);
    // A destroyed wrapper also ends the wait, so it does not use up the five seconds; the closing
    // test of ref then turns that early end into a failure.
    return group.RunUntil([&] { return !ref || ref->CurrentStage() == Stage::AllConnected; }, 5.0f) && ref;
  }

  // The running runners, by name.
  std::vector<Seen> Runners() {
    std::vector<Seen> seen = device.Run([] {
      std::vector<Seen> all;
      for (NetworkRunner* runner : NetworkRunner::Instances())
        if (runner->IsInSession())
          all.push_back({runner->gameObject().GetName(), runner->Mode(), runner->SessionInfo().name});
      return all;
    });
    // Sorting makes the result independent of the order of Instances(). Expected lists must
    // therefore be written in name order: "Client A", "Client B", then "Host" or "Server".
    std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.name < b.name; });
    return seen;
  }

  EngineTests::ConsoleCapture console;
  // Destruction runs in reverse order, so the folder is still there while the group is torn down.
  TempFolder temp;
  Platform::Realtime::DeviceGroup group;
  Platform::Realtime::Device& device;
};

TEST_F(Bootstrap, EachDeveloperStartRunsItsRunnersInTheirModesInOneSession) {
  struct Case {
    const char* name;
    std::function<void(CustomFusionBootstrap&)> start;
    std::vector<Seen> runners;
  };
  // A count given to a start that also has a server or host is the number of clients beside it:
  // StartServerPlusClients(2) gives three runners, while StartMultipleClients(2) gives two.
  const std::vector<Case> cases = {
      {"single player", [](CustomFusionBootstrap& b) { b.StartSinglePlayer(); }, {{"Single", GameMode::Single, "DEV"}}},
      {"server", [](CustomFusionBootstrap& b) { b.StartServer(); }, {{"Server", GameMode::Server, "DEV"}}},
      {"host", [](CustomFusionBootstrap& b) { b.StartHost(); }, {{"Host", GameMode::Host, "DEV"}}},
      {"client", [](CustomFusionBootstrap& b) { b.StartClient(); }, {{"Client A", GameMode::Client, "DEV"}}},
      {"shared client", [](CustomFusionBootstrap& b) { b.StartSharedClient(); },
       {{"Client A", GameMode::Shared, "DEV"}}},
      {"auto client", [](CustomFusionBootstrap& b) { b.StartAutoClient(); },
       {{"Client A", GameMode::AutoHostOrClient, "DEV"}}},
      {"server plus clients", [](CustomFusionBootstrap& b) { b.StartServerPlusClients(2); },
       {{"Client A", GameMode::Client, "DEV"}, {"Client B", GameMode::Client, "DEV"}, {"Server", GameMode::Server, "DEV"}}},
      {"host plus the automatic clients",
       [](CustomFusionBootstrap& b) {
         // The start without an argument takes its number from this field: two clients and the
         // host make three runners.
         b.AutoClients = 2;
         b.StartHostPlusClients();
       },
       {{"Client A", GameMode::Client, "DEV"}, {"Client B", GameMode::Client, "DEV"}, {"Host", GameMode::Host, "DEV"}}},
      {"several clients", [](CustomFusionBootstrap& b) { b.StartMultipleClients(2); },
       {{"Client A", GameMode::Client, "DEV"}, {"Client B", GameMode::Client, "DEV"}}},
      {"several shared clients", [](CustomFusionBootstrap& b) { b.StartMultipleSharedClients(3); },
       {{"Client A", GameMode::Shared, "DEV"}, {"Client B", GameMode::Shared, "DEV"}, {"Client C", GameMode::Shared, "DEV"}}},
      {"several auto clients", [](CustomFusionBootstrap& b) { b.StartMultipleAutoClients(2); },
       {{"Client A", GameMode::AutoHostOrClient, "DEV"}, {"Client B", GameMode::AutoHostOrClient, "DEV"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A shutdown takes the wrapper with it, so each case needs a new one, and the reference must
    // not be used after the case's ShutdownAll has run.
    CustomFusionBootstrap& bootstrap = Make(PeerModes::Multiple);
    device.Run([&] { c.start(bootstrap); });
    // A failed ASSERT leaves the whole test, not just this case, so the later cases do not run.
    ASSERT_TRUE(Settle(bootstrap));
    EXPECT_EQ(Runners(), c.runners);
    device.Run([&] { bootstrap.ShutdownAll(); });
    // The shutdown needs some simulated time; the next case may only make its wrapper once the old
    // runners have gone.
    group.Run(0.2f);
    EXPECT_TRUE(Runners().empty());
  }
}

TEST_F(Bootstrap, OneMoreClientJoinsARunningServerOrSharedStartOnly) {
  CustomFusionBootstrap& server = Make(PeerModes::Multiple);
  EXPECT_FALSE(server.CanAddClients()) << "nothing runs yet";
  device.Run([&] { server.StartServer(); });
  ASSERT_TRUE(Settle(server));
  EXPECT_TRUE(server.CanAddClients());
  // The kind of start decides which clients may be added: a server start takes plain clients, a
  // shared start takes shared ones, and neither takes the other's.
  EXPECT_FALSE(server.CanAddSharedClients());
  device.Run([&] {
    server.AddSharedClient();  // not a shared start: nothing
    server.AddClient();
  });
  // Settle would be no use here, because the stage had already reached AllConnected before the
  // extra client was asked for. A fixed stretch of time lets it join.
  group.Run(0.5f);
  // Exactly one client joined, so the AddSharedClient call before it left no runner behind.
  EXPECT_EQ(Runners(), (std::vector<Seen>{{"Client A", GameMode::Client, "DEV"}, {"Server", GameMode::Server, "DEV"}}));
  ASSERT_NE(server.Server(), nullptr);
  // The server's runner counts as well: with one client the session reports 2.
  EXPECT_EQ(server.Server()->SessionInfo().playerCount, 2);
  device.Run([&] { server.ShutdownAll(); });
  group.Run(0.2f);

  CustomFusionBootstrap& shared = Make(PeerModes::Multiple);
  device.Run([&] { shared.StartSharedClient(); });
  ASSERT_TRUE(Settle(shared));
  EXPECT_FALSE(shared.CanAddClients());
  EXPECT_TRUE(shared.CanAddSharedClients());
  device.Run([&] { shared.AddSharedClient(); });
  group.Run(0.5f);
  // The added client takes the next free letter, after the "Client A" of the start itself.
  EXPECT_EQ(Runners(), (std::vector<Seen>{{"Client A", GameMode::Shared, "DEV"}, {"Client B", GameMode::Shared, "DEV"}}));
}

TEST_F(Bootstrap, WithOnePeerSeveralPeerStartsDoNothingAndCountsAreCut) {
  CustomFusionBootstrap& bootstrap = Make(PeerModes::Single);
  EXPECT_FALSE(bootstrap.UsingMultiPeerMode());
  device.Run([&] {
    bootstrap.StartServerPlusClients(2);
    bootstrap.StartHostPlusClients(2);
    bootstrap.StartMultipleClients(2);
    bootstrap.StartMultipleSharedClients(2);
    bootstrap.StartMultipleAutoClients(2);
  });
  group.Run(0.5f);
  // Had one of the five calls begun a start, the stage would have moved on or a runner would be in
  // a session.
  EXPECT_EQ(bootstrap.CurrentStage(), Stage::Disconnected);
  EXPECT_TRUE(Runners().empty());
  EXPECT_TRUE(console.Contains(Platform::LogType::Warning, "StartMultipleAutoClients needs the peer mode Multiple"));
  device.Run([&] { bootstrap.ShutdownAll(); });  // its idle runner would turn the next wrapper away
  group.Run(0.2f);

  struct Case {
    GameMode mode;
    int asked;
    std::vector<Seen> runners;
  };
  // The cut applies to all peers together, not to clients alone: three shared clients become one,
  // and a server asked to bring two clients runs with none.
  const std::vector<Case> cases = {
      {GameMode::Shared, 3, {{"Client A", GameMode::Shared, "DEV"}}},
      {GameMode::Server, 2, {{"Server", GameMode::Server, "DEV"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Platform::EnumName(c.mode));
    // Forgets earlier warnings, so the check below can only be met by this case's own.
    console.Clear();
    CustomFusionBootstrap& cut = Make(PeerModes::Single);
    // The public starts for several peers have just been shown to do nothing with one peer, so the
    // test runs the coroutine itself to reach the cut.
    device.Run([&] { cut.StartCoroutine(cut.StartWithClients(c.mode, 0, c.asked)); });
    ASSERT_TRUE(Settle(cut));
    EXPECT_EQ(Runners(), c.runners);
    // The warning gives the number asked for, such as 3, not the number left after the cut.
    EXPECT_TRUE(console.Contains(Platform::LogType::Warning, std::to_string(c.asked) + " clients need the peer mode Multiple"));
    device.Run([&] { cut.ShutdownAll(); });
    group.Run(0.2f);
  }
}

TEST_F(Bootstrap, SeveralPeersWithoutASessionNameMeetInAGeneratedOne) {
  CustomFusionBootstrap& bootstrap = Make(PeerModes::Multiple, [](CustomFusionBootstrap& b) { b.DefaultRoomName.clear(); });
  device.Run([&] { bootstrap.StartMultipleSharedClients(2); });
  ASSERT_TRUE(Settle(bootstrap));
  // The generated name is written back to the setting, which is where the test reads it.
  const std::string name = bootstrap.DefaultRoomName;
  // 32 hexadecimal digits and four hyphens make 36. The size is asserted first because the next
  // check indexes into the string.
  ASSERT_EQ(name.size(), 36u);
  // Groups of eight and four digits, each with its hyphen, fill indexes 0 to 13, so index 14 is
  // the first digit of the third group, which holds the version.
  EXPECT_EQ(name[14], '4') << "a version-4 GUID";
  EXPECT_TRUE(console.Contains(Platform::LogType::Log, "Generated Session Name: " + name));
  // Both clients must show the same name; if each had generated its own, they would sit in
  // different sessions.
  EXPECT_EQ(Runners(), (std::vector<Seen>{{"Client A", GameMode::Shared, name}, {"Client B", GameMode::Shared, name}}));
}

TEST_F(Bootstrap, TheStartInterfaceOffersWhatTheStageAllowsAndHidesOnceConnected) {
  CustomFusionBootstrap& single = Make(PeerModes::Single, [](CustomFusionBootstrap& b) { b.StartMode = StartModes::UserInterface; });
  group.Step();
  auto* startInterface = device.Run([&] { return single.GetComponent<SKV::BootstrapStartInterface>(); });
  ASSERT_NE(startInterface, nullptr);
  // Compared as a whole, so the order of the buttons matters as well as their labels.
  const std::vector<std::string> onePeer = {"Start Single Player", "Start Shared Client", "Start Server",
                                            "Start Host",          "Start Client",        "Start Auto Host Or Client"};
  EXPECT_EQ(startInterface->OfferedLabels(), onePeer);
  device.Run([&] { startInterface->OfferedButton("Start Shared Client")->Press(); });
  ASSERT_TRUE(Settle(single));
  // One more frame lets the interface react to the stage that Settle has just seen.
  group.Step();
  EXPECT_FALSE(startInterface->IsShown()) << "hidden once connected";
  EXPECT_EQ(Runners(), (std::vector<Seen>{{"Client A", GameMode::Shared, "DEV"}}));
  device.Run([&] { single.ShutdownAll(); });
  group.Run(0.2f);

  CustomFusionBootstrap& several = Make(PeerModes::Multiple, [](CustomFusionBootstrap& b) {
    b.StartMode = StartModes::UserInterface;
    // Keeps the interface up after connecting, so that what it offers during a running session can
    // be read.
    b.AutoHideGUI = false;
  });
  group.Step();
  startInterface = device.Run([&] { return several.GetComponent<SKV::BootstrapStartInterface>(); });
  ASSERT_NE(startInterface, nullptr);
  // Several peers add three buttons after the same six, nine in all.
  std::vector<std::string> severalPeers = onePeer;
  severalPeers.insert(severalPeers.end(),
                      {"Start Server Plus Clients", "Start Host Plus Clients", "Start Multiple Shared Clients"});
  EXPECT_EQ(startInterface->OfferedLabels(), severalPeers);
  device.Run([&] { startInterface->OfferedButton("Start Host")->Press(); });
  ASSERT_TRUE(Settle(several));
  group.Step();
  // Once the host runs, the start buttons give way to these two.
  EXPECT_EQ(startInterface->OfferedLabels(), (std::vector<std::string>{"Add Client", "Shutdown"}));
  device.Run([&] { startInterface->OfferedButton("Add Client")->Press(); });
  group.Run(0.5f);
  EXPECT_EQ(Runners(), (std::vector<Seen>{{"Client A", GameMode::Client, "DEV"}, {"Host", GameMode::Host, "DEV"}}));
  // Taken before the shutdown, since afterwards neither `several` nor startInterface may be
  // touched.
  Platform::Ref<CustomFusionBootstrap> wrapper(&several);
  device.Run([&] { startInterface->OfferedButton("Shutdown")->Press(); });
  group.Run(0.2f);
  EXPECT_FALSE(wrapper) << "the shutdown takes the wrapper with it";
  EXPECT_TRUE(Runners().empty());
}

TEST_F(Bootstrap, AnAutomaticStartTakesTheAutomaticClientsOnlyWithSeveralPeers) {
  struct Case {
    const char* name;
    PeerModes peers;
    GameMode mode;
    std::vector<Seen> runners;
  };
  // Each case sets AutoClients to 2. With several peers a shared start has two runners and a host
  // start three; with one peer the setting adds nothing.
  const std::vector<Case> cases = {
      {"several shared", PeerModes::Multiple, GameMode::Shared,
       {{"Client A", GameMode::Shared, "DEV"}, {"Client B", GameMode::Shared, "DEV"}}},
      {"one shared", PeerModes::Single, GameMode::Shared, {{"Client A", GameMode::Shared, "DEV"}}},
      {"one server", PeerModes::Single, GameMode::Server, {{"Server", GameMode::Server, "DEV"}}},
      {"a host with several", PeerModes::Multiple, GameMode::Host,
       {{"Client A", GameMode::Client, "DEV"}, {"Client B", GameMode::Client, "DEV"}, {"Host", GameMode::Host, "DEV"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CustomFusionBootstrap& bootstrap = Make(c.peers, [&](CustomFusionBootstrap& b) {
      b.StartMode = StartModes::Automatic;
      b.AutoStartAs = c.mode;
      b.AutoClients = 2;
    });
    // No start is called here: the wrapper's own Start begins it during Make, so the test only has
    // to wait.
    ASSERT_TRUE(Settle(bootstrap));
    EXPECT_EQ(Runners(), c.runners);
    device.Run([&] { bootstrap.ShutdownAll(); });
    group.Run(0.2f);
  }
}

}  // namespace
