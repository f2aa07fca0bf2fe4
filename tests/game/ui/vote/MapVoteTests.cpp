// The vote on the next track: what it offers, who wins, and whose close counts.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "game/race/ZoneTestSupport.hpp"
#include "game/track/levels/LevelManager.hpp"
#include "game/ui/vote/MapVote.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/scenes/SceneManager.hpp"

namespace UITests {
namespace {

using SKV::LevelConfig;
using SKV::MapVote;

// Gives the vote tests a level manager and three racers whose votes are written straight into
// their MapVote fields. A test calls Tracks first, because a vote draws its offers from the
// configured levels.
class MapVoteTest : public ZoneTests::ZoneFixture {
 protected:
  MapVoteTest() : ZoneFixture(&Register) {
    levels = SKV::GameManager::Get<SKV::Managers::LevelManager>();
    a = MakeRacer("A", {0.0f, 1.0f, 0.0f}, 0.0f, {.start = false});
    b = MakeRacer("B", {5.0f, 1.0f, 0.0f}, 0.0f, {.start = false});
    c = MakeRacer("C", {10.0f, 1.0f, 0.0f}, 0.0f, {.start = false});
  }
  // Static because it is handed to the base constructor, before the derived part of the fixture
  // exists.
  static void Register() {
    RegisterZoneManagers();
    SKV::Managers::GameSystemFactory::Register("SKV.Managers.LevelManager",
                                               [] { return std::make_unique<SKV::Managers::LevelManager>(); });
  }
  // The configured tracks; the first is the one being raced (loaded as the current level).
  void Tracks(std::initializer_list<std::pair<const char*, bool>> tracks) {
    // The current level is a pointer into Config.Levels, as the last check of this method shows.
    // It has to be unloaded before the list is cleared, or it would point at a destroyed entry.
    if (levels->CurrentLevel()) {
      levels->UnloadCurrentLevel();
      ASSERT_TRUE(TickUntil([&] { return !levels->IsLevelLoaded(); }));
    }
    levels->Config.Levels.clear();
    for (const auto& [name, fits] : tracks) {
      LevelConfig level;
      level.DisplayName = level.Scene = name;
      level.IsApproved = fits;
      levels->Config.Levels.push_back(level);
      // An empty scene under the track's name is enough to let the level load.
      Platform::SceneManager::RegisterScene(name, [](Platform::Scene&) {});
    }
    // Taken only once the list is complete, since a later push_back could move the entries and
    // leave the target pointing at old memory.
    levels->SetTargetLevel(&levels->Config.Levels.front());
    levels->SwitchToTargetLevel();
    ASSERT_TRUE(TickUntil([&] { return levels->CurrentLevel() == &levels->Config.Levels.front(); }));
  }
  std::vector<std::string> Offers(const MapVote& vote) const {
    std::vector<std::string> names;
    for (const LevelConfig* level : vote.MapsToVote()) names.push_back(level->DisplayName);
    return names;
  }

  SKV::Managers::LevelManager* levels = nullptr;
  RaceTests::Racer a, b, c;
};

TEST_F(MapVoteTest, OffersAreTheFittingTracksInOrderRepeatedWhenTooFewAndNoneWhenNoneFit) {
  // The offers start after the current track, "oval", and pass over the unapproved "wip". Three
  // other tracks fit, so "oval" itself is not needed.
  Tracks({{"oval", true}, {"wip", false}, {"circuit", true}, {"sbends", true}, {"narrows", true}});
  EXPECT_EQ(Offers(MapVote(3)), (std::vector<std::string>{"circuit", "sbends", "narrows"}));
  // Just two tracks fit. The walk takes "circuit", wraps round to "oval", then goes round again
  // and repeats "circuit" to fill the third place.
  Tracks({{"oval", true}, {"wip", false}, {"circuit", true}});
  EXPECT_EQ(Offers(MapVote(3)), (std::vector<std::string>{"circuit", "oval", "circuit"}));
  // With no approved track the offer is empty instead of falling back to the current one, and the
  // winner is null, which callers have to expect.
  Tracks({{"wip", false}, {"review", false}});
  MapVote none(3);
  EXPECT_TRUE(none.MapsToVote().empty());
  EXPECT_EQ(none.GetMostVotedMap(), nullptr);
}

TEST_F(MapVoteTest, TheMostVotedWinsAndATieGoesEitherWay) {
  Tracks({{"oval", true}, {"circuit", true}, {"sbends", true}, {"narrows", true}});
  MapVote vote(3);
  const auto& offers = vote.MapsToVote();
  // Two votes for the third offer against one for the first.
  a.racer->MapVote = vote.LevelId(offers[2]);
  b.racer->MapVote = vote.LevelId(offers[2]);
  c.racer->MapVote = vote.LevelId(offers[0]);
  EXPECT_EQ(vote.GetMapVotes(*offers[2]).first, 2);
  // Ties are settled at random, so the call is repeated: a clear majority must win each time and
  // not just once.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(vote.GetMostVotedMap(), offers[2]);

  // A changed vote overwrites the old one: one vote each for the second and third offers.
  c.racer->MapVote = vote.LevelId(offers[1]);
  // -1 means no vote. Now b backs the third offer and c the second, a tie at one each, while the
  // first offer has none.
  a.racer->MapVote = -1;
  EXPECT_EQ(vote.GetMapVotes(*offers[2]).first, 1);
  std::set<const LevelConfig*> winners;
  // A fixed seed makes the draws repeatable, and 200 of them are plenty for both tied tracks to
  // turn up.
  Platform::Random::InitState(7);
  for (int i = 0; i < 200; ++i) winners.insert(vote.GetMostVotedMap());
  EXPECT_EQ(winners, (std::set<const LevelConfig*>{offers[1], offers[2]}));

  // With no votes at all, the three offers tie at zero and each of them can win.
  a.racer->MapVote = b.racer->MapVote = c.racer->MapVote = -1;
  winners.clear();
  for (int i = 0; i < 200; ++i) winners.insert(vote.GetMostVotedMap());
  EXPECT_EQ(winners.size(), 3u);
}

TEST_F(MapVoteTest, OnlyTheBossClosesTheVoteAndOnlyOnATrackOnOffer) {
  Tracks({{"oval", true}, {"circuit", true}, {"sbends", true}, {"narrows", true}, {"extra", true}});
  MapVote vote(3);
  const auto& offers = vote.MapsToVote();
  // Only b may close the vote, so the close sent through a just below must leave the selection
  // null.
  b.racer->Boss = true;
  a.racer->OnClosedVoting.Invoke(vote.LevelId(offers[0]));
  EXPECT_EQ(vote.GetMapSelected(), nullptr);
  b.racer->OnClosedVoting.Invoke(0);  // "oval": a track, but not one on offer
  EXPECT_EQ(vote.GetMapSelected(), nullptr);
  // The two refused closes have not used up the vote: the boss can still close it with a track on
  // offer.
  b.racer->OnClosedVoting.Invoke(vote.LevelId(offers[1]));
  EXPECT_EQ(vote.GetMapSelected(), offers[1]);
  // Closed: a vote is refused before anything is sent.
  EXPECT_FALSE(vote.Vote(vote.LevelId(offers[0])));
}

}  // namespace
}  // namespace UITests
