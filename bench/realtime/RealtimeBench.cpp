// The real-time stand-in's hot paths: change detection over a racer-sized state block (342
// words, the networked racer's layout), and one frame of a session of eight racers on three
// devices, each racer writing its frame's values and every copy checking for changes, with
// the network and the cloud between them. Once warmed up neither should allocate;
// "allocs/iteration" shows it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"
#include "platform/realtime/objects/NetworkBehaviour.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"
#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"

namespace {
using Bench::g_allocations;
}  // namespace

namespace {

using namespace Platform;
using namespace Platform::Realtime;

// The racer's block, word for word: 342 words in 62 properties.
struct RacerState {
  NetworkStateLayout layout{"BenchRacer"};
  FloatProperty RotVelocity = layout.AddFloat("RotVelocity");
  Vector3Property NET_Rotation = layout.AddVector3("NET_Rotation");
  BoolProperty IgnoreCollisions = layout.AddBool("IgnoreCollisions");
  HashedStringProperty NET_PlayerName = layout.AddHashedString("NET_PlayerName", 16);
  std::vector<IntProperty> words;  // NetRank (23) to IsInTimedCutout (66)
  HashedStringProperty NET_QlarcUsername, NET_QlarcAvatarID;
  StringProperty NakamaUserID, TessarineID;
  FlagProperty IsInParty;
  ArrayProperty<Vector3> FlameObjectScales;
  IntProperty NetworkedBestThruster;
  Vector3Property VisualPosition;
  FlagProperty VisualActive;
  ArrayProperty<std::uint8_t> NET_SimulatedPoints, NET_SimulatedRotations;
  ArrayProperty<float> NET_SimulatedTimestamps;
  ArrayProperty<int> SimulatedCol;
  IntProperty totalSimulations;

  RacerState() {
    for (const char* name : {"NetRank",
                             "Stat_GamesPlayed",
                             "Stat_TotalPlacement",
                             "ModelChoice",
                             "TrailChoice",
                             "CharChoice",
                             "NET_LastUpdateTimestamp",
                             "ConnectionCheck",
                             "NetworkedState",
                             "NET_Boss",
                             "NET_PlayerSessionCode",
                             "NET_DoingFinalCountdown",
                             "Net_WaitCountdown",
                             "NET_EndGameCountdown",
                             "NET_EndingGame",
                             "NET_WillLeave",
                             "NetGameTime",
                             "NetStartTime",
                             "NET_Started",
                             "NET_LapNumber",
                             "NET_Backwards",
                             "NET_LapNode",
                             "NET_Place",
                             "NET_Finished",
                             "NET_DNF",
                             "NetSpawnID",
                             "HasLoaded",
                             "InSpectatorMode",
                             "NET_SpectatingId",
                             "NET_SpectatorDidntRace",
                             "BotPersonality",
                             "BotPath",
                             "HasBotName",
                             "BotBeingClaimed",
                             "NetworkedBot",
                             "HasBoosted",
                             "IsBoostActive",
                             "OvertakeCharge",
                             "SlipstreamActive",
                             "SlipstreamedShip",
                             "IsInSlowzone",
                             "IsInChargeZone",
                             "IsInCutoutZone",
                             "IsInTimedCutout"})
      words.push_back(layout.AddInt(name));
    NET_QlarcUsername = layout.AddHashedString("NET_QlarcUsername", 16);
    NET_QlarcAvatarID = layout.AddHashedString("NET_QlarcAvatarID", 16);
    NakamaUserID = layout.AddString("NakamaUserID", 64);
    TessarineID = layout.AddString("TessarineID", 64);
    IsInParty = layout.AddFlag("IsInParty");
    FlameObjectScales = layout.AddVector3Array("FlameObjectScales", 2);
    NetworkedBestThruster = layout.AddInt("NetworkedBestThruster");
    VisualPosition = layout.AddVector3("VisualPosition");
    VisualActive = layout.AddFlag("VisualActive");
    NET_SimulatedPoints = layout.AddByteArray("NET_SimulatedPoints", 64);
    NET_SimulatedRotations = layout.AddByteArray("NET_SimulatedRotations", 12);
    NET_SimulatedTimestamps = layout.AddFloatArray("NET_SimulatedTimestamps", 10);
    SimulatedCol = layout.AddIntArray("SimulatedCol", 10);
    totalSimulations = layout.AddInt("totalSimulations");
  }
};

const RacerState& State() {
  static const RacerState state;
  return state;
}

// A racer as the game drives it: the owner publishes its frame (heartbeat, clock, race time,
// rotation, visuals; the predicted points every seventh frame), and every copy asks its change
// detector and looks at what changed.
class BenchRacer final : public NetworkBehaviour {
 public:
  int slot = 0;
  int frame = 0;
  long changesSeen = 0;

  const NetworkStateLayout* StateLayout() const override { return &State().layout; }

  void Publish() {
    const RacerState& s = State();
    ++frame;
    Write(s.words[7], frame & 1);   // ConnectionCheck
    Write(s.words[6], frame);       // NET_LastUpdateTimestamp (as raw bits, enough here)
    Write(s.words[16], frame * 3);  // NetGameTime
    Write(s.NET_Rotation, Vector3(0.0f, static_cast<float>(frame % 360), 0.0f));
    Write(s.RotVelocity, static_cast<float>(frame) * 0.01f);
    Write(s.VisualPosition, Vector3(static_cast<float>(frame), 0.0f, 1.0f));
    if (frame % 7 == slot % 7) {
      NetworkArray<std::uint8_t> points = Array(s.NET_SimulatedPoints);
      for (int i = 0; i < points.Length(); ++i) points.Set(i, static_cast<std::uint8_t>(frame + i));
      NetworkArray<float> times = Array(s.NET_SimulatedTimestamps);
      for (int i = 0; i < times.Length(); ++i) times.Set(i, static_cast<float>(frame + i));
      Write(s.totalSimulations, 9);
    }
  }

