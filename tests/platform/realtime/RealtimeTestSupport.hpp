#pragma once
// Shared pieces of the real-time tests: a group of devices over a fresh network, a racer-like
// networked behaviour with every kind of property and a few remote calls, and helpers that
// start runners and wait for them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"
#include "platform/realtime/objects/NetworkBehaviour.hpp"
#include "platform/realtime/objects/NetworkObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "platform/realtime/objects/NetworkTemplates.hpp"

namespace RealtimeTests {

using namespace Platform;
using namespace Platform::Realtime;

using EngineTests::ConsoleCapture;

// The layout of the test racer: one property of every kind.
struct TestShipState {
  NetworkStateLayout layout{"TestShip"};
  IntProperty Laps = layout.AddInt("Laps");
  FloatProperty Speed = layout.AddFloat("Speed");
  FlagProperty Finished = layout.AddFlag("Finished");
  BoolProperty Boss = layout.AddBool("Boss");
  Vector3Property Position = layout.AddVector3("Position");
  HashedStringProperty Name = layout.AddHashedString("Name", 16);
  StringProperty UserId = layout.AddString("UserId", 64);
  ArrayProperty<std::uint8_t> Points = layout.AddByteArray("Points", 8);
  ArrayProperty<float> Times = layout.AddFloatArray("Times", 4);
  IntProperty Rank = layout.AddInt("Rank");
};

inline const TestShipState& ShipState() {
  static const TestShipState state;
  return state;
}

// What a test ship saw happen to it, in order: "spawned", "rpc SetState 3 from [Player:1]"...
class TestShip : public NetworkBehaviour {
 public:
  static constexpr RpcDescriptor kSetState{23, "TestShip.Rpc_SetState(int)", RpcSources::StateAuthority,
                                           RpcTargets::All};
  static constexpr RpcDescriptor kAskOwner{15, "TestShip.Rpc_AskOwner(int)", RpcSources::All,
                                           RpcTargets::StateAuthority};
  static constexpr RpcDescriptor kWhisper{31, "TestShip.Rpc_Whisper(PlayerRef, int)", RpcSources::All,
                                          RpcTargets::Player};
  static constexpr RpcDescriptor kLeaveWithParty{26, "TestShip.Rpc_LeaveWithParty(string)",
                                                 RpcSources::InputAuthority, RpcTargets::All};
  static constexpr RpcDescriptor kMove{20, "TestShip.Rpc_MoveShip(Vector3, float)", RpcSources::StateAuthority,
                                       RpcTargets::All};

  std::vector<std::string> log;
  int state = 0;
  int rank = 6;  // the class's default for Rank
  std::function<void()> onSpawned, onRender;

  const NetworkStateLayout* StateLayout() const override { return &ShipState().layout; }
  const RpcTable* Rpcs() const override {
    static const RpcTable table = RpcTable()
                                      .Add<&TestShip::Rpc_SetState>(kSetState)
                                      .Add<&TestShip::Rpc_AskOwner>(kAskOwner)
                                      .Add<&TestShip::Rpc_Whisper>(kWhisper)
                                      .Add<&TestShip::Rpc_LeaveWithParty>(kLeaveWithParty)
                                      .Add<&TestShip::Rpc_MoveShip>(kMove);
    return &table;
  }

  void Rpc_SetState(int value) {
    if (!InvokeRpc(kSetState, value)) return;
    state = value;
    log.push_back("SetState " + std::to_string(value));
  }
  void Rpc_AskOwner(int value) {
    if (!InvokeRpc(kAskOwner, value)) return;
    log.push_back("AskOwner " + std::to_string(value));
  }
  void Rpc_Whisper(PlayerRef to, int value) {
    if (!InvokeRpc(kWhisper, to, value)) return;
    log.push_back("Whisper " + std::to_string(value) + " to " + to.ToString());
  }
  void Rpc_LeaveWithParty(std::string partyId) {
    if (!InvokeRpc(kLeaveWithParty, partyId)) return;
    log.push_back("LeaveWithParty " + std::to_string(partyId.size()));
  }
  void Rpc_MoveShip(Vector3 position, float yaw) {
    if (!InvokeRpc(kMove, position, yaw)) return;
    log.push_back("MoveShip " + std::to_string(position.x) + " " + std::to_string(yaw));
  }

  // Accessors as the game writes them.
  int Laps() const { return Read(ShipState().Laps); }
  void SetLaps(int v) { Write(ShipState().Laps, v); }
  float Speed() const { return Read(ShipState().Speed); }
  void SetSpeed(float v) { Write(ShipState().Speed, v); }
  bool Finished() const { return Read(ShipState().Finished); }
  void SetFinished(bool v) { Write(ShipState().Finished, v); }
  bool BossFlag() const { return Read(ShipState().Boss); }
  void SetBossFlag(bool v) { Write(ShipState().Boss, v); }
  Vector3 Position() const { return Read(ShipState().Position); }
  void SetPosition(const Vector3& v) { Write(ShipState().Position, v); }
  const std::string& Name() const { return Read(ShipState().Name); }
  void SetName(std::string_view v) { Write(ShipState().Name, v); }
  std::string UserId() const { return Read(ShipState().UserId); }
  void SetUserId(std::string_view v) { Write(ShipState().UserId, v); }
  NetworkArray<std::uint8_t> Points() { return Array(ShipState().Points); }
  NetworkArray<float> Times() { return Array(ShipState().Times); }
  int Rank() const { return Read(ShipState().Rank); }
  void SetRank(int v) { Write(ShipState().Rank, v); }

