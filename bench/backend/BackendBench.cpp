// The embedded back-end on loopback, measured from the outside as a client sees it: sign-ins,
// registrations, logins, remote procedures and card pack openings from 64 kept-alive clients
// (rate and latency; the store lives under TMPDIR, so a tmpfs there measures the server and a
// disk there its syncs), sockets held with a presence update fanned out to all of them and the
// memory an idle socket costs the server, parties of four relaying their members' data, health
// checks beside heavy writes, and one encode and decode of the largest answer. The sockets' and
// the parties' servers run as a child process (this program with --serve), so its memory is its
// own and both sides get their own descriptors.

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/backend/Client.hpp"
#include "platform/net/NetworkTransport.hpp"
#include "platform/vendors/identity/IdentityClient.hpp"
#include "server/store/Crypto.hpp"
#include "server/EmbeddedBackend.hpp"
#include "server/ServerContext.hpp"
#include "server/metagame/Grants.hpp"

extern char** environ;

namespace {

using namespace std::chrono;
using nlohmann::json;
using Platform::Backend::ISession;

// The stores of one run lie in a folder of their own, removed when the run exits.
std::filesystem::path FreshDir(const char* name) {
  struct RunFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("aerorig-bench-" + std::to_string(getpid()));
    ~RunFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const RunFolder folder;
  auto dir = folder.path / name;
  std::filesystem::remove_all(dir);
  return dir;
}

Server::ServerOptions Options(const char* name) {
  Server::ServerOptions options;
  options.dataDir = FreshDir(name);
  options.ioThreads = static_cast<int>(std::max(2u, std::thread::hardware_concurrency() / 2));
  return options;
}

// The identity chain, then a session, for a new guest of the server at `port`.
struct Guests {
  std::shared_ptr<Platform::Net::NetworkTransport> transport;
  std::uint16_t port;
  std::shared_ptr<Platform::Backend::IClient> client;

  explicit Guests(std::uint16_t p) : Guests(p, Platform::Net::NetworkTransport::Create()) {}
  Guests(std::uint16_t p, std::shared_ptr<Platform::Net::NetworkTransport> over) : transport(std::move(over)), port(p) {
    Platform::Backend::ClientOptions options;
    options.port = port;
    options.serverKey = "defaultkey";
    client = Platform::Backend::CreateClient(options, transport, transport);
  }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }

  std::pair<std::string, std::string> Identity() {
    Platform::Identity::IdentityClientOptions options;
    options.apiKey = "local";
    options.authUrl = Base() + "/identitytoolkit.googleapis.com";
    options.tokenUrl = Base() + "/securetoken.googleapis.com";
    options.functionsUrl = Base() + "/demo-aerorig/us-central1";
    auto identity = Platform::Identity::CreateIdentityClient(options, transport);
    std::string id = Server::NewUuid();
    json body{{"subscription_uuid", id}, {"device_secret", Server::RandomHex(16)}};
    auto issued = identity->PostFunctionAsync("issueCustomToken", body.dump(), {{"X-Request-Nonce", Server::RandomHex(16)}}).Result();
    identity->SignInWithCustomTokenAsync(json::parse(issued.body)["token"]).Result();
    return {id, identity->CurrentUser()->GetIdTokenAsync(false).Result()};
  }

  std::shared_ptr<ISession> SignIn() {
    auto [id, token] = Identity();
    return client->AuthenticateCustomAsync(id, std::nullopt, true, {{"firebase_token", token}}).Result();
  }
};

