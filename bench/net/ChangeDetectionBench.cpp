// The networked racer's per-frame work on its 342-word block, in a session of two devices
// with one racer: the change check with its callbacks (a quiet frame, the frame every
// owner makes: heartbeat, race time, timestamp and rotation), the owner's whole publishing
// step followed by the check, one send of predicted points (the 1 s look-ahead and the
// packing) and a copy taking a new set in (unpacking and the hand-over to the
// interpolation). "allocs/op" counts every operator new inside the measured calls once
// warmed up; it should be 0.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "AllocationCounter.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/root/PlaceholderGameSystem.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/assists/BoostAbility_PlayerAssist.hpp"
#include "game/race/ship/FlameDataSO.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/ship/ShipDataSO.hpp"
#include "game/race/ship/ShipMacros.hpp"
#include "game/race/slipstream/ShipSlipstream.hpp"
#include "game/race/zones/ShipZoneCollision.hpp"
#include "game/race/ship/Thrusters.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/track/bots/ShipFollowPath.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"

namespace {
using Bench::Allocations;
using Bench::g_allocations;
}  // namespace

namespace {

using namespace Platform;
using namespace SKV;
using Platform::Realtime::Device;
using Platform::Realtime::NetworkRunner;

class INone {
 public:
  virtual ~INone() = default;
};

class SessionNetwork : public Managers::GameSystem<INone>, public Managers::INetworkManager {
 public:
  bool IsNetworked() const override { return true; }
};

const Template& RacerTemplate() {
  static const Template kRacer("BenchRacer", [](GameObject& o) {
    static const auto shipData = std::make_shared<const ShipDataSO>();
    static const auto macros = std::make_shared<const ShipMacros>();
    o.AddComponent<Realtime::NetworkObject>();
    auto& controller = o.AddComponent<CharacterController>();
    controller.SetRadius(0.3f);
    controller.SetHeight(2.0f);
    o.AddComponent<NetworkedShip>().ShipModelDetails = std::make_shared<ShipItem>();
    o.AddComponent<BoostAbility_PlayerAssist>();
    o.AddComponent<ShipSlipstream>();
    o.AddComponent<PredictiveInterpolation>();
    o.AddComponent<ShipFollowPath>();
    o.AddComponent<ShipZoneCollision>();
    auto& thrusters = o.AddComponent<Thrusters>();
    thrusters.m_flameData1 = std::make_shared<FlameDataSO>();
    auto right = std::make_shared<FlameDataSO>();
    right->leftRightFactor = -1.0f;
    thrusters.m_flameData2 = right;
    o.AddComponent<ShipInput>();
    o.AddComponent<Ship>(shipData, macros);
  });
  static const bool registered = Realtime::NetworkTemplates::Register(kRacer);
  (void)registered;
  return kRacer;
}

// Two devices in one session; device a spawns the racer, device b holds its copy.
struct Session {
  Session() : group({}, Folder()) {
    Console::SetEcho(false);
    using Managers::GameSystemFactory;
    GameSystemFactory::Clear();
    GameSystemFactory::Register("SKV.Managers.ShipManager",
                                [] { return std::make_unique<Managers::ShipManager>(); });
    GameSystemFactory::Register("SKV.Managers.RaceManager",
                                [] { return std::make_unique<Managers::RaceManager>(); });
    GameSystemFactory::Register("NetworkManager", [] { return std::make_unique<SessionNetwork>(); });
    Managers::PlaceholderGameSystem::RegisterForMissingManagers();
    RacerTemplate();
    for (const char* name : {"a", "b"}) {
      Device& d = group.AddDevice(name);
      d.Run([] {
        GameObject::Create("GameManager")
            .AddComponent<GameManager>(GameManager::kDefaultFirstScene, GameManagerConfig{});
      });
      NetworkRunner* runner =
          d.Run([] { return &GameObject::Create("Runner").AddComponent<NetworkRunner>(); });
      d.Run([&] {
        Realtime::StartGameArgs args;
        args.sessionName = "BENCH";
        args.playerCount = 6;
        args.connection.appVersion = "1.0";
        runner->StartGame(args);
      });
      group.RunUntil([&] { return runner->IsInSession(); }, 5.0f);
      devices.push_back(&d);
      runners.push_back(runner);
    }
    owner = devices[0]->Run([&] {
      auto* object = runners[0]->Spawn(RacerTemplate(), Vector3(0, 1, 0), Quaternion::identity);
      GameObject& slot = GameObject::Create("Slot");
      NetworkedShip* racer = object->GetComponent<NetworkedShip>();
      racer->MyShip()->SetDefaultValues(&slot.transform());
      racer->MyShip()->StartRace();
      return racer;
    });
    const auto id = owner->Object()->Id();
    group.RunUntil([&] { return runners[1]->FindObject(id) != nullptr; }, 5.0f);
    copy = runners[1]->FindObject(id)->GetComponent<NetworkedShip>();
    group.Run(0.5f);  // both sides have seen every property change once
  }
  ~Session() { std::filesystem::remove_all(Folder()); }

