/*
 * Runs collectable points through simulated frames and checks when they pay boost charge to the
 * local player. The fixture builds a player and a distant rival, and each test then places points,
 * opens or launches them, moves the player and ticks. Results are read from the point's claimed
 * flag, its visuals and the player's charge. A claimed point may have been collected, hidden or
 * expired, so the charge is what tells a real pickup from the other two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RaceTestSupport.hpp"
#include "game/race/assists/MiniGamePoint_PlayerAssist.hpp"
#include "game/race/assists/MiniGame_PlayerAssist.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Transform.hpp"

using Platform::GameObject;
using Platform::Vector3;
using SKV::MiniGame_PlayerAssist;
using SKV::MiniGamePoint_PlayerAssist;

namespace {

class MiniGameTest : public RaceTests::RaceFixture {
 protected:
  // Neither racer is started, so the ships do not drive off and a position set through MovePlayer
  // holds over the following ticks.
  MiniGameTest() {
    RaceTests::RacerOptions asPlayer;
    asPlayer.player = true;
    asPlayer.start = false;
    player = MakeRacer("Player", Vector3(0, 0, 0), 0.0f, asPlayer);
    RaceTests::RacerOptions other;
    other.start = false;
    // The rival mainly serves as an owner. At x 5000 it is at least 2000 units from the points
    // made here, so it cannot take one.
    rival = MakeRacer("Rival", Vector3(5000, 0, 0), 0.0f, other);
    // Passive recharge would blur what a point gives.
    player.boost->SetEnabled(false);
    Tick();
  }

  // A point on the ground at (x, y), shown and collectable by anyone.
  MiniGamePoint_PlayerAssist& MakePoint(float x, float y) {
    GameObject& object = GameObject::Create("Point");
    object.transform().SetPosition(Vector3(x, y, MiniGamePoint_PlayerAssist::kGroundZ));
    // The visuals are a child object, so hiding them leaves the point's own object active.
    GameObject& shown = GameObject::Create("Visuals", object.transform());
    auto& point = object.AddComponent<MiniGamePoint_PlayerAssist>();
    point.visuals = &shown;
    return point;
  }

  void MovePlayer(Vector3 position) { player.object->transform().SetPosition(position); }
  float Charge() const { return player.boost->BoostCharge(); }

  RaceTests::Racer player, rival;
};

TEST_F(MiniGameTest, TheLocalPlayerCollectsAPointOnceWhenNearAndNotItsOwner) {
  struct Case {
    const char* name;
    float distance;
    bool playerOwnsIt;
    bool collected;
  };
  // The pair 99 and 101 brackets the reach. The last case is well within it, so only ownership can
  // refuse the pickup.
  const Case cases[] = {
      {"near", 60.0f, false, true},
      {"just inside", 99.0f, false, true},
      {"too far", 101.0f, false, false},
      {"own point", 10.0f, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.boost->SetBoostCharge(0.0f);
    MiniGamePoint_PlayerAssist& point = MakePoint(1000.0f, 1000.0f);
    // The 0.6 and 0.8 offsets keep the x-y distance exact: 60 becomes 36 and 48, whose hypotenuse
    // is 60.
    point.ResetMiniGame(c.playerOwnsIt ? player.racer : rival.racer);
    // Height does not count, only the x-y distance.
    MovePlayer(Vector3(1000.0f + c.distance * 0.6f, 1000.0f + c.distance * 0.8f, 500.0f));
    Tick();
    EXPECT_EQ(point.claimed, c.collected);
    EXPECT_FLOAT_EQ(Charge(), c.collected ? MiniGamePoint_PlayerAssist::kChargeGained : 0.0f);
    EXPECT_EQ(point.visuals->activeSelf(), !c.collected);
    // The player stays in range for five more frames, which must not pay a second time.
    Tick(5);
    EXPECT_FLOAT_EQ(Charge(), c.collected ? MiniGamePoint_PlayerAssist::kChargeGained : 0.0f);
    GameObject::Destroy(&point.gameObject());
    MovePlayer(Vector3(0, 0, 0));
    Tick();
  }
}

TEST_F(MiniGameTest, ALaunchedPointRisesFallsLandsAtGroundHeightAndOnlyThenCanBeTaken) {
  MiniGamePoint_PlayerAssist& point = MakePoint(0.0f, 0.0f);
  point.ResetMiniGame(rival.racer);
  point.Launch(600.0f, 1200.0f);
  float highest = 0.0f;
  int frames = 0;
  // Gravity returning to zero marks the landing, and the 600 frame cap ends the loop if that never
  // comes. The player stands right below, so only the flight holds off the pickup. Landing and
  // pickup share one tick, which is why claimed is tested before each tick.
  while (point.gravity != 0.0f && frames < 600) {
    EXPECT_FALSE(point.claimed) << "taken in the air at frame " << frames;
    Tick();
    ++frames;
    highest = std::max(highest, point.transform().position().z);
  }
  // Up for half a second to 30 + 150, back down after about one.
  EXPECT_NEAR(highest, 180.0f, 10.0f);
  EXPECT_NEAR(frames, 60, 2);
  EXPECT_FLOAT_EQ(point.transform().position().z, MiniGamePoint_PlayerAssist::kGroundZ);
  EXPECT_TRUE(point.claimed);
  EXPECT_FLOAT_EQ(Charge(), MiniGamePoint_PlayerAssist::kChargeGained);
}

TEST_F(MiniGameTest, AnUncollectedPointSpinsThenExpiresForGoodAfterItsVisibleTime) {
  MiniGamePoint_PlayerAssist& point = MakePoint(1000.0f, 0.0f);
  point.ResetMiniGame(nullptr);
  Tick(60);
  EXPECT_NEAR(point.visuals->transform().localEulerAngles().z, 90.0f, 0.5f);
  // With the first 60 this makes 1190 frames; the next 20 reach 1210, so expiry must fall around
  // frame 1200, or 20 seconds.
  Tick(60 * 19 - 10);
  EXPECT_FALSE(point.claimed);
  Tick(20);
  EXPECT_TRUE(point.claimed);
  EXPECT_FALSE(point.visuals->activeSelf());
  MovePlayer(Vector3(1000.0f, 0.0f, 0.0f));
  Tick(5);
  EXPECT_FLOAT_EQ(Charge(), 0.0f);
}

TEST_F(MiniGameTest, NoCollectionWhileCollectionIsOff) {
  MiniGamePoint_PlayerAssist& point = MakePoint(0.0f, 0.0f);
  point.ResetMiniGame(nullptr);
  point.ChangeCollection(false);
  Tick(3);
  EXPECT_FALSE(point.claimed);
  EXPECT_FLOAT_EQ(Charge(), 0.0f);
  // No reset in between: a refused pickup must leave the point open.
  point.ChangeCollection(true);
  Tick();
  EXPECT_TRUE(point.claimed);
}

TEST_F(MiniGameTest, TheGameHidesItsPointsAtStartAndResetOpensThemToEveryone) {
  GameObject& object = GameObject::Create("MiniGame");
  auto& game = object.AddComponent<MiniGame_PlayerAssist>();
  MiniGamePoint_PlayerAssist& near = MakePoint(0.0f, 0.0f);
  MiniGamePoint_PlayerAssist& far = MakePoint(3000.0f, 0.0f);
  near.owner = player.racer;
  game.points = {&near, &far};
  // The player already stands on the near point, so the unchanged charge shows that hiding claims
  // without paying.
  Tick();
  for (MiniGamePoint_PlayerAssist* p : {&near, &far}) {
    EXPECT_TRUE(p->claimed);
    EXPECT_FALSE(p->visuals->activeSelf());
    EXPECT_EQ(p->control.Get(), &game);
  }
  EXPECT_FLOAT_EQ(Charge(), 0.0f);

  game.Reset();
  EXPECT_FALSE(far.claimed);
  EXPECT_TRUE(far.visuals->activeSelf());
  // The player owned the near point; after the reset it may take it.
  Tick();
  EXPECT_TRUE(near.claimed);
  EXPECT_FLOAT_EQ(Charge(), MiniGamePoint_PlayerAssist::kChargeGained);

  game.Hide();
  EXPECT_TRUE(far.claimed);
  EXPECT_FALSE(far.visuals->activeSelf());
}

}  // namespace
