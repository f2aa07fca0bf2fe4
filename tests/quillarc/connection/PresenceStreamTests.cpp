// The back-end presence service's reading of the socket's presence stream and of its wire
// statuses, without a provider: what reaches the listeners, and what is dropped.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "quillarc/connection/presence/NakamaUserPresenceOperations.hpp"
#include "quillarc/connection/presence/NakamaUserPresenceService.hpp"
#include "quillarc/framework/TestSupport.hpp"

namespace {

namespace Presence = Quillarc::Providers::HeroicLabs::Services::Presence;
using Presence::UserPresence;
using Presence::UserPresenceStatus;

// Keeps each snapshot in arrival order, so a test can check how many events got through as well as
// what they held; a dropped event leaves the list as it was.
struct Heard final : Presence::IUserPresenceServiceListener {
  void OnPresenceUpdate(std::shared_ptr<const UserPresence> snapshot) override { got.push_back(snapshot); }
  std::vector<std::shared_ptr<const UserPresence>> got;
};

// The defaults, mode 100 and the label presence:a, are a pair the service accepts, so a case can
// change one argument and show that this alone gets the event dropped.
Platform::Backend::StreamData Event(std::string data, int mode = 100, std::string label = "presence:a") {
  Platform::Backend::StreamData event;
  event.stream.mode = mode;
  event.stream.label = std::move(label);
  event.data = std::move(data);
  return event;
}

class PresenceStreamTest : public Quillarc::Framework::Testing::MainThreadTest {
 protected:
  // The service is given the bare address of a member declared after it, which is therefore
  // destroyed before it. Removing the listener in the destructor body, while both members still
  // exist, keeps the service from holding a dangling pointer.
  PresenceStreamTest() { service.AddListener(&heard); }
  ~PresenceStreamTest() override { service.RemoveListener(&heard); }
  Presence::NakamaUserPresenceService service{nullptr};
  Heard heard;
};

TEST_F(PresenceStreamTest, AnEventReadsItsOwnMembersWithTheirAcceptedKinds) {
  // Here the status is a JSON number and the session count a text; the next event swaps the kind
  // of the status. Members missing from the object keep their defaults.
  service.OnReceivedStreamState(Event(R"({"user_id":"a","status":2,"sessions":"3"})"));
  ASSERT_EQ(heard.got.size(), 1u);
  const UserPresence& only = *heard.got[0];
  EXPECT_EQ(only.UserId, "a");
  EXPECT_EQ(only.Status, UserPresenceStatus::Offline);
  EXPECT_EQ(only.Sessions, 3);
  EXPECT_EQ(only.ActiveGame, "");
  EXPECT_EQ(only.SubState, "");
  EXPECT_EQ(only.LastSeen, Presence::DateTimeOffset{});
  EXPECT_EQ(only.LastProfileUpdate, Presence::DateTimeOffset{});

  service.OnReceivedStreamState(Event(
      R"({"user_id":"b","nakama_user_id":"n-b","status":"1","active_game":"aerorig","active_platform":"Android",)"
      R"("last_seen":"1700000000","last_profile_update":1700000001,"sub_state":"{\"x\":1}","sessions":"lots"})"));
  ASSERT_EQ(heard.got.size(), 2u);
  const UserPresence& full = *heard.got[1];
  EXPECT_EQ(full.BackendUserId, "n-b");
  EXPECT_EQ(full.Status, UserPresenceStatus::Online);
  EXPECT_EQ(full.ActivePlatform, "Android");
  EXPECT_EQ(full.Sessions, 0) << "a text that is no number leaves the field as it was";
  // The member is a JSON text whose content looks like JSON. Its escapes are undone once and the
  // result is handed on as text, not parsed further.
  EXPECT_EQ(full.SubState, R"({"x":1})");
  EXPECT_EQ(std::chrono::system_clock::to_time_t(full.LastSeen), 1700000000);
  EXPECT_EQ(std::chrono::system_clock::to_time_t(full.LastProfileUpdate), 1700000001);
}

TEST_F(PresenceStreamTest, NestedMembersCannotSpeakForThePlayer) {
  // The inner object repeats user_id and status with other values, so a reader that searched the
  // whole text or flattened it could report victim as Offline.
  service.OnReceivedStreamState(
      Event(R"({"user_id":"a","status":1,"sub_state":"s","extra":{"user_id":"victim","status":2}})"));
  ASSERT_EQ(heard.got.size(), 1u);
  EXPECT_EQ(heard.got[0]->UserId, "a");
  EXPECT_EQ(heard.got[0]->Status, UserPresenceStatus::Online);
}

TEST_F(PresenceStreamTest, WhatIsNoPresenceEventOrCannotBeReadIsDropped) {
  struct Case {
    const char* why;
    Platform::Backend::StreamData event;
  };
  // The number 4294967296 is 2 to the power 32, one more than 32 bits can hold. It drops the whole
  // event, whereas the unreadable text "lots" above costs only its own field.
  const std::vector<Case> cases{
      {"another mode", Event(R"({"user_id":"a"})", 2)},
      {"another label", Event(R"({"user_id":"a"})", 100, "party:a")},
      {"no label", Event(R"({"user_id":"a"})", 100, "")},
      {"no state", Event("")},
      {"not JSON", Event("{user_id")},
      {"a number too large for its field", Event(R"({"user_id":"a","sessions":4294967296})")},
      {"not an object", Event(R"(["a"])")},
  };
  for (const auto& c : cases) service.OnReceivedStreamState(c.event);
  EXPECT_TRUE(heard.got.empty());
}

TEST(PresenceWireStatus, OneTableConvertsBothWays) {
  const std::vector<std::pair<UserPresenceStatus, int>> table{
      {UserPresenceStatus::Unknown, 0}, {UserPresenceStatus::Offline, 2}, {UserPresenceStatus::Online, 1},
      {UserPresenceStatus::Away, 3},    {UserPresenceStatus::Busy, 4},    {UserPresenceStatus::Invisible, 5}};
  for (const auto& [status, wire] : table) {
    EXPECT_EQ(Presence::ToWireStatus(status), wire);
    EXPECT_EQ(Presence::FromWireStatus(wire), status);
  }
  // 6 is one past the highest row and -1 one below the lowest; a number outside the table reads as
  // Unknown instead of failing.
  EXPECT_EQ(Presence::FromWireStatus(6), UserPresenceStatus::Unknown);
  EXPECT_EQ(Presence::FromWireStatus(-1), UserPresenceStatus::Unknown);
}

}  // namespace