double Percentile(std::vector<double>& values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

// Sign-ins of known accounts (the identity chain done once per account beforehand).
void BM_SignIn(benchmark::State& state) {
  Server::EmbeddedBackend backend(Options("signin"));
  Guests guests(backend.Port());
  std::vector<std::pair<std::string, std::string>> accounts;
  for (int i = 0; i < 64; ++i) {
    accounts.push_back(guests.Identity());
    guests.client->AuthenticateCustomAsync(accounts.back().first, std::nullopt, true, {{"firebase_token", accounts.back().second}}).Result();
  }
  const int concurrency = static_cast<int>(state.range(0));
  long total = 0;
  auto start = steady_clock::now();
  for (auto _ : state) {
    std::vector<Platform::Tasks::Task<std::shared_ptr<ISession>>> calls;
    for (int i = 0; i < concurrency; ++i) {
      auto& [id, token] = accounts[static_cast<std::size_t>(i) % accounts.size()];
      calls.push_back(guests.client->AuthenticateCustomAsync(id, std::nullopt, false, {{"firebase_token", token}}));
    }
    for (auto& call : calls) benchmark::DoNotOptimize(call.Result());
    total += concurrency;
  }
  state.counters["sign-ins/s"] = static_cast<double>(total) / duration<double>(steady_clock::now() - start).count();
}
BENCHMARK(BM_SignIn)->Arg(16)->UseRealTime()->MinTime(2.0);

// 64 clients, each on its own kept-alive connection (eight client transports, so the clients'
// side is not one I/O thread), making `perClient` calls back to back, or with `pace` one call
// every `pace` from each client (staggered, as players are) when the one before has ended;
// the rate and latency percentiles land in the counters under `unit`.
template <typename Call>
void From64Clients(benchmark::State& state, std::uint16_t port, int perClient, const char* unit, Call call,
                   milliseconds pace = milliseconds(0)) {
  constexpr int clients = 64;
  std::vector<std::shared_ptr<Platform::Backend::IClient>> callers;
  std::vector<std::shared_ptr<Platform::Net::NetworkTransport>> transports;
  for (int t = 0; t < 8; ++t) transports.push_back(Platform::Net::NetworkTransport::Create());
  for (int c = 0; c < clients; ++c) {
    Platform::Backend::ClientOptions options;
    options.port = port;
    options.serverKey = "defaultkey";
    callers.push_back(Platform::Backend::CreateClient(options, transports[c % 8], transports[c % 8]));
  }
  for (auto _ : state) {
    std::vector<std::vector<double>> latencies(clients);
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    std::mutex firstFailureLock;
    std::string firstFailure;
    auto start = steady_clock::now();
    for (int c = 0; c < clients; ++c)
      threads.emplace_back([&, c] {
        latencies[c].reserve(perClient);
        auto next = start + pace * c / clients;
        for (int i = 0; i < perClient; ++i) {
          if (pace.count() > 0) {
            std::this_thread::sleep_until(next);
            next += pace;
          }
          auto begin = steady_clock::now();
          try {
            call(*callers[c], *transports[c % 8], c, i);
          } catch (const std::exception& error) {
            // A failing call is often faster than a real one: say why, so the rate is not taken at face value.
            if (failures++ == 0) {
              std::lock_guard lock(firstFailureLock);
              firstFailure = error.what();
            }
          }
          latencies[c].push_back(duration<double, std::milli>(steady_clock::now() - begin).count());
        }
      });
    for (auto& thread : threads) thread.join();
    double seconds = duration<double>(steady_clock::now() - start).count();
    std::vector<double> all;
    for (auto& list : latencies) all.insert(all.end(), list.begin(), list.end());
    state.SetIterationTime(seconds);
    state.counters[unit] = static_cast<double>(all.size()) / seconds;
    state.counters["p50_ms"] = Percentile(all, 0.50);
    state.counters["p99_ms"] = Percentile(all, 0.99);
    state.counters["failures"] = failures.load();
    if (!firstFailure.empty()) state.SetLabel("first failure: " + firstFailure);
  }
}

void BM_RpcFrom64Clients(benchmark::State& state) {
  Server::EmbeddedBackend backend(Options("rpc"));
  Guests guests(backend.Port());
  auto session = guests.SignIn();
  std::string payload = json{{"query_user_id", session->UserId()}}.dump();
  From64Clients(state, backend.Port(), static_cast<int>(state.range(0)), "calls/s",
                [&](Platform::Backend::IClient& client, auto&, int, int) {
                  client.RpcAsync(session, "RPC_ID_QUERY_CUSTOM_ID", payload).Result();
                });
}
BENCHMARK(BM_RpcFrom64Clients)->Arg(500)->Iterations(1)->UseManualTime();

// A guest's whole sign-up, as the game makes it: the custom token, the identity sign-in, and
// the back-end account made with the ID token. Each counts as one registration.
void BM_RegistrationsFrom64Clients(benchmark::State& state) {
  Server::EmbeddedBackend backend(Options("register"));
  std::uint16_t port = backend.Port();
  From64Clients(state, port, static_cast<int>(state.range(0)), "registrations/s",
                [port](Platform::Backend::IClient& client, Platform::Net::NetworkTransport& transport, int, int) {
                  Guests guests(port, transport.shared_from_this());
                  auto [id, token] = guests.Identity();
                  client.AuthenticateCustomAsync(id, std::nullopt, true, {{"firebase_token", token}}).Result();
                });
}
BENCHMARK(BM_RegistrationsFrom64Clients)->Arg(50)->Iterations(1)->UseManualTime();

// The inventory's refresh as the client makes it: the codex, then the owned items.
Platform::Tasks::Task<void> InventoryRefresh(Platform::Backend::IClient& client, std::shared_ptr<ISession> session,
                                             const std::string& filter) {
  co_await client.RpcAsync(session, "RPC_ID_INVENTORY_LIST", filter);
  co_await client.RpcAsync(session, "RPC_ID_INVENTORY_LIST_INVENTORY", filter);
}

// The economy's: the store, then the account with the wallet; beside them the wallet alone,
// read once more from the account.
Platform::Tasks::Task<void> EconomyRefresh(Platform::Backend::IClient& client, std::shared_ptr<ISession> session,
                                           const std::string& store) {
  auto wallet = client.GetAccountAsync(session);
  co_await client.RpcAsync(session, "RPC_ID_ECONOMY_STORE_GET", store);
  co_await client.GetAccountAsync(session);
  co_await wallet;
}

// A card pack opened end to end as the game does it: the procedure that consumes the pack and
// grants its cards, then the inventory's refresh (the codex and the owned items) and the
// economy's (the store and the wallet, and the wallet alone), all started at once as the card
// action starts them: six calls, at most three in a row. Each of 64 players holds `perPlayer`
// packs.
struct PackOpenings {
  std::vector<std::shared_ptr<ISession>> players;
  std::vector<std::vector<std::string>> packs;
  std::string filter = json{{"item_category", ""}}.dump();
  std::string store = json{{"store_type", "ECONOMY_STORE_TYPE_GOOGLE_PLAY"}}.dump();

  PackOpenings(Server::EmbeddedBackend& backend, int perPlayer) {
    Guests guests(backend.Port());
    for (int c = 0; c < 64; ++c) {
      players.push_back(guests.SignIn());
      Server::ServerContext& server = backend.Backend().Context();
      const std::string& user = players.back()->UserId();
      Server::MetaGame::GrantReward(server, user, json{{"items", {{"pack_starter", std::to_string(perPlayer)}}}});
      packs.emplace_back();
      // Held in a local: the loop would otherwise walk a temporary that is gone before its first step.
      const json owned = Server::MetaGame::OwnedItems(server, user, "packs");
      for (const auto& [instance, item] : owned["items"].items()) packs.back().push_back(instance);
    }
  }

  void Open(Platform::Backend::IClient& client, int c, int i) const {
    const auto& session = players[static_cast<std::size_t>(c)];
    const std::string pack = json{{"packInstanceId", packs[static_cast<std::size_t>(c)].at(static_cast<std::size_t>(i))}}.dump();
    client.RpcAsync(session, "RPC_OPEN_CARD_PACK", pack).Result();
    auto inventory = InventoryRefresh(client, session, filter);
    auto economy = EconomyRefresh(client, session, store);
    inventory.Result();
    economy.Result();
  }
};

// The openings by 64 players at once, each opening its next pack as soon as the last is done.
// Each opening counts as one.
void BM_CardPackOpeningsFrom64Clients(benchmark::State& state) {
  Server::EmbeddedBackend backend(Options("packs"));
  const int perClient = static_cast<int>(state.range(0));
  const PackOpenings openings(backend, perClient);
  From64Clients(state, backend.Port(), perClient, "openings/s",
                [&](Platform::Backend::IClient& client, auto&, int c, int i) { openings.Open(client, c, i); });
}
BENCHMARK(BM_CardPackOpeningsFrom64Clients)->Arg(25)->Iterations(1)->UseManualTime();

// The same openings as 64 players make them: each opens a pack every `range(1)` milliseconds,
// so the latency is what a player sees under that load rather than in a queue of 64 callers
// that never pause.
void BM_CardPackOpeningsFrom64PacedPlayers(benchmark::State& state) {
  Server::EmbeddedBackend backend(Options("paced-packs"));
  const int perClient = static_cast<int>(state.range(0));
  const PackOpenings openings(backend, perClient);
  From64Clients(
      state, backend.Port(), perClient, "openings/s",
      [&](Platform::Backend::IClient& client, auto&, int c, int i) { openings.Open(client, c, i); },
      milliseconds(state.range(1)));
}
BENCHMARK(BM_CardPackOpeningsFrom64PacedPlayers)->Args({25, 200})->Args({25, 100})->Iterations(1)->UseManualTime();

// Health checks, one every 2 ms from a client of their own, alone for a second and then for
// five seconds beside 8 players each buying, back to back, a store item that grants 200 card
// packs: every purchase writes 200 rows and answers the whole inventory, which grows, in one
// transaction of the store's one writer. The checks' latency is what every light request on
// the server's threads sees while the writer is busy.
void BM_HealthCheckBesideHeavyWrites(benchmark::State& state) {
  Server::ServerOptions options = Options("health");
  options.ioThreads = Server::ServerOptions{}.ioThreads;  // as aerorig backend serves: 8 buyers share each thread
  std::filesystem::create_directories(options.dataDir / "config");
  json bundle{{"name", "Crate of Packs"},
              {"category", "packs"},
              {"cost", {{"currencies", {{"FreeCurrency", "1"}}}, {"sku", ""}}},
              {"available_rewards", {{"guaranteed", {{"items", {{"pack_starter", {{"count", {{"min", 200}, {"max", 200}}}}}}}}}}}};
  std::ofstream(options.dataDir / "config" / "economy.json")
      << json{{"initialize_user", {{"currencies", {{"FreeCurrency", 1000000000}}}}},
              {"store_items", {{"PackCrate_200", bundle}}}}
             .dump();
  Server::EmbeddedBackend backend(options);
  constexpr int kBuyers = 8;
  std::vector<std::unique_ptr<Guests>> buyers;
  std::vector<std::shared_ptr<ISession>> sessions;
  const std::string store = json{{"store_type", "ECONOMY_STORE_TYPE_GOOGLE_PLAY"}}.dump();
  for (int b = 0; b < kBuyers; ++b) {
    buyers.push_back(std::make_unique<Guests>(backend.Port()));
    sessions.push_back(buyers.back()->SignIn());
    buyers.back()->client->RpcAsync(sessions.back(), "RPC_ID_ECONOMY_STORE_GET", store).Result();  // the starting wallet
  }
  const std::string purchase = json{{"item_id", "PackCrate_200"}}.dump();

  auto probe = Platform::Net::NetworkTransport::Create();
  Platform::Net::HttpRequest check;
  check.url = "http://127.0.0.1:" + std::to_string(backend.Port()) + "/healthcheck";
  auto checks = [&](seconds length) {
    std::vector<double> latencies;
    const auto end = steady_clock::now() + length;
    for (auto next = steady_clock::now(); next < end; next += 2ms) {
      std::this_thread::sleep_until(next);
      const auto begin = steady_clock::now();
      probe->SendAsync(check).Result();
      latencies.push_back(duration<double, std::milli>(steady_clock::now() - begin).count());
    }
    return latencies;
  };
  for (auto _ : state) {
    std::vector<double> idle = checks(1s);
    std::atomic<bool> stop{false};
    std::atomic<long> bought{0}, failed{0};
    std::vector<std::thread> threads;
    for (int b = 0; b < kBuyers; ++b)
      threads.emplace_back([&, b] {
        while (!stop) {
          try {
            buyers[b]->client->RpcAsync(sessions[b], "RPC_ID_ECONOMY_PURCHASE_ITEM", purchase).Result();
            ++bought;
          } catch (const std::exception&) {
            ++failed;
          }
        }
      });
    std::this_thread::sleep_for(200ms);  // the purchases under way
    const auto start = steady_clock::now();
    std::vector<double> busy = checks(5s);
    const double seconds = duration<double>(steady_clock::now() - start).count();
    stop = true;
    for (auto& thread : threads) thread.join();
    state.SetIterationTime(seconds);
    state.counters["idle_p50_ms"] = Percentile(idle, 0.50);
    state.counters["idle_p99_ms"] = Percentile(idle, 0.99);
    state.counters["p50_ms"] = Percentile(busy, 0.50);
    state.counters["p99_ms"] = Percentile(busy, 0.99);
    state.counters["checks"] = static_cast<double>(busy.size());
    state.counters["purchases/s"] = static_cast<double>(bought.load()) / seconds;
    state.counters["failures"] = static_cast<double>(failed.load());
  }
}
BENCHMARK(BM_HealthCheckBesideHeavyWrites)->Iterations(1)->UseManualTime();

// Sign-ins of accounts made beforehand, one account per client.
void BM_LoginsFrom64Clients(benchmark::State& state) {
  Server::EmbeddedBackend backend(Options("login"));
  Guests guests(backend.Port());
  std::vector<std::pair<std::string, std::string>> accounts;
  for (int i = 0; i < 64; ++i) {
    accounts.push_back(guests.Identity());
    guests.client->AuthenticateCustomAsync(accounts.back().first, std::nullopt, true, {{"firebase_token", accounts.back().second}}).Result();
  }
  From64Clients(state, backend.Port(), static_cast<int>(state.range(0)), "logins/s",
                [&](Platform::Backend::IClient& client, auto&, int c, int) {
                  auto& [id, token] = accounts[static_cast<std::size_t>(c)];
                  client.AuthenticateCustomAsync(id, std::nullopt, false, {{"firebase_token", token}}).Result();
                });
}
BENCHMARK(BM_LoginsFrom64Clients)->Arg(200)->Iterations(1)->UseManualTime();

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// A back-end of its own in a child process (this program with --serve), stopped when this goes.
struct ChildServer {
  std::filesystem::path dir;
  pid_t pid = 0;
  std::uint16_t port = 0;

  explicit ChildServer(const char* name) : dir(FreshDir(name)) {
    std::filesystem::create_directories(dir);
    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const char* argv[] = {self.c_str(), "--serve", dir.c_str(), nullptr};
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
      pid = 0;
      return;
    }
    for (int i = 0; i < 200 && !port; ++i) {
      std::this_thread::sleep_for(50ms);
      std::ifstream in(dir / "port");
      int value = 0;
      if (in >> value) port = static_cast<std::uint16_t>(value);
    }
  }
  ~ChildServer() {
    if (pid) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    std::filesystem::remove_all(dir);
  }
};