  using NetworkBehaviour::InvokeRpc;

  // Writes a raw word at a property's offset, to check how other readers decode it.
  void WriteWord(std::uint16_t offset, int value) { Write(IntProperty{offset, 0}, value); }
  bool ReadFlagAt(std::uint16_t offset) const { return Read(FlagProperty{offset, 0}); }
  bool ReadBoolAt(std::uint16_t offset) const { return Read(BoolProperty{offset, 0}); }

 protected:
  void CopyDefaultsToState() override { SetRank(rank); }
  void CopyStateToDefaults() override { rank = Read(ShipState().Rank); }
  void Spawned() override {
    log.push_back("spawned");
    lapsAtSpawn = Laps();
    if (onSpawned) onSpawned();
  }
  void Despawned(NetworkRunner&, bool hasState) override {
    log.push_back(hasState ? "despawned" : "despawned without state");
  }
  void Render() override {
    ++renders;
    if (onRender) onRender();
  }
  void StateAuthorityChanged() override { log.push_back("authority " + StateAuthority().ToString()); }

 public:
  int renders = 0;
  int lapsAtSpawn = -1;
};

// A ship any member may take over, as a bot is.
inline const Template& ShipTemplate() {
  static const Template kShip("TestShip", [](GameObject& root) {
    root.AddComponent<NetworkObject>().SetAllowStateAuthorityOverride(true);
    root.AddComponent<TestShip>();
  });
  static const bool registered = NetworkTemplates::Register(kShip);
  (void)registered;
  return kShip;
}

// A player's own ship: only its player's device holds it while it is in the session.
inline const Template& OwnShipTemplate() {
  static const Template kShip("TestOwnShip", [](GameObject& root) {
    root.AddComponent<NetworkObject>();
    root.AddComponent<TestShip>();
  });
  static const bool registered = NetworkTemplates::Register(kShip);
  (void)registered;
  return kShip;
}

// Runners are engine objects: tests hold them through Ref, since a runner that shuts down is
// destroyed at the end of its frame.
inline Ref<NetworkRunner> MakeRunner(Device& device, const std::string& name = "Runner") {
  return device.Run([&] { return Ref<NetworkRunner>(GameObject::Create(name).AddComponent<NetworkRunner>()); });
}

class RealtimeTest : public ::testing::Test {
 protected:
  explicit RealtimeTest(NetworkSettings settings = Settings()) : group(std::move(settings), temp.path()) {
    ShipTemplate();
    OwnShipTemplate();
  }

  // The stand-in back-end's session tokens: "session-of-<user id>".
  static std::string SessionOf(const std::string& userId) { return "session-of-" + userId; }
  static std::string UserOfSession(const std::string& token) {
    constexpr std::string_view prefix = "session-of-";
    return token.starts_with(prefix) ? token.substr(prefix.size()) : std::string();
  }

  static NetworkSettings Settings() {
    NetworkSettings s;
    s.userOfSession = &UserOfSession;
    s.regions = {{"eu", 0.010f}, {"us", 0.040f}};
    s.clientTimeout = 5.0f;
    s.serverTimeout = 5.0f;
    return s;
  }

  static StartGameArgs Args(std::string session, int capacity = 8, std::string lobby = {}) {
    StartGameArgs args;
    args.sessionName = std::move(session);
    args.playerCount = capacity;
    args.customLobbyName = std::move(lobby);
    args.connection.appVersion = "1.0";
    args.connection.fixedRegion = "eu";
    return args;
  }

  // Starts a runner on the device and steps until it is in the session.
  Ref<NetworkRunner> Join(Device& device, const std::string& session, int capacity = 8, std::string userId = {}) {
    Ref<NetworkRunner> runner = MakeRunner(device);
    StartGameArgs args = Args(session, capacity);
    if (!userId.empty()) args.authValues.sessionToken = SessionOf(userId);
    device.Run([&] { runner->StartGame(args); });
    EXPECT_TRUE(group.RunUntil([&] { return runner && runner->IsInSession(); }, 2.0f))
        << device.name() << " did not join " << session;
    return runner;
  }

  // Spawns a test ship on the device's runner.
  TestShip* SpawnShip(Device& device, NetworkRunner& runner, const Template& original = ShipTemplate()) {
    return device.Run([&]() -> TestShip* {
      NetworkObject* object = runner.Spawn(original, Vector3(0, 1, 0), Quaternion::identity);
      return object ? object->GetComponent<TestShip>() : nullptr;
    });
  }

  // The device's copy of the object with that id, or null.
  TestShip* CopyOn(NetworkRunner& runner, NetworkId id) {
    NetworkObject* object = runner.FindObject(id);
    return object ? object->GetComponent<TestShip>() : nullptr;
  }

  ConsoleCapture console;
  TempFolder temp;
  DeviceGroup group;
};

}  // namespace RealtimeTests
