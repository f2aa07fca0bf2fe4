// A race with a peer that is no game: it joins the session over the wire, spawns a racer of
// its own and racers no device may make (at places that are no numbers, in another
// player's range) and, every frame, writes random, extreme and non-finite words into the
// state blocks it holds, makes random remote calls and asks for the state authority of every
// object it knows. The honest devices
// must race on: every ship they show stays a finite place, and they all reach the same
// results.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "road/DevicesRace.hpp"
#include "game/net/CustomFusionBootstrap.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/realtime/objects/StateDelta.hpp"
#include "platform/realtime/runner/ClientConnection.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"
#include "platform/realtime/runner/Protocol.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"
#include "platform/realtime/simulation/InProcessTransport.hpp"

namespace {

using namespace Platform::Realtime;
using Protocol::Message;

// Where the honest devices' session is, as their bootstrap started it.
struct SessionAddress {
  ConnectionSettings connection;
  std::string name, lobby;
  int capacity = 0;
};

// What the hostile peer did, kept by the test: the peer goes with its device's engine.
struct Attacks {
  bool joined = false;
  std::uint64_t calls = 0, authorityRequests = 0, wordsWritten = 0;
  std::vector<std::uint32_t> forged;  // ids of the spawns no device may make
};

// A service of a device of its own, so that it goes before the network does; its connection
// runs on a transport of its own, which goes after it.
class HostilePeer : public Platform::EngineService {
 public:
  HostilePeer(Network& network, DeviceId device, int seed, Attacks& attacks)
      : m_network(network),
        m_random(seed),
        m_attacks(attacks),
        m_transport(std::make_unique<InProcessTransport>(network, device)) {}

  bool Join(const SessionAddress& address) {
    const std::string& fixed = address.connection.fixedRegion;
    std::optional<ConnectionId> id = m_transport->Connect(fixed.empty() ? m_transport->BestRegion() : fixed);
    if (!id) return false;
    m_connection = std::make_unique<ClientConnection>(*m_transport, *id, m_network.Now());
    Queue(Message::StartGame, [&](WireWriter& w) {
      w.Str(address.connection.appId);
      w.Str(address.connection.appVersion);
      w.Str(address.name);
      w.Str(address.lobby);
      w.I32(address.capacity);
      Protocol::WriteProperties(w, {});
      w.Str("hostile");
    });
    return true;
  }

  // One frame: read what came, attack, send.
  void Step() {
    if (!m_connection) return;
    const double now = m_network.Now();
    m_connection->Poll(
        now, [](std::uint32_t) {}, [&](WireReader& reader) { return Take(reader); },
        [](const PacketHeader&, WireReader&) {});
    if (m_player != 0) Attack();
    Bytes& body = m_connection->BeginPacket(now);
    WireWriter writer(body);
    for (auto& [id, words] : m_held) {
      Garble(words);
      writer.U8(static_cast<std::uint8_t>(Message::State));
      writer.U32(id);
      StateVersions::WriteFull(writer, words);
    }
    m_connection->Send();
  }


 private:
  struct Known {
    std::string templateName;
    std::uint32_t wordCount = 0;
  };

  template <typename Body>
  void Queue(Protocol::Message kind, Body&& body) {
    m_message.clear();
    WireWriter writer(m_message);
    writer.U8(static_cast<std::uint8_t>(kind));
    body(writer);
    m_connection->Queue(m_message);
  }

  void Remember(WireReader& reader) {
    Protocol::SpawnRecord record = Protocol::ReadSpawnHead(reader);
    Known known{std::string(record.templateName), record.wordCount};
    std::vector<std::uint32_t> words(reader.Ok() ? record.wordCount : 0);
    reader.Words(words);
    if (reader.Ok()) m_known[record.id.raw] = std::move(known);
  }

  bool Take(WireReader& reader) {
    switch (static_cast<Protocol::Message>(reader.U8())) {
      case Message::Joined: {
        Protocol::ReadSessionInfo(reader);
        const std::int32_t player = reader.I32();
        for (std::uint16_t n = reader.U16(); n > 0 && reader.Ok(); --n) {
          reader.I32();
          reader.Str();
        }
        reader.I32();
        for (std::uint16_t n = reader.U16(); n > 0 && reader.Ok(); --n) Remember(reader);
        if (reader.Ok()) m_player = player;
        m_attacks.joined = m_player != 0;
        break;
      }
      case Message::Spawned:
        Remember(reader);
        break;
      case Message::Despawned: {
        const std::uint32_t id = reader.U32();
        m_known.erase(id);
        m_held.erase(id);
        break;
      }
      case Message::AuthorityChanged: {
        const std::uint32_t id = reader.U32();
        const std::int32_t player = reader.I32();
        auto known = m_known.find(id);
        if (player == m_player && known != m_known.end())
          m_held[id].assign(known->second.wordCount, 0u);
        else
          m_held.erase(id);
        break;
      }
      default:
        break;
    }
    return true;
  }

