// Session codes and the score of a listed session.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <set>
#include <string>

#include "game/net/SessionsHandler.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/realtime/simulation/DeviceGroup.hpp"

using Platform::Realtime::SessionInfo;
using SKV::SessionsHandler;

namespace {

// The property keys are the ones the score reads from a listed session. The limit the tests score
// against is passed separately as 6, not taken from this maxPlayers of 12.
SessionInfo Session(std::string name, int players, int play, int time, int rank, int finished) {
  SessionInfo s;
  s.name = std::move(name);
  s.playerCount = players;
  s.maxPlayers = 12;
  s.properties = {{"play", play}, {"time", time}, {"rank", rank}, {"racersfinished", finished}};
  return s;
}

}  // namespace

TEST(SessionsHandler, ScoresSessionsFromTheirPublishedProperties) {
  SessionsHandler handler{SKV::NetworkConfig{}};
  struct Case {
    const char* what;
    SessionInfo session;
    float rank;
    int party;
    int expected;
  };
  const Case cases[] = {
      {"not racing, 3 players, rank 30, scored at 3.2", Session("A", 3, 0, 0, 30, 0), 3.2f, 1, 1043},
      {"racing, 4 players, 1 finished, 120 s, rank 25, at 3.0", Session("B", 4, 1, 120, 25, 1), 3.0f, 1, 667},
      {"a started session with nobody finished loses 500", Session("C", 3, 1, 0, 30, 0), 3.0f, 1, 545},
      {"the same not started", Session("D", 3, 0, 0, 30, 0), 3.0f, 1, 1045},
      {"counting down counts as started", Session("E", 3, 2, 0, 30, 0), 3.0f, 1, 545},
      {"no players", Session("F", 0, 0, 0, 30, 0), 3.0f, 1, 0},
      {"a party of 3 in a session of 3 fills the limit", Session("G", 3, 0, 0, 30, 0), 3.0f, 3, 0},
      {"a party of 2 in a session of 3 fits", Session("H", 3, 0, 0, 30, 0), 3.0f, 2, 1045},
      {"a fresh session on the ten-times scale", Session("I", 1, 0, 0, 40, 0), 4.0f, 1, 1015},
  };
  // The limit is 6 and has to stay above players plus party: 3 + 3 reaches it and scores 0, while
  // 3 + 2 leaves room and scores in full.
  for (const Case& c : cases) EXPECT_EQ(handler.GetSessionScore(c.session, 6, c.rank, c.party), c.expected) << c.what;

  SKV::NetworkConfig steeper;
  // The configured loss is divided by -10 as an integer before it multiplies the difference. 20
  // gives -2 a unit, so a difference of 2 takes 1045 down to 1041; 15 gives -1, the same result as
  // the default.
  steeper.MM_rankDifferenceLoss = 20;
  SessionsHandler steep{steeper};
  EXPECT_EQ(steep.GetSessionScore(Session("A", 3, 0, 0, 30, 0), 6, 3.2f, 1), 1041) << "2 points a unit";
  steeper.MM_rankDifferenceLoss = 15;
  SessionsHandler truncated{steeper};
  EXPECT_EQ(truncated.GetSessionScore(Session("A", 3, 0, 0, 30, 0), 6, 3.2f, 1), 1043) << "15 / -10 is -1";
}

TEST(SessionsHandler, TheBestSessionSkipsFullOnesAndKeepsTheEarlierOnATie) {
  SessionsHandler handler{SKV::NetworkConfig{}};
  // ONE and TWO carry identical values, so the order of the list alone decides between them. FULL
  // already has the six players of the limit, and RACING has more players than ONE but loses for
  // having started.
  handler.UpdateSessionList({Session("FULL", 6, 0, 0, 0, 0), Session("EMPTY", 0, 0, 0, 0, 0),
                             Session("ONE", 2, 0, 0, 0, 0), Session("TWO", 2, 0, 0, 0, 0),
                             Session("RACING", 3, 1, 0, 0, 0)});
  EXPECT_TRUE(handler.SessionListUpdated);
  const SessionInfo* best = handler.ReturnHighestScoredSession(6);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->name, "ONE");

  SKV::NetworkConfig losing;
  // A negative start keeps the two-player session below zero, and a session must score above 0 to
  // be returned at all. The caller gets null, as it does for a list that was never filled.
  losing.MM_startingScore = -100;
  SessionsHandler nothing{losing};
  nothing.UpdateSessionList({Session("LOW", 2, 0, 0, 0, 0)});
  EXPECT_EQ(nothing.ReturnHighestScoredSession(6), nullptr) << "nothing above 0";
  SessionsHandler none{SKV::NetworkConfig{}};
  EXPECT_EQ(none.ReturnHighestScoredSession(6), nullptr);
}

