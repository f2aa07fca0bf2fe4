// The program's races fly the race presentation itself: every racer's model is the real ship
// visuals with real trails behind its thrusters, and its ship carries the player's engine
// sounds, which the player's ship plays through.

#include <gtest/gtest.h>

#include <vector>

#include "RaceCommand.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/audio/ShipAudio.hpp"
#include "game/presentation/effects/CustomTrail.hpp"
#include "game/presentation/effects/ShipTrail.hpp"
#include "game/presentation/effects/ShipVisuals.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"

namespace {

struct Seen {
  int racers = 0;
  int realVisuals = 0;
  int realTrails = 0;  // two per racer
  int withEngineSounds = 0;
  bool playerSoundsThroughItsShip = false;
  int playerTrailPoints = 0;
};

TEST(RacePresentation, TheRacersFlyTheRealShipVisualsTrailsAndEngineSounds) {
  Aerorig::RaceOptions options;
  options.bots = 2;
  options.laps = 3;
  options.seed = 5;
  Seen seen;
  int frames = 0;
  // Ten seconds in, the race is under way.
  options.afterFrame = [&] {
    if (++frames < 10 * 60) return true;
    const auto* ships = SKV::GameManager::Get<SKV::Managers::ShipManager>();
    const SKV::NetworkedShip* player = ships ? ships->GetPlayerShip() : nullptr;
    std::vector<SKV::NetworkedShip*> racers;
    Platform::Object::FindObjectsOfType(racers);
    for (const SKV::NetworkedShip* racer : racers) {
      ++seen.racers;
      seen.realVisuals += dynamic_cast<SKV::ShipVisuals*>(racer->chosenVisual.Get()) != nullptr;
      for (const auto& trail : racer->trailList) seen.realTrails += dynamic_cast<SKV::ShipTrail*>(trail.Get()) != nullptr;
      const auto* audio = racer->gameObject().GetComponent<SKV::ShipAudio>();
      seen.withEngineSounds += audio != nullptr;
      if (racer != player) continue;
      const SKV::Ship* ship = racer->shipControl.Get();
      seen.playerSoundsThroughItsShip = audio && ship && ship->ShipAudio() == audio;
      for (const auto& trail : racer->trailList)
        if (const auto* shipTrail = dynamic_cast<SKV::ShipTrail*>(trail.Get()); shipTrail && shipTrail->trail)
          seen.playerTrailPoints += shipTrail->trail->ActivePointCount();
    }
    return false;
  };
  const Aerorig::RaceResult result = Aerorig::RunOfflineRace(options, nullptr);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  ASSERT_GE(frames, 10 * 60) << "the race ran that long";
  ASSERT_EQ(seen.racers, 3);
  EXPECT_EQ(seen.realVisuals, 3);
  EXPECT_EQ(seen.realTrails, 6);
  EXPECT_EQ(seen.withEngineSounds, 3);
  EXPECT_TRUE(seen.playerSoundsThroughItsShip);
  EXPECT_GT(seen.playerTrailPoints, 0) << "the player's trails grow behind it as it flies";
}

}  // namespace