  // Words that are no sound value of any field: not-a-number, endless, denormal, the
  // extremes of every type, or anything at all.
  std::uint32_t Poison() {
    static constexpr float kFloats[] = {std::numeric_limits<float>::quiet_NaN(),
                                        -std::numeric_limits<float>::quiet_NaN(),
                                        std::numeric_limits<float>::infinity(),
                                        -std::numeric_limits<float>::infinity(),
                                        std::numeric_limits<float>::denorm_min(),
                                        std::numeric_limits<float>::max(),
                                        -std::numeric_limits<float>::max(),
                                        1e-30f,
                                        -1e30f};
    static constexpr std::uint32_t kInts[] = {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0xFFFFu};
    switch (m_random.Range(0, 3)) {
      case 0:
        return std::bit_cast<std::uint32_t>(kFloats[m_random.Range(0, static_cast<int>(std::size(kFloats)))]);
      case 1:
        return kInts[m_random.Range(0, static_cast<int>(std::size(kInts)))];
      default:
        return m_random.NextUInt();
    }
  }

  void Garble(std::vector<std::uint32_t>& words) {
    for (std::uint32_t& word : words)
      if (m_random.Range(0, 4) == 0) {
        word = Poison();
        ++m_attacks.wordsWritten;
      }
  }

  std::uint32_t AnyKnown() {
    auto it = m_known.begin();
    std::advance(it, m_random.Range(0, static_cast<int>(m_known.size())));
    return it->first;
  }

  // Racers no device may make: in its own range at places and turns that are no numbers,
  // and one in another player's range. The cloud relays none of them, and no device builds
  // one.
  void ForgeSpawns(const Known& racer) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Forged {
      std::uint32_t id;
      Platform::Vector3 position;
      Platform::Quaternion rotation;
    };
    const std::uint32_t own = static_cast<std::uint32_t>(m_player) << 16;
    const Forged forged[] = {
        {own | 2u, Platform::Vector3(kNaN, kNaN, kNaN), Platform::Quaternion::identity},
        {own | 3u, Platform::Vector3(kInf, kInf, kInf), Platform::Quaternion::identity},
        {own | 4u, Platform::Vector3(0, -kInf, 0), Platform::Quaternion::identity},
        {own | 5u, Platform::Vector3(0, 1, 0), Platform::Quaternion(kNaN, kNaN, kNaN, kNaN)},
        {own | 6u, Platform::Vector3(3e38f, 3e38f, 3e38f), Platform::Quaternion::identity},
        {(1u << 16) | 0xFFFEu, Platform::Vector3(0, 1, 0), Platform::Quaternion::identity},
    };
    // Words of no number throughout, drawn from no random source: the attacks that follow
    // stay the ones they were without these spawns.
    const std::vector<std::uint32_t> words(racer.wordCount, std::bit_cast<std::uint32_t>(kNaN));
    for (const Forged& f : forged) {
      Queue(Message::Spawn, [&](WireWriter& w) {
        Protocol::WriteSpawn(w, {NetworkId{f.id}, racer.templateName, f.position, f.rotation,
                                 PlayerRef::FromId(m_player), PlayerRef::FromId(m_player), words, 0, 0});
      });
      m_attacks.forged.push_back(f.id);
    }
  }

  void Attack() {
    if (m_known.empty()) return;
    // A racer of its own, of the same template as the others, full of poison from the start.
    if (!m_spawnedOwn) {
      const Known& racer = m_known.begin()->second;
      const NetworkId id{(static_cast<std::uint32_t>(m_player) << 16) | 1u};
      std::vector<std::uint32_t> words(racer.wordCount, 0u);
      Garble(words);
      Queue(Message::Spawn, [&](WireWriter& w) {
        Protocol::WriteSpawn(w, {id, racer.templateName, Platform::Vector3(0, 1, 0), Platform::Quaternion::identity,
                                 PlayerRef::FromId(m_player), PlayerRef::FromId(m_player), words, 0, 0});
      });
      m_known[id.raw] = racer;
      m_held[id.raw] = std::move(words);
      m_spawnedOwn = true;
      ForgeSpawns(racer);
    }
    for (int i = 0; i < 4; ++i) {
      std::vector<std::uint32_t> arguments(static_cast<std::size_t>(m_random.Range(0, 16)));
      for (std::uint32_t& word : arguments) word = Poison();
      const Protocol::RpcRecord record{NetworkId{AnyKnown()},
                                       static_cast<std::uint16_t>(m_random.Range(0, 4)),
                                       static_cast<std::uint16_t>(m_random.Range(0, 40)),
                                       static_cast<std::uint8_t>(m_random.Range(0, 3)),
                                       PlayerRef::FromId(m_random.Range(1, 6)),
                                       PlayerRef::FromId(1),
                                       std::as_bytes(std::span<const std::uint32_t>(arguments))};
      Queue(Message::Rpc, [&](WireWriter& w) { Protocol::WriteRpc(w, record); });
      ++m_attacks.calls;
    }
    for (int i = 0; i < 10; ++i) {
      const std::uint32_t id = AnyKnown();
      Queue(Message::RequestAuthority, [&](WireWriter& w) { w.U32(id); });
      ++m_attacks.authorityRequests;
    }
  }