// N sockets held on a server of their own; one status update fanned out to every one.
void BM_SocketsHeldWithPresenceFanOut(benchmark::State& state) {
  const int sockets = static_cast<int>(state.range(0));
  ChildServer child("sockets");
  if (!child.port) {
    state.SkipWithError("cannot start the server");
    return;
  }
  const pid_t server = child.pid;
  const std::uint16_t port = child.port;
  for (auto _ : state) {
    Guests guests(port);
    auto watcher = guests.SignIn();
    auto publisher = guests.SignIn();
    auto publisherSocket = guests.client->NewSocket(false);
    publisherSocket->ConnectAsync(publisher, false, 30).Result();
    long before = ResidentKiB(server);
    std::atomic<int> received{0};
    std::vector<std::shared_ptr<Platform::Backend::ISocket>> held;
    held.reserve(sockets);
    auto openStart = steady_clock::now();
    for (int i = 0; i < sockets; ++i) {
      auto socket = guests.client->NewSocket(false);
      socket->ReceivedStatusPresence().Add([&received](const auto&) { ++received; });
      socket->ConnectAsync(watcher, false, 30).Result();
      held.push_back(std::move(socket));
    }
    double openSeconds = duration<double>(steady_clock::now() - openStart).count();
    std::this_thread::sleep_for(500ms);
    long after = ResidentKiB(server);
    std::vector<Platform::Tasks::Task<Platform::Backend::Status>> follows;
    for (auto& socket : held) follows.push_back(socket->FollowUsersAsync({publisher->UserId()}));
    for (auto& follow : follows) follow.Result();
    auto fanStart = steady_clock::now();
    publisherSocket->UpdateStatusAsync(std::string("racing")).Result();
    while (received < sockets && steady_clock::now() - fanStart < 30s) std::this_thread::sleep_for(1ms);
    double fanMs = duration<double, std::milli>(steady_clock::now() - fanStart).count();
    state.SetIterationTime(fanMs / 1000.0);
    state.counters["sockets"] = sockets;
    state.counters["delivered"] = received.load();
    state.counters["connects/s"] = sockets / openSeconds;
    state.counters["fanout_ms"] = fanMs;
    state.counters["KiB/idle_socket"] = static_cast<double>(after - before) / sockets;
    for (auto& socket : held) socket->CloseAsync().Wait();
  }
}
BENCHMARK(BM_SocketsHeldWithPresenceFanOut)->Arg(10000)->Iterations(1)->UseManualTime();

