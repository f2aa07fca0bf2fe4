// The season pass procedures played by a hostile client: game events sent again and again,
// and request ids reused for other requests, as two devices of one account would.

#include "TestBackend.hpp"

namespace Server::Testing {

using nlohmann::json;

namespace {

// One signed-in client of the back-end. It keeps a reference, so the back-end must outlive it. Two
// of these made from one guest act as two devices of the same account.
struct SeasonPlayer {
  TestBackend& backend;
  std::shared_ptr<Platform::Backend::ISession> session;

  json Call(const std::string& id, const json& payload) {
    return json::parse(backend.client->RpcAsync(session, id, payload.dump()).Result().payload);
  }
  // The request id decides whether this is a new request: a test that wants a fresh answer must
  // pass an id not used before.
  json Earn(const std::string& event, const std::string& requestId) {
    return Call("RPC_V2_EARN_XP_FROM_GAME_EVENT", {{"request_id", requestId}, {"event_type", event}});
  }
  // The experience comes back as decimal text and not as a JSON number, hence the conversion.
  std::int64_t Xp() {
    return std::stoll(Call("RPC_V2_GET_PROGRESS", {{"pass_id", "Season_1"}})["user_progress"]["current_xp"].get<std::string>());
  }
};

}  // namespace

TEST(SeasonPassProcedures, TheFirstRacesEventIsWorthItsExperienceOncePerAccount) {
  TestBackend backend;
  SeasonPlayer player{backend, backend.SignIn(backend.SignInIdentity())};
  // A race is run before each event in this test, so the later refusals are about the event having
  // been paid already and not about the pace.
  backend.RunARace();
  json first = player.Earn("first_race_complete", "earnXp_1_1");
  EXPECT_TRUE(first["success"].get<bool>());
  EXPECT_EQ(first["xp_earned"], "200");
  // Each repeat has a new request id, so it is judged anew instead of being given the stored first
  // answer. It gets a normal answer with success false and "0", not an error.
  for (int again = 2; again <= 6; ++again) {
    backend.RunARace();
    json repeated = player.Earn("first_race_complete", "earnXp_1_" + std::to_string(again));
    EXPECT_FALSE(repeated["success"].get<bool>()) << again;
    EXPECT_EQ(repeated["xp_earned"], "0") << again;
  }
  EXPECT_EQ(player.Xp(), 200);
  // The account's other races still count.
  backend.RunARace();
  EXPECT_EQ(player.Earn("race_complete_2nd", "earnXp_2_1")["xp_earned"], "120");
}

TEST(SeasonPassProcedures, RaceEventsComeNoFasterThanRacesCanBeRun) {
  TestBackend backend;
  SeasonPlayer player{backend, backend.SignIn(backend.SignInIdentity())};
  SeasonPlayer other{backend, backend.SignIn(backend.SignInIdentity())};
  int granted = 0;
  for (int sent = 0; sent < 20; ++sent)
    granted += player.Earn(sent % 2 ? "race_complete_1st" : "dnf", "earnXp_1_" + std::to_string(sent))["success"].get<bool>();
  // The loop starts at 0, which is even, so the event that gets through is the "dnf". It is worth
  // the 25 points checked below, and the other nineteen add nothing.
  EXPECT_EQ(granted, 1) << "twenty events in no time are one race";
  EXPECT_EQ(player.Xp(), 25);
  // Another account's race is its own.
  EXPECT_TRUE(other.Earn("race_complete_1st", "earnXp_1_1")["success"].get<bool>());

  // The clock is moved by hand to 29 and then to 30 after the granted event, on either side of the
  // limit. The refused try at 29 does not restart the wait, or the one at 30 would fail too. The
  // total is then 25 + 150 = 175.
  backend.raceTime->store(backend.raceTime->load() + 29.0);
  EXPECT_FALSE(player.Earn("race_complete_1st", "earnXp_2_1")["success"].get<bool>()) << "shorter than any race";
  backend.raceTime->store(backend.raceTime->load() + 1.0);
  EXPECT_EQ(player.Earn("race_complete_1st", "earnXp_2_2")["xp_earned"], "150");
  EXPECT_EQ(player.Xp(), 175);
}

TEST(SeasonPassProcedures, ARequestIdUsedForAnotherRequestIsRefused) {
  TestBackend backend;
  Guest guest = backend.SignInIdentity();
  // Two devices of one account, whose request counters both start at 1.
  SeasonPlayer phone{backend, backend.SignIn(guest)}, tablet{backend, backend.SignIn(guest)};
  for (int race = 0; race < 8; ++race) {
    backend.RunARace();
    phone.Earn("race_complete_1st", "earnXp_100_" + std::to_string(race));
  }
  // Eight wins at 150 each make 1200, enough for levels 1 and 2 to be claimable below.
  ASSERT_EQ(phone.Xp(), 1200);  // ten levels

  backend.RunARace();
  json earned = phone.Earn("race_complete_3rd", "earnXp_200_1");
  EXPECT_EQ(tablet.Earn("race_complete_3rd", "earnXp_200_1"), earned) << "the same request: its first answer";
  EXPECT_EQ(StatusOf([&] { tablet.Earn("race_complete_1st", "earnXp_200_1"); }), 409);
  // Third place is worth 100 and is counted once: 1200 + 100 = 1300. Neither the tablet's repeat
  // nor its refused request adds to it.
  EXPECT_EQ(phone.Xp(), 1300);

  // The request id is fixed and only the level varies, so the calls below differ in nothing but
  // what they ask for.
  auto claim = [](int level) {
    return json{{"pass_id", "Season_1"}, {"request_id", "claim_200_1"},
                {"claims", {{{"rail_id", "SeasonPass_Free"}, {"levels", {level}}}}}};
  };
  json claimed = phone.Call("RPC_V2_CLAIM_REWARDS", claim(1));
  // Level 2 has been reached, so the refusal comes from the reused id and not from the level.
  EXPECT_EQ(StatusOf([&] { tablet.Call("RPC_V2_CLAIM_REWARDS", claim(2)); }), 409)
      << "the tablet's claim is not handed the phone's answer";
  EXPECT_EQ(tablet.Call("RPC_V2_CLAIM_REWARDS", claim(1)), claimed);
  json progress = phone.Call("RPC_V2_GET_PROGRESS", {{"pass_id", "Season_1"}})["user_progress"];
  EXPECT_EQ(progress["claimed_rewards"]["SeasonPass_Free"]["levels"], json::array({1})) << "level 2 is still to claim";
}

}  // namespace Server::Testing
