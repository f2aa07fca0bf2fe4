// The program's races fly the race presentation itself: every racer's model is the real ship
// visuals with real trails behind its thrusters, and its ship carries the player's engine
// sounds, which the player's ship plays through; over each racer floats its name tag, which
// the racer finds and which keeps to the racer's layer (offline it is switched off).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "race/RaceCommand.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/audio/ShipAudio.hpp"
#include "game/presentation/effects/CustomTrail.hpp"
#include "game/presentation/effects/ParticleEffect.hpp"
#include "game/presentation/effects/ShipTrail.hpp"
#include "game/presentation/effects/ShipVisuals.hpp"
#include "game/presentation/nametags/PlayerNametag.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Object.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/rendering/LineRenderer.hpp"
#include "platform/engine/rendering/MeshRenderer.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/rendering/Shader.hpp"
#include "platform/engine/rendering/TextMesh.hpp"

namespace {

// Flies whole offline races through RunOfflineRace and looks into the live scene from the
// afterFrame callback, which runs once a frame and ends the race by returning false. The first
// test lets 599 frames pass, tallies every racer on the 600th into the counters of this struct and
// stops there. The second flies one seeded race to its end twice, with pictures and without, and
// compares both the effects it saw and the text and HUD events the race told. The checks come
// after the race, so counters still at their starting values must not pass for a result.
struct Seen {
  int racers = 0;
  int realVisuals = 0;
  int realTrails = 0;  // two per racer
  int withEngineSounds = 0;
  bool playerSoundsThroughItsShip = false;
  int playerTrailPoints = 0;
  int tagsOnTheRacersLayer = 0;
  int tagsShown = 0;
  int onTheLayerTheResultsHide = 0;
  std::size_t drawnParts = 0;
  std::vector<std::string> drawnOffTheRacersLayer;  // parts a camera hiding the racers would still draw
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
    // Frames 1 to 599 go on at once; frame 600, ten seconds at 60 frames a second, is the one
    // looked at.
    if (++frames < 10 * 60) return true;
    const auto* ships = SKV::GameManager::Get<SKV::Managers::ShipManager>();
    const SKV::NetworkedShip* player = ships ? ships->GetPlayerShip() : nullptr;
    std::vector<SKV::NetworkedShip*> racers;
    Platform::Object::FindObjectsOfType(racers);
    for (const SKV::NetworkedShip* racer : racers) {
      ++seen.racers;
      // A dynamic_cast of a null pointer gives null, so a racer without visuals, like one with
      // visuals of another type, adds 0 and the total falls short of 3.
      seen.realVisuals += dynamic_cast<SKV::ShipVisuals*>(racer->chosenVisual.Get()) != nullptr;
      for (const auto& trail : racer->trailList) seen.realTrails += dynamic_cast<SKV::ShipTrail*>(trail.Get()) != nullptr;
      const auto* audio = racer->gameObject().GetComponent<SKV::ShipAudio>();
      seen.withEngineSounds += audio != nullptr;
      seen.onTheLayerTheResultsHide += racer->gameObject().layer() == Platform::LayerMask::NameToLayer("Player");
      // Generic over the component type, so one lambda serves all four lists. It notes each part
      // on another layer than its racer by name and returns the size of the list, which lets the
      // sum below count and check in one pass.
      const auto offLayer = [&](const auto& parts) {
        for (const auto* part : parts)
          if (part->gameObject().layer() != racer->gameObject().layer())
            seen.drawnOffTheRacersLayer.push_back(part->gameObject().GetName());
        return parts.size();
      };
      seen.drawnParts += offLayer(racer->GetComponentsInChildren<Platform::MeshRenderer>(true)) +
                         offLayer(racer->GetComponentsInChildren<Platform::LineRenderer>(true)) +
                         offLayer(racer->GetComponentsInChildren<Platform::ParticleSystem>(true)) +
                         offLayer(racer->GetComponentsInChildren<Platform::TextMesh>(true));
      // Only a racer with a tag of the real type gets in here. The expected 3 tags on the racers'
      // layer therefore also prove that the tags exist, and the expected 0 shown ones are hidden
      // rather than absent.
      if (const auto* tag = dynamic_cast<const SKV::PlayerNametag*>(racer->playerNametag.Get())) {
        seen.tagsOnTheRacersLayer += tag->gameObject().layer() == racer->gameObject().layer();
        seen.tagsShown += tag->gameObject().activeInHierarchy();
      }
      // The rest concerns the player's ship alone. Without a player no racer matches, and the
      // sound flag and the trail points keep the values that fail the test.
      if (racer != player) continue;
      const SKV::Ship* ship = racer->shipControl.Get();
      // The test of audio comes first so that a ship without sounds and a racer without them, both
      // null, do not count as a match.
      seen.playerSoundsThroughItsShip = audio && ship && ship->ShipAudio() == audio;
      for (const auto& trail : racer->trailList)
        if (const auto* shipTrail = dynamic_cast<SKV::ShipTrail*>(trail.Get()); shipTrail && shipTrail->trail)
          seen.playerTrailPoints += shipTrail->trail->ActivePointCount();
    }
    // Stops the race after this one look. The counters are added to and never reset, so a second
    // look would make 6 racers of 3.
    return false;
  };
  const Aerorig::RaceResult result = Aerorig::RunOfflineRace(options, nullptr);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  // A race that ended sooner would never have been looked at, and the checks that expect 0 or an
  // empty list would then pass on nothing.
  ASSERT_GE(frames, 10 * 60) << "the race ran that long";
  ASSERT_EQ(seen.racers, 3);
  EXPECT_EQ(seen.realVisuals, 3);
  // Three racers with two trails each.
  EXPECT_EQ(seen.realTrails, 6);
  EXPECT_EQ(seen.withEngineSounds, 3);
  EXPECT_TRUE(seen.playerSoundsThroughItsShip);
  EXPECT_GT(seen.playerTrailPoints, 0) << "the player's trails grow behind it as it flies";
  EXPECT_EQ(seen.tagsOnTheRacersLayer, 3);
  EXPECT_EQ(seen.tagsShown, 0) << "an offline race shows no name tags";
  EXPECT_EQ(seen.onTheLayerTheResultsHide, 3);
  // More than 21 parts, which is above seven for each of the three racers on average.
  EXPECT_GT(seen.drawnParts, 3u * 7u) << "bodies, flames, sparks, trails and tags";
  EXPECT_TRUE(seen.drawnOffTheRacersLayer.empty()) << testing::PrintToString(seen.drawnOffTheRacersLayer);
}

}  // namespace

