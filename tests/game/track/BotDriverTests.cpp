// The bot driver: its heading turned into booster presses, the steering around other racers
// and walls, swerving, and when it presses boost.

#include <cmath>

#include "game/race/ZoneTestSupport.hpp"
#include "game/track/race/GameRules.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/track/PathTestSupport.hpp"
#include "game/track/bots/ShipFollowPath.hpp"

namespace {

using RaceTests::Racer;
using RaceTests::Vector3;
using SKV::ShipFollowPath;

// Puts a bot by hand at the origin of a small lap and runs single steps of its driver, comparing
// the heading or booster state that comes out. The steering steps tested here take a heading in
// degrees and return a corrected one, so each can be checked without the others. They read state
// that has to be set first: the node pointers, the racers' places and boost immunity, the loaded
// ships and the frame time of the last Tick. The boosting tests build on the same bot and add a
// race order, distances and charges. Two tests destroy the path under the bot to check what it
// still holds.
class BotDriver : public ZoneTests::ZoneFixture {
 protected:
  BotDriver() { Tick(); }  // a frame's time for the driver's timers

  // A bot at the origin facing +z, with a next node straight ahead.
  Racer Bot(float yaw = 0.0f) {
    Racer r = MakeRacer("Bot", {0, 1, 0}, yaw);
    r.racer->IsBot = true;
    r.driver->ResetValues();
    // Both nodes are set after ResetValues, so nothing the reset clears can undo them. Node 1 lies
    // straight along +z from the origin, which makes a heading of 0 already the right one.
    r.driver->_nextNeighbour = ahead.nodes[1];
    r.driver->currentPoint = ahead.nodes[0];
    r.racer->movementVelocity = Vector3(0, 0, 1);
    return r;
  }
  Racer Other(const char* name, Vector3 position, int place, bool immune) {
    Racer r = MakeRacer(name, position);
    r.racer->placement.SetPlace(place);
    r.boost->BoostImmunity = immune;
    return r;
  }
  // A positive factor turns the heading towards the target, a negative one away from it, by that
  // share of the gap: angle 0, a target at 20 degrees and factor -0.3 give -6.
  static float Expected(const Racer& bot, float angle, Vector3 target, float factor) {
    return angle + factor * ShipFollowPath::DeltaAngle(angle, bot.driver->GetAngleTo(target));
  }