// N parties of four on a server of their own, every member sending party data twice a second
// for five seconds: the relay's latency from a member's send to its arrival at each of the
// other three, and the server's memory per member socket (joined, before the traffic).
void BM_PartiesOfFourRelayingData(benchmark::State& state) {
  const int parties = static_cast<int>(state.range(0));
  constexpr int kMembers = 4;
  constexpr auto kPeriod = 500ms;  // 2 Hz
  constexpr int kSlices = 100;     // the sends of a period spread over it, as devices' would be
  constexpr int kTransports = 8;   // the members' side is not one I/O thread
  constexpr auto kTraffic = 5s;
  ChildServer child("parties");
  if (!child.port) {
    state.SkipWithError("cannot start the server");
    return;
  }
  for (auto _ : state) {
    std::vector<std::unique_ptr<Guests>> sides;
    for (int t = 0; t < kTransports; ++t) sides.push_back(std::make_unique<Guests>(child.port));
    // One account per seat; each party's member sockets are sessions of their own.
    std::vector<std::shared_ptr<ISession>> seats;
    for (int k = 0; k < kMembers; ++k) seats.push_back(sides[0]->SignIn());
    const long before = ResidentKiB(child.pid);
    struct Member {
      std::shared_ptr<Platform::Backend::ISocket> socket;
      std::string party;
    };
    std::vector<Member> members;
    members.reserve(static_cast<std::size_t>(parties * kMembers));
    std::mutex latencyLock;
    std::vector<double> latencies;
    std::atomic<long> delivered{0};
    auto listen = [&](Platform::Backend::ISocket& socket) {
      socket.ReceivedPartyData().Add([&](const Platform::Backend::PartyData& data) {
        const auto sent = steady_clock::time_point(steady_clock::duration(std::stoll(data.data)));
        const double ms = duration<double, std::milli>(steady_clock::now() - sent).count();
        ++delivered;
        std::lock_guard lock(latencyLock);
        latencies.push_back(ms);
      });
    };
    for (int p = 0; p < parties; ++p) {
      auto leader = sides[static_cast<std::size_t>(p * kMembers) % sides.size()]->client->NewSocket(false);
      listen(*leader);
      leader->ConnectAsync(seats[0], false, 30).Result();
      const std::string id = leader->CreatePartyAsync(true, kMembers).Result().party_id;
      members.push_back({std::move(leader), id});
      for (int k = 1; k < kMembers; ++k) {
        auto member = sides[static_cast<std::size_t>(p * kMembers + k) % sides.size()]->client->NewSocket(false);
        listen(*member);
        member->ConnectAsync(seats[static_cast<std::size_t>(k)], false, 30).Result();
        member->JoinPartyAsync(id).Result();
        members.push_back({std::move(member), id});
      }
    }
    std::this_thread::sleep_for(500ms);
    const long after = ResidentKiB(child.pid);

    long sent = 0;
    const auto trafficStart = steady_clock::now();
    for (int slice = 0; steady_clock::now() - trafficStart < kTraffic; ++slice) {
      const auto sliceStart = trafficStart + slice * (kPeriod / kSlices);
      std::this_thread::sleep_until(sliceStart);
      std::vector<Platform::Tasks::Task<void>> sends;
      for (std::size_t i = static_cast<std::size_t>(slice % kSlices); i < members.size(); i += kSlices) {
        const auto now = steady_clock::now().time_since_epoch().count();
        sends.push_back(members[i].socket->SendPartyDataAsync(members[i].party, 1, std::to_string(now)));
      }
      for (auto& send : sends) send.Wait();
      sent += static_cast<long>(sends.size());
    }
    const long expected = sent * (kMembers - 1);
    const auto drainStart = steady_clock::now();
    while (delivered < expected && steady_clock::now() - drainStart < 10s) std::this_thread::sleep_for(5ms);
    const double seconds = duration<double>(steady_clock::now() - trafficStart).count();
    state.SetIterationTime(seconds);
    {
      std::lock_guard lock(latencyLock);
      state.counters["p50_ms"] = Percentile(latencies, 0.50);
      state.counters["p99_ms"] = Percentile(latencies, 0.99);
    }
    state.counters["member_sockets"] = static_cast<double>(members.size());
    state.counters["relayed/s"] = static_cast<double>(delivered.load()) / seconds;
    state.counters["lost"] = static_cast<double>(expected - delivered.load());
    state.counters["KiB/member_socket"] = static_cast<double>(after - before) / static_cast<double>(members.size());
    for (auto& member : members) member.socket->CloseAsync().Wait();
  }
}
BENCHMARK(BM_PartiesOfFourRelayingData)->Arg(100)->Arg(1000)->Iterations(1)->UseManualTime();