  // Changes every property's words.
  void Scribble(std::uint32_t flip) {
    const RacerState& s = State();
    for (const IntProperty& word : s.words) Write(word, static_cast<int>(flip));
    Write(s.NakamaUserID, (flip & 1) ? "a" : "b");
    NetworkArray<std::uint8_t> points = Array(s.NET_SimulatedPoints);
    for (int i = 0; i < points.Length(); ++i) points.Set(i, static_cast<std::uint8_t>(flip + i));
  }

  void Check() {
    for (std::string_view changed : m_detector.DetectChanges())
      changesSeen += static_cast<long>(changed.size());
  }

 protected:
  void Spawned() override { m_detector = GetChangeDetector(); }
  void Render() override {
    if (HasStateAuthority()) Publish();
    Check();
  }

 private:
  ChangeDetector m_detector;
};

const Template& RacerTemplate() {
  static const Template kRacer("BenchRacer", [](GameObject& root) {
    root.AddComponent<NetworkObject>();
    root.AddComponent<BenchRacer>();
  });
  static const bool registered = NetworkTemplates::Register(kRacer);
  (void)registered;
  return kRacer;
}

std::filesystem::path BenchFolder() {
  return std::filesystem::temp_directory_path() / ("aerorig-bench-" + std::to_string(::getpid()));
}

struct Session {
  explicit Session(int deviceCount) : group(Settings(), BenchFolder()) {
    Console::SetEcho(false);
    // As in the game: the framework follows the device being run (its activation hook).
    Quillarc::Framework::RegisterMainThreadCaptureHook();
    RacerTemplate();
    for (int i = 0; i < deviceCount; ++i) {
      std::string name = "d";
      name += std::to_string(i);
      Device& device = group.AddDevice(std::move(name));
      runners.push_back(
          device.Run([] { return &GameObject::Create("Runner").AddComponent<NetworkRunner>(); }));
      StartGameArgs args;
      args.sessionName = "BENCH";
      args.playerCount = 16;
      args.connection = ConnectionSettings{{}, {}, "eu"};
      device.Run([&] { runners.back()->StartGame(args); });
    }
    group.RunUntil(
        [&] {
          for (NetworkRunner* r : runners)
            if (!r->IsInSession()) return false;
          return true;
        },
        5.0f);
  }
  ~Session() {
    std::error_code ignored;
    std::filesystem::remove_all(BenchFolder(), ignored);
  }
  static NetworkSettings Settings() {
    NetworkSettings s;
    s.regions = {{"eu", 0.015f}};
    return s;
  }
  BenchRacer* SpawnOn(int device, int slot) {
    return group[device].Run([&] {
      BenchRacer* racer = runners[device]
                              ->Spawn(RacerTemplate(), Vector3(), Quaternion::identity)
                              ->GetComponent<BenchRacer>();
      racer->slot = slot;
      return racer;
    });
  }

  DeviceGroup group;
  std::vector<NetworkRunner*> runners;
};

// DetectChanges over one racer's block. The writes that make the changes are measured alone
// too, so the detector's own cost is the difference: 0 nothing changed; 1 and 2 a racer's
// frame (written, then written and detected); 3 and 4 every property.
void BM_ChangeDetection342Words(benchmark::State& state) {
  Session session(1);
  BenchRacer* racer = session.SpawnOn(0, 0);
  Device& device = session.group[0];
  DeviceScope scope(device);
  ChangeDetector detector = racer->GetChangeDetector();
  const int mode = static_cast<int>(state.range(0));
  const bool detect = mode == 0 || mode == 2 || mode == 4;
  std::uint32_t flip = 0;
  for (int i = 0; i < 100; ++i) detector.DetectChanges();
  const long before = g_allocations.load();
  std::size_t changed = 0;
  for (auto _ : state) {
    ++flip;
    if (mode == 1 || mode == 2) racer->Publish();
    if (mode == 3 || mode == 4) racer->Scribble(flip);
    if (detect) changed += detector.DetectChanges().size();
    benchmark::DoNotOptimize(changed);
  }
  state.counters["allocs/iteration"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                          benchmark::Counter::kAvgIterations);
  if (detect)
    state.counters["changed/iteration"] =
        benchmark::Counter(static_cast<double>(changed), benchmark::Counter::kAvgIterations);
  static const char* const kLabels[] = {"detect, nothing changed", "a racer's frame: writes only",
                                        "a racer's frame: writes and detect", "every property: writes only",
                                        "every property: writes and detect"};
  state.SetLabel(kLabels[mode]);
}
BENCHMARK(BM_ChangeDetection342Words)->DenseRange(0, 4);

// One frame of the whole session: three devices (four racers on the first, two on each of the
// others), every racer published by its owner and checked on every device, one packet each
// way per device, the cloud relaying it all.
void BM_SessionFrame8Racers3Devices(benchmark::State& state) {
  Session session(3);
  int slot = 0;
  for (int device : {0, 0, 0, 0, 1, 1, 2, 2}) session.SpawnOn(device, slot++);
  for (int i = 0; i < 240; ++i) session.group.Step();  // everyone has every racer, buffers have grown
  const long before = g_allocations.load();
  for (auto _ : state) session.group.Step();
  state.counters["allocs/iteration"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                          benchmark::Counter::kAvgIterations);
  state.counters["racers/device"] = static_cast<double>(session.runners[2]->Objects().size());
  state.SetLabel("one frame of 3 devices and the network");
}
BENCHMARK(BM_SessionFrame8Racers3Devices)->Unit(benchmark::kMicrosecond);

}  // namespace
