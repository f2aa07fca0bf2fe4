// Which zone handler a track volume reaches through the ship, and when.

#include "RaceTestSupport.hpp"
#include "game/track/race/Multilap.hpp"
#include "platform/engine/physics/BoxCollider.hpp"

namespace RaceTests {
namespace {

// Calls the ship's trigger handlers directly with tagged volumes, so which handler runs depends on
// the tag and the ship's state, not on movement or overlap.
class ZoneDispatch : public RaceFixture {
 protected:
  // A volume out of every ship's way: the tests hand it to the ship themselves.
  Platform::BoxCollider& Volume(std::string_view tag) {
    Platform::GameObject& zone = Platform::GameObject::Create(std::string(tag));
    zone.transform().SetPosition(Vector3(1000.0f, 0.0f, 1000.0f));
    zone.SetTag(std::string(tag));
    auto& volume = zone.AddComponent<Platform::BoxCollider>();
    volume.SetIsTrigger(true);
    return volume;
  }
};

TEST_F(ZoneDispatch, EnterAndStayWaitForTheStartWhileExitAlwaysRuns) {
  RacerOptions options;
  options.start = false;
  Racer r = MakeRacer("Zoned", Vector3(0.0f, 1.0f, 0.0f), 0.0f, options);
  auto& charge = Volume(Tags::MATERIAL_TYPE_BOOST);
  auto& sponge = Volume(Tags::MATERIAL_TYPE_SPONGE);
  // The ship has not started, so this stay is ignored; the same call after StartRace sets the
  // timer to 5.
  r.ship->OnTriggerStay(charge);
  EXPECT_EQ(r.zone->chargeZoneTimer, 0);
  r.ship->StartRace();
  r.ship->OnTriggerStay(charge);
  EXPECT_EQ(r.zone->chargeZoneTimer, 5);
  r.ship->OnTriggerEnter(sponge);
  EXPECT_TRUE(r.zone->m_isInsideSponge);
  r.ship->SetDefaultValues(nullptr);  // back to not started
  r.ship->OnTriggerExit(sponge);
  EXPECT_FALSE(r.zone->m_isInsideSponge) << "exit runs whether or not the ship has started";
}

TEST_F(ZoneDispatch, TheWindVolumeShakesOnlyTheLocalPlayersCamera) {
  auto& addons = Platform::GameObject::Create("Camera addons").AddComponent<SKV::RecordingCameraAddons>();
  RacerOptions player;
  player.player = true;
  Racer mine = MakeRacer("Mine", Vector3(0.0f, 1.0f, 0.0f), 0.0f, player);
  Racer bot = MakeRacer("Bot", Vector3(10.0f, 1.0f, 0.0f));
  auto& wind = Volume(Tags::MATERIAL_TYPE_WIND);
  // The bot enters first, while the count is still 0, so a shake caused by it could not be
  // mistaken for the player's.
  bot.ship->OnTriggerEnter(wind);
  EXPECT_EQ(addons.calls.Count("SustainedShake"), 0u);
  mine.ship->OnTriggerEnter(wind);
  EXPECT_EQ(addons.calls.Count("SustainedShake"), 1u);
  // Stays reach every ship.
  bot.ship->OnTriggerStay(wind);
  EXPECT_EQ(bot.zone->inWindZoneTime, 5);
}

TEST_F(ZoneDispatch, TheFinishLineCountsLapsOnlyOnMultiLapTracks) {
  Racer r = MakeRacer("Lapping", Vector3(0.0f, 1.0f, 0.0f));
  auto& finish = Volume(Tags::MATERIAL_TYPE_FINISH);
  auto& rules = Platform::GameObject::Create("Rules").AddComponent<SKV::GameRules>();
  rules.Config.Type = SKV::RulesType::TimeTrial;
  races->m_trackReferences = &rules;
  r.ship->OnTriggerEnter(finish);
  // The ship is marked as on the line under either kind of rules; only the lap count depends on
  // them.
  EXPECT_TRUE(r.data().shipOnFinish);
  // The count starts at -1, so that the first counted crossing brings it to 0 and not to 1.
  EXPECT_EQ(r.ship->myLapCount, -1) << "no lap counted on a time trial";

  auto& laps = Platform::GameObject::Create("Laps").AddComponent<SKV::Multilap>();
  laps.Config.Type = SKV::RulesType::MultilapReverse;
  laps.Config.IsDirectionalFinish = false;  // the racer has no place on a path here
  races->m_trackReferences = &laps;
  AlternatingZones alternating(laps);
  // The frame turns shipOnFinish into shipWasFinish, which makes the next enter look like the same
  // crossing.
  Tick();
  EXPECT_TRUE(r.data().shipWasFinish);
  r.ship->OnTriggerEnter(finish);
  EXPECT_EQ(r.ship->myLapCount, -1) << "still on the line from the last frame";
  // Two frames are needed: the ignored enter marked the ship as on the line again, so the first
  // only carries that mark over and the second lets it lapse.
  Tick(2);
  r.ship->OnTriggerEnter(finish);
  EXPECT_EQ(r.ship->myLapCount, 0) << "the first crossing after the start";
  EXPECT_EQ(alternating.CountedLaps(), 1);
}

}  // namespace
}  // namespace RaceTests