// The largest answer the back-end gives so far: a full page of 1000 friends.
json LargestAnswer() {
  json friends = json::array();
  for (int i = 0; i < 1000; ++i)
    friends.push_back(json{{"user", {{"id", Server::NewUuid()}, {"username", Server::RandomLetters(10)},
                                     {"display_name", "Pilot " + std::to_string(i)}, {"lang_tag", "en"},
                                     {"metadata", "{}"}, {"online", i % 3 == 0},
                                     {"create_time", "2026-01-02T03:04:05Z"}, {"update_time", "2026-01-02T03:04:05Z"}}},
                           {"state", i % 4},
                           {"update_time", "2026-01-02T03:04:05Z"}});
  return json{{"friends", friends}, {"cursor", "1000"}};
}

void BM_JsonEncodeLargestAnswer(benchmark::State& state) {
  json answer = LargestAnswer();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = answer.dump();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonEncodeLargestAnswer);

void BM_JsonDecodeLargestAnswer(benchmark::State& state) {
  std::string text = LargestAnswer().dump();
  for (auto _ : state) {
    auto list = json::parse(text).get<Platform::Backend::ApiFriendList>();
    benchmark::DoNotOptimize(list);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonDecodeLargestAnswer);

// The child of the sockets benchmark: a back-end until it is told to stop.
int Serve(const char* dir) {
  Server::ServerOptions options;
  options.dataDir = dir;
  options.ioThreads = 4;
  options.exposeEmailCodes = true;  // so the interop scenario can run against it too
  // Every socket of the benchmarks comes from this one address.
  options.maxConnections = 16384;
  options.maxConnectionsPerAddress = 16384;
  Server::EmbeddedBackend backend(options);
  std::ofstream(std::filesystem::path(dir) / "port") << backend.Port();
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigprocmask(SIG_BLOCK, &set, nullptr);
  int signal = 0;
  sigwait(&set, &signal);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--serve") return Serve(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