// The first letter is the hour plus the number of whole five-minute steps, modulo 26, and the next
// five letters follow it in the alphabet. 13:47 gives 13 + 9 = 22, which is W, and the run wraps
// after Z to WXYZAB. 23:55 gives 23 + 11 = 34, so 8, which is I.
TEST(SessionsHandler, TimeBasedCodesFollowTheClockInFiveMinuteSteps) {
  struct Case {
    int hour, minute;
    const char* code;
  };
  for (Case c : {Case{0, 0, "ABCDEF"}, Case{0, 4, "ABCDEF"}, Case{0, 5, "BCDEFG"}, Case{13, 47, "WXYZAB"},
                 Case{23, 55, "IJKLMN"}, Case{20, 59, "FGHIJK"}})
    EXPECT_EQ(SessionsHandler::TimeBasedCode(c.hour, c.minute), c.code) << c.hour << ":" << c.minute;
  SessionsHandler handler{SKV::NetworkConfig{}};
  EXPECT_EQ(handler.ChosenSession(), "AABB");
  handler.ProceduralSessionCode();
  EXPECT_EQ(handler.ChosenSession().size(), 6u);
}

// On a simulated device the clock is the network's, which starts where its seed says: one
// seed gives one code whenever the run is made, and other seeds other codes.
TEST(SessionsHandler, ASimulatedRunsTimeBasedCodeFollowsItsSeedNotTheMachinesClock) {
  TempFolder temp;
  std::set<std::string> codes;
  for (int seed = 1; seed <= 8; ++seed) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
      Platform::Realtime::NetworkSettings settings;
      settings.seed = seed;
      // Each run has its own folder, so the second run of a seed cannot pick up anything the first
      // one left on disk.
      Platform::Realtime::DeviceGroup group(settings, temp / (std::to_string(seed) + "-" + std::to_string(run)));
      Platform::Realtime::Device& device = group.AddDevice("a");
      group.Run(0.5f);
      const std::string code = device.Run([] {
        SessionsHandler handler{SKV::NetworkConfig{}};
        handler.ProceduralSessionCode();
        return handler.ChosenSession();
      });
      // The group is not stepped between making the code and reading the clock, so both see the
      // same moment and a five-minute boundary cannot fall between them.
      const std::time_t now = std::chrono::system_clock::to_time_t(group.network().UtcNow());
      std::tm utc{};
      gmtime_r(&now, &utc);
      EXPECT_EQ(code, SessionsHandler::TimeBasedCode(utc.tm_hour, utc.tm_min)) << "seed " << seed;
      if (run == 0)
        first = code;
      else
        EXPECT_EQ(code, first) << "seed " << seed;
    }
    codes.insert(first);
  }
  // Asks for two different codes among the eight seeds and not eight, because separate clocks may
  // well land on the same starting letter.
  EXPECT_GT(codes.size(), 1u) << "every seed read the same clock";
}

TEST(SessionsHandler, RandomCodesAvoidListedNamesUntilTheHundredthClash) {
  Platform::RandomGenerator generator(7);
  Platform::RandomScope scope(generator);
  SessionsHandler handler{SKV::NetworkConfig{}};
  handler.NewSessionCode();
  const std::string first = handler.ChosenSession();
  ASSERT_EQ(first.size(), 4u);
  for (char c : first) EXPECT_TRUE(c >= 'A' && c <= 'Z');

  // The draws a generator seeded 11 will make, the first hundred of them all listed.
  Platform::RandomGenerator replay(11);
  std::vector<std::string> draws;
  {
    Platform::RandomScope again(replay);
    for (int i = 0; i < 101; ++i) {
      std::string code(4, 'A');
      // This must draw exactly as GenerateRandomString does, one Range(0, 26) per letter and four
      // letters a code. If the handler drew differently, the replay would fall out of step and the
      // expected codes below would be wrong.
      for (char& letter : code) letter = SessionsHandler::chars[static_cast<std::size_t>(Platform::Random::Range(0, 26))];
      draws.push_back(code);
    }
  }
  std::vector<SessionInfo> listed;
  for (int i = 0; i < 100; ++i) listed.push_back(Session(draws[static_cast<std::size_t>(i)], 1, 0, 0, 0, 0));
  handler.UpdateSessionList(listed);
  // A fresh generator with the same seed makes the handler repeat the recorded draws from the
  // start. Draws 0 to 99 are all listed, so the result is the entry at index 100.
  Platform::RandomGenerator same(11);
  Platform::RandomScope use(same);
  EXPECT_EQ(handler.GenerateRandomString(0), draws[100]) << "the 101st draw is taken";

  // One clash: the second draw is returned.
  handler.UpdateSessionList({Session(draws[0], 1, 0, 0, 0, 0)});
  Platform::RandomGenerator once(11);
  Platform::RandomScope useOnce(once);
  std::string code = handler.GenerateRandomString(0);
  // Should the first two draws happen to be equal, the second is listed too and the third is the
  // one returned.
  EXPECT_EQ(code, draws[1] == draws[0] ? draws[2] : draws[1]);
  EXPECT_TRUE(handler.DoesSessionExist(draws[0]));
  EXPECT_FALSE(handler.DoesSessionExist("aaaa"));
}