  static std::filesystem::path Folder() {
    return std::filesystem::temp_directory_path() / ("aerorig-bench-net-" + std::to_string(::getpid()));
  }

  Realtime::DeviceGroup group;
  std::vector<Device*> devices;
  std::vector<NetworkRunner*> runners;
  NetworkedShip* owner = nullptr;
  NetworkedShip* copy = nullptr;
};

// Nothing changed since the last check: one pass over the block.
void BM_ChangeCheckQuietFrame(benchmark::State& state) {
  Session s;
  Allocations allocations;
  s.devices[0]->Run([&] {
    s.owner->CheckChangeDetector();
    for (auto _ : state) allocations([&] { s.owner->CheckChangeDetector(); });
  });
  allocations.Report(state);
}
BENCHMARK(BM_ChangeCheckQuietFrame);

// The properties every owner frame changes, and their four callbacks.
void BM_ChangeCheckTypicalFrame(benchmark::State& state) {
  Session s;
  Allocations allocations;
  float t = 10.0f;
  s.devices[0]->Run([&] {
    for (auto _ : state) {
      t += 1.0f / 60.0f;
      allocations([&] {
        NetworkedShip& r = *s.owner;
        r.SetConnectionCheck(!r.ConnectionCheck());
        r.SetNetGameTime(t);
        r.SetNET_LastUpdateTimestamp(t);
        r.SetNET_Rotation(Vector3(0, t, 0));
        r.CheckChangeDetector();
      });
    }
  });
  allocations.Report(state);
  state.SetLabel("4 properties changed, 4 callbacks");
}
BENCHMARK(BM_ChangeCheckTypicalFrame);

// The owner's publishing step (every value of the frame written) and the check after it.
void BM_OwnerPublishAndCheck(benchmark::State& state) {
  Session s;
  Allocations allocations;
  s.devices[0]->Run([&] {
    for (int i = 0; i < 3; ++i) {
      s.owner->NetworkedValuesUpdate();
      s.owner->CheckChangeDetector();
    }
    for (auto _ : state)
      allocations([&] {
        s.owner->NetworkedValuesUpdate();
        s.owner->CheckChangeDetector();
      });
  });
  allocations.Report(state);
}
BENCHMARK(BM_OwnerPublishAndCheck);

// One send of predicted points: the look-ahead second and the packed arrays.
void BM_PredictionSend(benchmark::State& state) {
  Session s;
  Allocations allocations;
  s.devices[0]->Run([&] {
    s.owner->CreateAndSendSimulations();
    for (auto _ : state) allocations([&] { s.owner->CreateAndSendSimulations(); });
    state.counters["points"] = static_cast<double>(s.owner->totalSimulations());
  });
  allocations.Report(state);
}
BENCHMARK(BM_PredictionSend);

// A copy taking a set in: the three arrays read and unpacked, the set handed over.
void BM_PredictionReceive(benchmark::State& state) {
  Session s;
  s.devices[0]->Run([&] { s.owner->CreateAndSendSimulations(); });
  s.group.Run(0.2f);
  Allocations allocations;
  s.devices[1]->Run([&] {
    for (auto _ : state)
      allocations([&] {
        s.copy->OnSimulatedTimestampsChanged();
        s.copy->OnSimulatedRotationsChanged();
        s.copy->OnSimulatedPointsChanged();
      });
    state.counters["points"] = static_cast<double>(s.copy->SimulatedCount());
  });
  allocations.Report(state);
}
BENCHMARK(BM_PredictionReceive);

}  // namespace
