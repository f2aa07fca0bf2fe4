/*
 * Exercises how ReadyState fetches gamer tags for bots: a request is recorded in
 * profiles->tagRequests, and AnswerTags replays names as the answer to the request at the given
 * index. The tags belong to the current Platform::Engine and outlive a single test, so the fixture
 * clears them both before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameCoreFixture.hpp"
#include "game/core/states/race/ReadyState.hpp"

using namespace SKV;
using namespace SKV::Managers;
using SKV::States::ReadyState;
using namespace GameCoreTests;

namespace {

class BotGamerTagsTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    ReadyState::ClearBotGamerTags();
    Platform::GameObject::Create("PartySystem").AddComponent<FakePartySystem>();
    Boot();
  }
  void TearDown() override { ReadyState::ClearBotGamerTags(); }
};

}  // namespace

TEST_F(BotGamerTagsTest, OnlyTheAnswerToTheBotRequestNamesTheBots) {
  ReadyState::RequestBotGamerTags();
  ReadyState::RequestBotGamerTags();
  ASSERT_EQ(profiles->tagRequests.size(), 1u) << "asked once";
  EXPECT_EQ(profiles->tagRequests[0].userIds, (std::vector<std::string>{"4"})) << "a party's most members";

  // The player's own name suggestions are answered to every listener too.
  profiles->tagRequests.push_back({{"3"}, std::any(std::string("GamerTagScreen"))});
  // Index 1 is the hand-made request pushed above, so its names must be passed over even while the
  // bot request is still waiting.
  profiles->AnswerTags(1, {"MyNewName1", "MyNewName2", "MyNewName3"});
  EXPECT_TRUE(ReadyState::BotGamerTags().empty());

  profiles->AnswerTags(0, {"Vex", "Orla", "Pim", "Juno"});
  EXPECT_EQ(ReadyState::BotGamerTags(), (std::vector<std::string>{"Vex", "Orla", "Pim", "Juno"}));
  profiles->AnswerTags(0, {"Again"});
  EXPECT_EQ(ReadyState::BotGamerTags().size(), 4u) << "an answer is taken once";

  // Another device of the process has none of them, and leaving its lobby keeps this one's.
  Platform::Engine* here = Platform::Engine::Current();
  {
    Platform::Engine other;
    Platform::EngineScope scope(other);
    EXPECT_TRUE(ReadyState::BotGamerTags().empty());
    EXPECT_FALSE(ReadyState::RequestedBotGamerTags());
    // Clearing inside this scope may only touch the other engine; the four names are counted again
    // once the scope ends.
    ReadyState::ClearBotGamerTags();
  }
  ASSERT_EQ(Platform::Engine::Current(), here);
  EXPECT_EQ(ReadyState::BotGamerTags().size(), 4u);
}

TEST_F(BotGamerTagsTest, AnAnswerToAnEarlierRequestIsNotTaken) {
  ReadyState::RequestBotGamerTags();
  ReadyState::ClearBotGamerTags();  // the lobby was left before the answer came
  // Clearing also dropped the pending mark, so this request really goes out; otherwise it would be
  // skipped like the repeated one in the test above.
  ReadyState::RequestBotGamerTags();
  ASSERT_EQ(profiles->tagRequests.size(), 2u);
  profiles->AnswerTags(0, {"Stale"});
  EXPECT_TRUE(ReadyState::BotGamerTags().empty());
  profiles->AnswerTags(1, {"Fresh"});
  EXPECT_EQ(ReadyState::BotGamerTags(), (std::vector<std::string>{"Fresh"}));
}