  // The bot stands between node 0, 5 behind it, and node 1, 40 ahead; tests point _nextNeighbour
  // at node 0 when they need a node that is near or behind.
  PathTests::BuiltPath ahead = PathTests::MakeLap({{0, 1, -5}, {0, 1, 40}, {5, 1, 80}}, false, "Ahead");
};

TEST_F(BotDriver, TheHeadingBecomesBoosterAmounts) {
  struct Case {
    float yaw, target;
    bool both;
    float left, right;
  };
  // The amount is the turn divided by 45 degrees: 0 to 30 gives 30 / 45 on the left side, 10 to
  // 350 is a turn of -20 and gives 20 / 45 on the right. A turn of 100 is held to 1 and drops the
  // use of both boosters. The targets 350 and -10 are the same direction and must give the same
  // result.
  for (Case c : {Case{0, 100, false, 1.0f, 0.0f}, Case{0, 30, true, 30.0f / 45.0f, 0.0f},
                 Case{10, 350, true, 0.0f, 20.0f / 45.0f}, Case{10, -10, true, 0.0f, 20.0f / 45.0f},
                 Case{0, 0, true, 0.0f, 0.0f}}) {
    Racer r = Bot(c.yaw);
    r.driver->SetTargetDirection(c.target);
    EXPECT_EQ(r.driver->_bothBoostersActive, c.both) << c.yaw << " -> " << c.target;
    EXPECT_NEAR(r.driver->LeftBoosterAmount, c.left, 1e-4f) << c.yaw << " -> " << c.target;
    EXPECT_NEAR(r.driver->RightBoosterAmount, c.right, 1e-4f) << c.yaw << " -> " << c.target;
  }
}

TEST_F(BotDriver, TheBoostersArePressedAndReleasedThroughTheShipInput) {
  Racer r = Bot();
  Tick();  // the input finds its ship when it starts
  r.driver->SetTargetDirection(-40.0f);
  r.driver->UpdateBoosters();
  EXPECT_TRUE(r.driver->_rightBoosterActive);
  EXPECT_TRUE(r.driver->_boostingBoth);
  // Kept so that the flags after straightening can be compared with it; the test needs only the
  // difference, not the value of a particular flag.
  const auto turning = r.input->INPUTFLAGS();
  EXPECT_NE(turning, 0);
  r.driver->SetTargetDirection(0.0f);
  r.driver->UpdateBoosters();
  EXPECT_FALSE(r.driver->_rightBoosterActive);
  EXPECT_NE(r.input->INPUTFLAGS(), turning) << "the turning side was released";

  r.ship->m_pause = true;
  // The same -40 that pressed the right booster above now gives 0, so the zero comes from the
  // pause and not from the heading.
  r.driver->SetTargetDirection(-40.0f);
  r.driver->UpdateBoosters();
  EXPECT_EQ(r.driver->RightBoosterAmount, 0.0f) << "a paused ship gets no turn";
}

TEST_F(BotDriver, DeltaAngleWraps) {
  // The result is the short way round: 350 - 10 = 340 becomes -20, while an exact half turn stays
  // +180. The last case is 810 degrees apart, so more than one full turn has to come off.
  EXPECT_FLOAT_EQ(ShipFollowPath::DeltaAngle(10, 350), -20.0f);
  EXPECT_FLOAT_EQ(ShipFollowPath::DeltaAngle(350, 10), 20.0f);
  EXPECT_FLOAT_EQ(ShipFollowPath::DeltaAngle(0, 180), 180.0f);
  EXPECT_FLOAT_EQ(ShipFollowPath::DeltaAngle(-720, 90), 90.0f);
}

TEST_F(BotDriver, ABoostImmuneBotRamsTheRacerAhead) {
  Racer bot = Bot();
  bot.racer->placement.SetPlace(2);
  bot.boost->BoostImmunity = true;
  // A point 1.5 away whose direction has a dot product of 0.9 with the bot's forward axis: x is
  // about 0.65 and z is 1.35, so it lies about 25.8 degrees to the right. Ramming at 0.6 turns
  // about 15.5 degrees towards it.
  const Vector3 there(1.5f * std::sqrt(1.0f - 0.81f), 1, 1.5f * 0.9f);
  Racer ahead = Other("Ahead", there, 1, false);
  EXPECT_NEAR(bot.driver->SteerIntoShips(0.0f), Expected(bot, 0.0f, there, 0.6f), 1e-3f);
  ahead.boost->BoostImmunity = true;
  // An immune racer ahead is not rammed; it is steered around instead (0.4 x 1.5 / 2).
  EXPECT_NEAR(bot.driver->SteerIntoShips(0.0f), Expected(bot, 0.0f, there, -0.3f), 1e-3f);
}

TEST_F(BotDriver, ABoostingRacerBehindIsAvoided) {
  Racer bot = Bot();
  bot.racer->placement.SetPlace(1);
  // Exactly 1 away, behind and to the left, at about -143 degrees. The factor of -0.125 turns the
  // heading to about +18, away from the racer.
  const Vector3 there(-0.6f, 1, -0.8f);
  Other("Behind", there, 2, true);
  EXPECT_NEAR(bot.driver->SteerIntoShips(0.0f), Expected(bot, 0.0f, there, -0.125f), 1e-3f);
  EXPECT_TRUE(bot.driver->_shipIsBehind);
  bot.driver->personalityValues.avoidBoostingShips = false;
  EXPECT_NEAR(bot.driver->SteerIntoShips(0.0f), 0.0f, 1e-5f);
  // While a racer is behind no random action is taken.
  EXPECT_FLOAT_EQ(bot.driver->RandomActions(12.0f), 12.0f);
}

// A bot kept from one race to the next outlives the track it drove on: its path and nodes go
// with the old track's scene, and it takes a line of the new track.
TEST_F(BotDriver, AKeptBotLetsGoOfAGoneTrackAndTakesALineOfTheNewOne) {
  Racer bot = Bot();
  auto& oldRules = Platform::GameObject::Create("OldRules").AddComponent<SKV::GameRules>();
  PathTests::BuiltPath oldLine = PathTests::MakeLap({{0, 1, 10}, {0, 1, 50}, {5, 1, 90}}, false, "OldLine");
  oldRules.aiPaths = {oldLine.path};
  races->m_trackReferences = &oldRules;
  // SetPath takes its line by index from the current rules, so the rules must already be in the
  // race manager with their aiPaths filled.
  bot.driver->SetPath(0);
  bot.driver->_nextNeighbour = oldLine.nodes[1];
  ASSERT_EQ(bot.driver->path.Get(), oldLine.path);
  ASSERT_NE(bot.driver->CurrentPoint(), nullptr);

  // The old track's scene goes: its rules, line and nodes.
  Platform::Object::Destroy(&oldRules.gameObject());
  Platform::Object::Destroy(&oldLine.path->gameObject());
  // The frame runs between the destroys and the reads, so the references are checked after the
  // engine has dealt with the destroyed objects.
  Tick();
  bot.driver->ResetPathFind();
  EXPECT_EQ(bot.driver->path.Get(), nullptr);
  EXPECT_EQ(bot.driver->CurrentPoint(), nullptr);
  EXPECT_EQ(bot.driver->NextNeighbour(), nullptr);
  EXPECT_EQ(races->Rules(), nullptr);

  auto& newRules = Platform::GameObject::Create("NewRules").AddComponent<SKV::GameRules>();
  PathTests::BuiltPath newLine = PathTests::MakeLap({{0, 1, 0}, {0, 1, 60}, {-5, 1, 120}}, false, "NewLine");
  newRules.aiPaths = {newLine.path};
  races->m_trackReferences = &newRules;
  bot.driver->isAI = true;
  // With isAI set and no path held, the update itself picks a line from the new rules; the test
  // makes no SetPath call here. The expected node 0 lies where the bot was created.
  bot.driver->DriveUpdate();
  EXPECT_EQ(bot.driver->path.Get(), newLine.path);
  EXPECT_EQ(bot.driver->CurrentPoint(), newLine.nodes[0]);
}

TEST_F(BotDriver, SwervingWaitsForItsDelayThenSwingsFarFromTheNode) {
  Racer bot = Bot();
  bot.driver->_swerveInitialDelayTime = 5.0f;
  bot.racer->GameTime = 1.0f;
  bot.driver->_swerving = true;
  EXPECT_FLOAT_EQ(bot.driver->SwerveOnStraights(3.0f), 3.0f);
  EXPECT_TRUE(bot.driver->_swerving) << "the flag keeps its value during the delay";
  // Now past the delay of 5, with node 1 still about 40 away. The swing may go to either side, so
  // 3 becomes 23 or -17 and only the size of the change is compared.
  bot.racer->GameTime = 6.0f;
  const float swerved = bot.driver->SwerveOnStraights(3.0f);
  EXPECT_TRUE(bot.driver->_swerving);
  EXPECT_FLOAT_EQ(std::fabs(swerved - 3.0f), 20.0f);
  bot.driver->_nextNeighbour = ahead.nodes[0];  // 5 away: too near to swerve
  EXPECT_FLOAT_EQ(bot.driver->SwerveOnStraights(3.0f), 3.0f);
  EXPECT_FALSE(bot.driver->_swerving);
}

TEST_F(BotDriver, WallsOnBothSidesSteerAwayFromTheNearer) {
  Racer bot = Bot();
  bot.driver->avoidMask = RaceTests::kWallMask;
  // The left wall is 0.8 from the bot and the right one 1.2, both running along z past it, so a
  // push away from the nearer wall has to raise the heading.
  MakeWall({{-0.8f, -10}, {-0.8f, 10}}, RaceTests::Tags::MATERIAL_TYPE_SOLID, "Left");
  MakeWall({{1.2f, -10}, {1.2f, 10}}, RaceTests::Tags::MATERIAL_TYPE_SOLID, "Right");
  Tick();
  const float steered = bot.driver->SteerAwayFromWalls(30.0f);
  EXPECT_GT(steered, 30.0f) << "away from the nearer, left wall";
  EXPECT_LT(steered, 45.0f);
  // Aimed straight ahead, the blend would turn further than the heading differs: kept.
  EXPECT_FLOAT_EQ(bot.driver->SteerAwayFromWalls(0.0f), 0.0f);
  bot.driver->_swerving = true;
  EXPECT_NE(bot.driver->SteerAwayFromWalls(0.0f), 0.0f) << "while swerving the avoidance always counts";
}

// --- boosting ---

class BotBoosting : public BotDriver {
 protected:
  // Builds a bot at race distance 100 in the given place, with total - 1 others well off to its
  // side. The bot is made first, so it is entry 0 of LoadedShips and the others follow.
  Racer Field(int place, int total, float charges) {
    Racer bot = Bot();
    PathTests::SetRaceDistance(bot.racer->placement, 100.0f);
    bot.racer->placement.SetPlace(place);
    // The others skip the bot's own place: for place 2 of 3 they get places 1 and 3, so no place
    // is held twice.
    for (int i = 1; i < total; ++i) Other("Field", {50.0f + 5.0f * static_cast<float>(i), 1, 0}, i < place ? i : i + 1, false);
    bot.boost->SetBoostCharge(charges * bot.boost->BoostAmount());
    // These two rules could hold back or cause a press of their own, so they are off unless a test
    // turns one on.
    bot.driver->personalityValues.minimumBoostTime = false;
    bot.driver->personalityValues.boostOnLastStretch = false;
    return bot;
  }
};

TEST_F(BotBoosting, ChargesNeededByPlace) {
  struct Case {
    int place;
    float charges;
    bool whenFull, thrusting;
    float thrust;
    bool pressed;
  };
  // In last place one charge is enough. In place 2 the bot needs two charges with boostWhenFull
  // and three without it. With prefersBoostingWhenThrusting a thrust power of 7.5 holds the press
  // back and 8.0 lets it through.
  for (Case c : {Case{6, 1, true, false, 0, true}, Case{2, 1, true, false, 0, false}, Case{2, 2, true, false, 0, true},
                 Case{2, 2, false, false, 0, false}, Case{2, 3, false, false, 0, true},
                 Case{6, 1, true, true, 7.5f, false}, Case{6, 1, true, true, 8.0f, true}}) {
    Racer bot = Field(c.place, 6, c.charges);
    bot.driver->personalityValues.boostWhenFull = c.whenFull;
    bot.driver->personalityValues.prefersBoostingWhenThrusting = c.thrusting;
    bot.ship->m_state.thrustPower = c.thrust;
    bot.driver->SmartBoosting();
    EXPECT_EQ(bot.boost->BoostActive(), c.pressed) << "place " << c.place << ", " << c.charges << " charges";
    Platform::Object::Destroy(bot.object);
    // The other racers of this case are not destroyed, so the list is emptied to keep them out of
    // the next case's field.
    ships->LoadedShips.clear();
    Tick();
  }
}

TEST_F(BotBoosting, NoPressWhileFacingAwayFromTheNextNode) {
  Racer bot = Field(6, 6, 1);
  bot.driver->_nextNeighbour = ahead.nodes[0];  // behind the bot
  bot.driver->SmartBoosting();
  EXPECT_FALSE(bot.boost->BoostActive());
  bot.driver->personalityValues.smartBoosting = false;
  bot.driver->SmartBoosting();
  EXPECT_TRUE(bot.boost->BoostActive()) << "without smart boosting a ready charge is used";
}

TEST_F(BotBoosting, ADefensiveBoostFiresAfterItsDelay) {
  Racer bot = Field(1, 1, 1);
  Racer behind = Other("Behind", {0, 1, -20}, 2, true);
  // 2.5 behind the bot's 100. The racer there is boost immune and close, which is what raises the
  // defensive wish.
  PathTests::SetRaceDistance(behind.racer->placement, 97.5f);
  // One charge, first of two: the charge rule alone needs two.
  int frames = 0;
  // There is no Tick in the loop: every SmartBoosting call moves the timers on by the frame time
  // already set, so the number of calls times kStep is the delay. The cap of 120 ends the loop if
  // the press never comes.
  while (!bot.boost->BoostActive() && frames < 120) {
    bot.driver->SmartBoosting();
    ++frames;
  }
  EXPECT_TRUE(bot.boost->BoostActive());
  EXPECT_NEAR(static_cast<float>(frames) * RaceTests::kStep, 0.5f, 2.5f * RaceTests::kStep);
  EXPECT_FALSE(bot.driver->_defensiveBoost) << "cleared by the press";
}

TEST_F(BotBoosting, AWishMustLastTheForgetfulTime) {
  Racer bot = Field(6, 6, 1);
  bot.driver->personalityValues.boostForgetfulTime = 0.5f;
  // The running timer is set as well as the personality's time, so the wish has the full 0.5 s to
  // wait through.
  bot.driver->boostForgetfulTimer = 0.5f;
  int frames = 0;
  while (!bot.boost->BoostActive() && frames < 120) {
    bot.driver->SmartBoosting();
    ++frames;
  }
  EXPECT_NEAR(static_cast<float>(frames) * RaceTests::kStep, 0.5f, 2.5f * RaceTests::kStep);
}

TEST_F(BotBoosting, OvertakingARacerJustAhead) {
  Racer bot = Field(2, 3, 1);
  Racer leader = Other("Leader", {0, 1, 20}, 1, false);
  // Entry 0 is the bot and entry 1 the filler that Field put in first place. Without the erase two
  // racers would hold place 1.
  ships->LoadedShips.erase(ships->LoadedShips.begin() + 1);  // the leader takes the first place
  // 1.5 ahead of the bot. One charge is too few for place 2 under the charge rule, so a press here
  // has to come from the wish to overtake.
  PathTests::SetRaceDistance(leader.racer->placement, 101.5f);
  bot.driver->_attemptOvertakeLogicTimer = 10.0f;
  bot.driver->_attemptOvertakes = true;
  leader.boost->BoostImmunity = true;
  bot.driver->SmartBoosting();
  EXPECT_FALSE(bot.boost->BoostActive()) << "a boost-immune racer ahead gives no wish";
  leader.boost->BoostImmunity = false;
  bot.driver->SmartBoosting();
  EXPECT_TRUE(bot.boost->BoostActive());
}

TEST_F(BotBoosting, TheLastStretchOfAMultiLapRace) {
  auto& rules = Platform::GameObject::Create("Rules").AddComponent<SKV::Multilap>();
  rules.MultilapConfig.TotalLaps = 3;
  races->SetLevelReferences(&rules);
  Racer bot = Field(1, 2, 1);
  bot.racer->placement.Path()->pathDistance = 1000.0f;
  bot.driver->personalityValues.boostOnLastStretch = true;
  bot.racer->placement.lap = 2;
  // Laps count from 0 here: 2 x 1000 + 974 = 2974 of the 3000 in three laps, 26 short of the end.
  // The press comes at 25 short. One charge alone does not press in first place.
  bot.racer->placement.LapDistance = 974.0f;  // 2974
  bot.driver->SmartBoosting();
  EXPECT_FALSE(bot.boost->BoostActive());
  bot.racer->placement.LapDistance = 975.0f;  // 2975
  bot.driver->SmartBoosting();
  EXPECT_TRUE(bot.boost->BoostActive());
}

}  // namespace

namespace {

// A new track tears the old one down while its bots still point at its path: the bot reads
// no path then, instead of the torn-down one.
TEST_F(BotDriver, APathTornDownUnderTheBotIsForgottenNotRead) {
  Racer bot = Bot();
  PathTests::BuiltPath old = PathTests::MakeLap({{0, 1, 0}, {0, 1, 30}, {10, 1, 60}}, false, "OldTrack");
  bot.driver->path = old.path;
  bot.driver->currentPoint = old.nodes[0];
  bot.driver->_nextNeighbour = old.nodes[1];
  Platform::Object::Destroy(&old.path->gameObject());
  Tick();
  // Read before ResetPathFind, unlike in the kept-bot test: the reference must give null on its
  // own once its path is gone. The reset then has to cope with nodes that were torn down before it
  // ran.
  EXPECT_EQ(bot.driver->path.Get(), nullptr);
  bot.driver->ResetPathFind();
  EXPECT_EQ(bot.driver->CurrentPoint(), nullptr);
  EXPECT_EQ(bot.driver->NextNeighbour(), nullptr);
}

}  // namespace