namespace {

// The trails, their blends, the boost streak, the slipstream's looks, the ships' position for
// the shaders, the place markers, the wall sparks and the flames' shake feed only pictures: a
// race that takes none leaves them out and tells, frame for frame, what the same race with
// pictures tells.
TEST(RacePresentation, ARaceThatTakesNoPicturesTellsTheSameRaceWithoutGrowingTrails) {
  // What one race leaves to compare. The -1 values stand until frame 1200 overwrites them, so a
  // race without pictures that never got that far fails the checks for 0 instead of passing them.
  struct Run {
    std::string told;
    Aerorig::RaceResult result;
    int playerTrailPoints = -1;
    Platform::Vector4 shaderPosition{-1.0f, -1.0f, -1.0f, -1.0f};
    int sparkFrames = 0;   // frames a racer's wall sparks played
    int shakenFrames = 0;  // frames a racer's flame stood off its place
  };
  // Both runs share bots, laps and seed, and pictures is the one option that differs, so a
  // difference in what they tell comes from it.
  const auto race = [](bool pictures) {
    Run run;
    Aerorig::RaceOptions options;
    options.bots = 3;
    options.laps = 2;
    options.seed = 8;
    options.pictures = pictures;
    int frames = 0;
    options.afterFrame = [&] {
      std::vector<SKV::ShipVisuals*> visuals;
      Platform::Object::FindObjectsOfType(visuals);
      bool sparks = false, shaken = false;
      for (const SKV::ShipVisuals* visual : visuals) {
        for (const SKV::ParticleEffect* effect : visual->flameWallSparks) sparks = sparks || (effect && effect->isPlaying());
        // Bounded by both lists, since each flame is compared with the starting place at the same
        // index and the two may differ in length.
        for (std::size_t i = 0; i < visual->flames.size() && i < visual->startFlamePos.size(); ++i)
          if (const Platform::GameObject* flame = visual->flames[i].Get())
            shaken = shaken || !(flame->transform().localPosition() == visual->startFlamePos[i]);
      }
      // A bool adds 0 or 1, so a frame counts once however many racers spark in it.
      run.sparkFrames += sparks;
      run.shakenFrames += shaken;
      // Equality, not a minimum: the readings below are taken on frame 1200 alone, twenty seconds
      // in, while sparks and shakes are counted on every frame. Each path returns true, because
      // the told text is compared up to the race's end.
      if (++frames != 20 * 60) return true;
      run.shaderPosition = Platform::Shader::GetGlobalVector("PlayerPos");
      const auto* ships = SKV::GameManager::Get<SKV::Managers::ShipManager>();
      const SKV::NetworkedShip* player = ships ? ships->GetPlayerShip() : nullptr;
      run.playerTrailPoints = 0;
      if (!player) return true;
      for (const auto& trail : player->trailList)
        if (const auto* shipTrail = dynamic_cast<SKV::ShipTrail*>(trail.Get()); shipTrail && shipTrail->trail)
          run.playerTrailPoints += shipTrail->trail->ActivePointCount();
      return true;
    };
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    run.result = Aerorig::RunOfflineRace(options, out);
    // open_memstream sets text and size for good only at a flush or close, so the stream is closed
    // before they are read. The buffer then belongs to the caller, who copies it and frees it.
    std::fclose(out);
    run.told.assign(text, size);
    std::free(text);
    return run;
  };
  const Run pictured = race(true);
  // Runs second on purpose of the comparison: its shader position must read zero although the race
  // before it set the same global.
  const Run unseen = race(false);
  ASSERT_TRUE(pictured.result.failure.empty()) << pictured.result.failure;
  ASSERT_TRUE(pictured.result.ended);
  EXPECT_GT(pictured.playerTrailPoints, 0);
  EXPECT_EQ(unseen.playerTrailPoints, 0) << "nothing draws the trails";
  // Squared distance from the origin, leaving out w; above 1 means more than one unit away.
  const auto far = [](Platform::Vector4 v) { return v.x * v.x + v.y * v.y + v.z * v.z; };
  EXPECT_GT(far(pictured.shaderPosition), 1.0f) << "the shaders see where the ships fly";
  EXPECT_EQ(far(unseen.shaderPosition), 0.0f) << "no shader runs";
  EXPECT_GT(pictured.sparkFrames, 0) << "the ships grind the walls";
  EXPECT_EQ(unseen.sparkFrames, 0);
  EXPECT_GT(pictured.shakenFrames, 0);
  EXPECT_EQ(unseen.shakenFrames, 0);
  EXPECT_EQ(unseen.told, pictured.told);
  EXPECT_EQ(unseen.result.hudEvents, pictured.result.hudEvents);
}

}  // namespace
