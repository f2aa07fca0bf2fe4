/*
 * Runs the profile RPCs end to end through the client and checks the JSON that comes back. Each
 * test builds its own back-end, signs guests in first for an identity and then for a session, and
 * hands that session to Call, whose parsed answer carries the assertions. A player has two ids
 * here: the session's UserId, used for friends and given back as nakama_id, and the guest's
 * accountId, which profiles report as user_id. Refusals arrive as thrown errors, which StatusOf
 * turns into a number to compare.
 */
#include "TestBackend.hpp"

namespace Server::Testing {

using nlohmann::json;

namespace {
// Waits on Result, so one call's effects are in place before the next is sent. A refused call
// throws out of here instead of returning JSON.
json Call(TestBackend& backend, const std::shared_ptr<Platform::Backend::ISession>& session, const char* id,
          const json& payload) {
  return json::parse(backend.client->RpcAsync(session, id, payload.dump()).Result().payload);
}
}  // namespace

TEST(ProfileProcedures, TheActorIsTheSessionWhateverUserIdThePayloadNames) {
  TestBackend backend;
  Guest alice = backend.SignInIdentity(), bob = backend.SignInIdentity();
  auto aliceSession = backend.SignIn(alice), bobSession = backend.SignIn(bob);
  // Bob names Alice's back-end user: his own profile changes, hers does not.
  json changed = Call(backend, bobSession, "RPC_PROFILES_UPDATE_PRIVATE",
                      {{"user_id", aliceSession->UserId()}, {"gamer_tag", "Bobby"}, {"avatar_id", "fox"}});
  EXPECT_EQ(changed["public_profile"]["user_id"], bob.accountId);
  // The search may match only at index 0, which makes it a prefix test. The digits after the # are
  // the server's choice, so they are left open.
  EXPECT_EQ(changed["public_profile"]["gamer_tag"].get<std::string>().rfind("Bobby#", 0), 0u);
  json privateProfile = Call(backend, bobSession, "RPC_PROFILES_GET_PRIVATE", {{"user_id", aliceSession->UserId()}});
  EXPECT_EQ(privateProfile["profile"]["user_id"], bob.accountId) << "only the caller's own private profile";
  json both = Call(backend, aliceSession, "RPC_PROFILES_GET_PUBLIC", {{"user_ids", {alice.accountId, bob.accountId, "nobody"}}});
  // Three ids are asked for and two profiles come back, the unknown one being listed apart. The
  // loop below looks for Alice by id because the order of the profiles is not assumed.
  ASSERT_EQ(both["profiles"].size(), 2u);
  EXPECT_EQ(both["not_found"], json::array({"nobody"}));
  for (const json& profile : both["profiles"])
    if (profile["user_id"] == alice.accountId) {
      EXPECT_EQ(profile["gamer_tag"], "") << "Alice's tag was not touched";
    }
}

// A seeded back-end (a seeded road) gives a tag named without digits the same digits each time.
TEST(ProfileProcedures, ASeededBackEndGivesAGamerTagTheSameDigitsFromRunToRun) {
  // Each run gets its own data directory and back-end, so equal tags must come from the seed and
  // not from a stored profile.
  const auto tagOfAFreshPlayer = [] {
    ServerOptions options = TestOptions(FreshDataDir());
    options.drawSeed = 5;
    TestBackend backend(options);
    auto session = backend.SignIn(backend.SignInIdentity());
    return Call(backend, session, "RPC_PROFILES_UPDATE_PRIVATE", {{"gamer_tag", "Nova"}})["public_profile"]["gamer_tag"]
        .get<std::string>();
  };
  const std::string first = tagOfAFreshPlayer();
  EXPECT_EQ(first.rfind("Nova#", 0), 0u) << first;
  EXPECT_EQ(tagOfAFreshPlayer(), first);
}

TEST(ProfileProcedures, ADeletedAccountTakesItsProfileAndFreesItsGamerTag) {
  TestBackend backend;
  Guest alice = backend.SignInIdentity(), bob = backend.SignInIdentity();
  auto aliceSession = backend.SignIn(alice), bobSession = backend.SignIn(bob);
  Call(backend, aliceSession, "RPC_PROFILES_UPDATE_PRIVATE", {{"gamer_tag", "Nova#12345"}});
  EXPECT_EQ(StatusOf([&] { Call(backend, bobSession, "RPC_PROFILES_UPDATE_PRIVATE", {{"gamer_tag", "nova#12345"}}); }),
            409)
      << "unique without regard to case";
  json found = Call(backend, bobSession, "RPC_FIND_USER_FROM_GAMERTAG", {{"GamerTag", "NOVA#12345"}, {"DataVersion", 1}});
  EXPECT_EQ(found["nakama_id"], aliceSession->UserId());
  backend.client->DeleteAccountAsync(aliceSession).Result();
  EXPECT_EQ(StatusOf([&] { Call(backend, bobSession, "RPC_FIND_USER_FROM_GAMERTAG", {{"GamerTag", "Nova#12345"}}); }), 404);
  // The same tag gave Bob 409 while Alice held it, so success here shows that the deletion
  // released it.
  EXPECT_EQ(Call(backend, bobSession, "RPC_PROFILES_UPDATE_PRIVATE", {{"gamer_tag", "Nova#12345"}})["profile"]["user_id"],
            bob.accountId);
}

TEST(ProfileProcedures, APublicProfileShowsTheTierThePlayerReached) {
  TestBackend backend;
  Guest alice = backend.SignInIdentity(), bob = backend.SignInIdentity();
  auto aliceSession = backend.SignIn(alice), bobSession = backend.SignIn(bob);
  // Asks through Bob's session, so it is another player's view that is tested. The return type is
  // deduced as a json value, so the tier is copied out before the parsed answer goes away.
  auto tierOfAlice = [&] {
    return Call(backend, bobSession, "RPC_PROFILES_GET_PUBLIC", {{"user_ids", {alice.accountId}}})["profiles"][0]["tier"];
  };
  EXPECT_EQ(tierOfAlice(), "Base");
  // Three tasks the server can check make Silver.
  Call(backend, aliceSession, "RPC_PROFILES_UPDATE_PRIVATE", {{"gamer_tag", "Alice"}, {"avatar_id", "fox"}});
  // Both sides add each other to become friends, and this must come before the MakeFriend claim
  // below.
  backend.client->AddFriendsAsync(aliceSession, {bobSession->UserId()}).Result();
  backend.client->AddFriendsAsync(bobSession, {aliceSession->UserId()}).Result();
  for (const char* task : {"CreateUniqueGamerTag", "SetAvatar", "MakeFriend"})
    Call(backend, aliceSession, "RPC_ADD_ENRICHMENT", {{"enrichment", task}});
  EXPECT_EQ(tierOfAlice(), "Silver");
  // An update with no fields still returns the whole public profile, and leaves the tier as it
  // was.
  EXPECT_EQ(Call(backend, aliceSession, "RPC_PROFILES_UPDATE_PRIVATE", json::object())["public_profile"]["tier"], "Silver");
}

}  // namespace Server::Testing