  Network& m_network;
  Platform::RandomGenerator m_random;
  Attacks& m_attacks;
  std::unique_ptr<InProcessTransport> m_transport;
  std::unique_ptr<ClientConnection> m_connection;
  Bytes m_message;
  std::int32_t m_player = 0;
  bool m_spawnedOwn = false;
  std::map<std::uint32_t, Known> m_known;
  std::map<std::uint32_t, std::vector<std::uint32_t>> m_held;  // what it holds, as it writes it
};

std::optional<SessionAddress> AddressOf(Device& device) {
  return device.Run([]() -> std::optional<SessionAddress> {
    for (SKV::CustomFusionBootstrap* bootstrap : Platform::Object::FindObjectsOfType<SKV::CustomFusionBootstrap>())
      if (bootstrap->CurrentStage() == SKV::CustomFusionBootstrap::Stage::AllConnected)
        return SessionAddress{bootstrap->BuildCustomAppSetting(bootstrap->chosenRegion, {}, bootstrap->gameVersion),
                              bootstrap->DefaultRoomName, bootstrap->lobbyName, bootstrap->maxPlayers};
    return std::nullopt;
  });
}

bool Finite(Platform::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The first forged spawn an honest device built, if any.
std::optional<std::string> BuiltForged(Device& device, const std::vector<std::uint32_t>& forged) {
  return device.Run([&]() -> std::optional<std::string> {
    for (NetworkRunner* runner : Platform::Object::FindObjectsOfType<NetworkRunner>())
      for (std::uint32_t id : forged)
        if (runner->FindObject(NetworkId{id})) return device.name() + " built the forged spawn " + std::to_string(id);
    return std::nullopt;
  });
}

// The first ship an honest device shows at a place that is no number, if any.
std::optional<std::string> NotFinite(Device& device) {
  return device.Run([&]() -> std::optional<std::string> {
    for (SKV::NetworkedShip* racer : Platform::Object::FindObjectsOfType<SKV::NetworkedShip>()) {
      const SKV::Ship* ship = racer->shipControl.Get();
      if (!Finite(racer->transform().position()) || (ship && !Finite(ship->m_state.pos)))
        return device.name() + " shows " + racer->gameObject().GetName() + " at no place";
    }
    return std::nullopt;
  });
}

TEST(HostilePeer, PoisonedStateCallsSpawnsAndAuthorityRequestsLeaveTheHonestDevicesFiniteAgreeingAndFinishing) {
  Aerorig::DevicesRaceOptions options;
  options.devices = 3;
  options.bots = 2;
  options.laps = 1;
  options.seed = 7;
  Attacks attacks;
  HostilePeer* hostile = nullptr;
  std::optional<std::string> notFinite, builtForged;
  options.afterStep = [&](DeviceGroup& group) {
    if (!hostile) {
      const std::optional<SessionAddress> address = AddressOf(group[0]);
      if (!address) return;
      Device& device = group.AddDevice("hostile");
      hostile = &device.engine().AddService<HostilePeer>(group.network(), device.id(), 99, attacks);
      ASSERT_TRUE(hostile->Join(*address));
    }
    hostile->Step();
    for (std::size_t i = 0; i < group.size() && !notFinite; ++i)
      if (group[i].name() != "hostile") notFinite = NotFinite(group[i]);
    for (std::size_t i = 0; i < group.size() && !builtForged; ++i)
      if (group[i].name() != "hostile") builtForged = BuiltForged(group[i], attacks.forged);
  };

  // HOSTILE_TRACE=1 prints the race as the command does, on the error stream.
  std::FILE* trace = std::getenv("HOSTILE_TRACE") ? stderr : nullptr;
  const Aerorig::DevicesRaceResult result = Aerorig::RunDevicesRace(options, trace);
  ASSERT_TRUE(attacks.joined) << "the hostile peer never got into the session";
  EXPECT_GT(attacks.wordsWritten, 1000u);
  EXPECT_GT(attacks.calls, 1000u);
  EXPECT_GT(attacks.authorityRequests, 1000u);
  EXPECT_FALSE(notFinite) << *notFinite;
  EXPECT_EQ(attacks.forged.size(), 6u);
  EXPECT_FALSE(builtForged) << *builtForged;
  ASSERT_TRUE(result.raced) << result.failure;
  ASSERT_EQ(result.placements.size(), 3u);
  const std::vector<std::string>& first = result.placements.begin()->second;
  for (const auto& [device, names] : result.placements) EXPECT_EQ(names, first) << device;
}

}  // namespace
