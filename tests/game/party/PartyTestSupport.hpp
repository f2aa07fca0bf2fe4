#pragma once
// Phones with a party system each, over real sockets to one embedded back-end: every phone
// has its own engine and signed-in player, and is stepped frame by frame until a condition
// holds.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/party/NakamaSocketListener.hpp"
#include "game/party/PartySystem.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/MainThreadQueue.hpp"
#include "server/TestBackend.hpp"

namespace PartyTests {

using Tessarine::Party::EJoinPartyReason;
using Tessarine::Party::ELeavePartyReason;
using Tessarine::Party::NakamaSocketListener;
using Tessarine::Party::PartySystem;
using Tessarine::Party::PartySystemError;
using State = PartySystem::EPartyState;

inline constexpr float kStep = 1.0f / 60.0f;

// What one phone's listeners heard, as short lines.
struct Heard final : Tessarine::Party::IPartySystemListener {
  std::vector<std::string> lines;
  std::vector<PartySystemError> errors;
  std::vector<SKV::PartyData> partyData;
  std::vector<std::pair<std::string, SKV::PartyMemberData>> memberData;
  std::vector<std::pair<std::string, std::int64_t>> messages;
  void OnUserJoinedParty(const SKV::PartyMember& m, const SKV::Party&) override { lines.push_back("joined " + m.UserId); }
  void OnUserLeftParty(const SKV::PartyMember& m, const SKV::Party&) override { lines.push_back("left " + m.UserId); }
  void OnJoinedParty(const SKV::Party&, EJoinPartyReason r) override { lines.push_back("self joined " + Platform::EnumName(r)); }
  void OnLeftParty(const SKV::Party&, ELeavePartyReason r) override { lines.push_back("self left " + Platform::EnumName(r)); }
  void OnPartyLeaderChanged(const SKV::PartyMember& leader, const SKV::Party&) override {
    lines.push_back("leader " + leader.UserId);
  }
  void OnPartyError(PartySystemError e) override { errors.push_back(e); }
  void OnPartyDataReceived(const SKV::PartyData& d) override { partyData.push_back(d); }
  void OnMemberDataReceived(const std::string& id, const SKV::PartyMemberData& d) override { memberData.emplace_back(id, d); }
  void OnPartyMessageReceived(const std::string& sender, std::int64_t code, const std::string&) override {
    messages.emplace_back(sender, code);
  }
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

struct Phone {
  std::string name;
  std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
  std::shared_ptr<Platform::Backend::ISession> session;
  std::shared_ptr<Platform::Backend::ISocket> socket;
  PartySystem* party = nullptr;
  Heard heard;

  std::string UserId() const { return session->UserId(); }
  template <typename F>
  decltype(auto) Run(F&& work) {
    Platform::EngineScope scope(*engine);
    return std::forward<F>(work)();
  }
};

// On a thread of its own: a blocking wait on the main thread would hold up the answers that
// come back to it.
template <typename F>
auto Off(F&& work) {
  return std::async(std::launch::async, std::forward<F>(work)).get();
}

class PartyTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (auto& phone : phones) {
      phone->Run([&] {
        if (phone->party) phone->party->RemoveListener(&phone->heard);
      });
      if (phone->socket) Off([&] { phone->socket->CloseAsync().Wait(); });
    }
    for (auto& phone : phones) phone->Run([&] { phone->engine->Tick(kStep); });
    backend.SettleSockets([&] {
      for (auto& phone : phones) phone->Run([&] { phone->engine->mainThreadQueue().Drain(); });
    });
    for (auto& phone : phones) phone->engine.reset();
  }

  // A phone whose player is signed in, with its party system, not yet connected.
  Phone& AddPhone(const std::string& name, Tessarine::Party::PartySystemConfig config = {}) {
    auto phone = std::make_unique<Phone>();
    phone->name = name;
    phone->session = Off([&] { return backend.SignIn(backend.SignInIdentity()); });
    Phone& p = *phone;
    p.Run([&] {
      p.engine->Boot();
      p.party = &Platform::GameObject::Create("PartySystem").AddComponent<PartySystem>();
      p.party->SetConfig(config);
      p.party->SetMemberDataPoll([&p](SKV::PartyMemberData& data) {
        data.canonicalID = "account-" + p.name;
        data.username = p.name;
        data.version = "1.4.0";
      });
      p.party->AddListener(&p.heard);
      p.engine->Tick(kStep);
    });
    phones.push_back(std::move(phone));
    return p;
  }

  // The socket connects and the connection manager says so, as the provider would.
  void Connect(Phone& phone) {
    auto previous = phone.socket;
    phone.socket = backend.client->NewSocket(false);
    Off([&] { phone.socket->ConnectAsync(phone.session, true, 5).Result(); });
    phone.Run([&] {
      NakamaSocketListener::RaiseSocketChanged(previous, phone.socket);
      NakamaSocketListener::RaiseConnectionChanged(NakamaSocketListener::ConnectionStatus::Connected);
    });
  }

  void Step() {
    for (auto& phone : phones) phone->Run([&] { phone->engine->Tick(kStep); });
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  // Frames until `done`, ten seconds of wall clock at most.
  bool Until(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Step();
    }
    return true;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Step();
  }

  bool InPartyOf(const Phone& phone, std::size_t members) {
    return phone.party->IsInParty() && phone.party->PartyMembers().size() == members;
  }
  // Everyone given is in one party of exactly them, with every member's data in.
  bool Together(std::initializer_list<Phone*> group) {
    const std::string id = (*group.begin())->party->PartyID();
    for (Phone* phone : group) {
      if (!InPartyOf(*phone, group.size()) || phone->party->PartyID() != id) return false;
      for (const SKV::PartyMember& member : phone->party->PartyMembers())
        if (member.Data.username.empty()) return false;
    }
    return true;
  }
  // Phones "a", "b" and "c", signed in; b and c join a's party. The caller checks that they are
  // `Together`.
  struct Three {
    Phone& a;
    Phone& b;
    Phone& c;
  };
  Three PartyOfThree() {
    Phone& a = AddPhone("a");
    Phone& b = AddPhone("b");
    Phone& c = AddPhone("c");
    for (Phone* phone : {&a, &b, &c}) Connect(*phone);
    if (Until([&] { return InPartyOf(a, 1) && InPartyOf(b, 1) && InPartyOf(c, 1); })) {
      Join(b, a);
      Join(c, a);
      Until([&] { return Together({&a, &b, &c}); });
    }
    return {a, b, c};
  }
  // Phone `joiner` joins the party of `host` by its id.
  void Join(Phone& joiner, Phone& host) {
    joiner.Run([&] { joiner.party->JoinParty(host.party->PartyID(), EJoinPartyReason::JoinFriend); });
  }

  Server::Testing::TestBackend backend;
  std::vector<std::unique_ptr<Phone>> phones;
};

}  // namespace PartyTests
