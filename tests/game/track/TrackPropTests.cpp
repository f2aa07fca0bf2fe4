// The props of a track asset: reading and writing them, what makes one unusable, the scene
// objects the builder makes of them, and the shipped tracks carrying every kind.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/track/props/AlternatingCutout.hpp"
#include "game/track/props/Buoy.hpp"
#include "game/track/props/EngineRumble.hpp"
#include "game/track/props/FollowPathObject.hpp"
#include "game/track/props/LevelCannon.hpp"
#include "game/track/props/LevelProjectile.hpp"
#include "game/track/props/MovingObstacle.hpp"
#include "game/track/props/SpongeMachine.hpp"
#include "game/track/props/Telegraph.hpp"
#include "game/track/building/TrackBuilder.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/physics/SphereCollider.hpp"

namespace {

using namespace SKV;
using namespace Platform;

// One usable prop of each kind, with values that mostly differ from the component defaults (a
// magnet range of 6, not 5; Repulse, not Attract), so a field lost on the way shows up. The brace
// lists follow the order in which the fields are declared, so reordering a prop's fields shifts
// the values here.
TrackProps OneOfEach() {
  TrackProps props;
  props.magnets.push_back({"Magnet", {1, 0, 2}, PulsingMagnet::Mode::Repulse, 6, 2, 1.5f, 0.1f});
  TrackAlternatingCutout gate;
  gate.name = "Gate";
  gate.cutouts = {{{0, 0, 10}, {4, 6, 2}, 90}, {{5, 0, 10}, {4, 6, 2}, 90}};
  gate.swapTime = 0.5f;
  props.alternatingCutouts.push_back(gate);
  props.buoys.push_back({"Buoy", {0, -1, 30}, 0.5f, 0.4f});
  props.engineRumbles.push_back({"Rumble", {3, 0, 30}, 0.25f});
  props.rotators.push_back({"Fan", {6, 0, 30}, AutoRotateAnimation::RotateKind::Wrap, 0.5f, 0, 360, {0, 1, 0}});
  props.spongeMachines.push_back({"Sponger", {-10, 0, 0}, 90, 1.5f, 2, {3, 4, 3}});
  props.cannons.push_back({"Gun", {10, 1, 0}, 270, 20, 1.5f, 2, true, 1, "MATERIAL_TYPE_SLOW"});
  props.movingObstacles.push_back({"Block", {0, 1, 50}, 0, 0.25f, 6, -1, {4, 6, 2}, "MATERIAL_TYPE_PUSH_BACK"});
  props.pathFollowers.push_back({"Roamer", {0, 1, 70}, {{0, 0, 0}, {10, 0, 0}}, 3, false, {2, 6, 2}, "MATERIAL_TYPE_SLOW"});
  return props;
}

TEST(TrackPropsJson, PropsRoundTripAndMissingFieldsKeepTheComponentDefaults) {
  TrackAsset track;
  track.name = "props";
  track.props = OneOfEach();
  const nlohmann::json written = track;
  EXPECT_EQ(written["props"]["magnets"][0]["mode"], "Repulse");
  // The float 0.1f widened to double is about 0.10000000149, so without rounding this text would
  // carry the extra digits.
  EXPECT_EQ(written["props"]["magnets"][0]["Reset"].dump(), "0.1") << "written to thousandths";
  const TrackAsset back = written.get<TrackAsset>();
  // Comparing the written text covers each field that is saved, without listing them one by one.
  EXPECT_EQ(nlohmann::json(back).dump(), written.dump());
  EXPECT_TRUE(back.extra.empty()) << "props are known, not carried as extra keys";
  EXPECT_FALSE(nlohmann::json(TrackAsset{}).contains("props")) << "a track without props writes none";

  // Three nearly empty entries: what is missing has to come from the component defaults, such as a
  // fire rate of 3, even for a cannon with no fields at all.
  const TrackProps bare = nlohmann::json::parse(R"({"magnets": [{"name": "M"}], "cannons": [{}],
      "pathFollowers": [{"m_points": [{"x": 1, "y": 0, "z": 0}]}]})").get<TrackProps>();
  ASSERT_EQ(bare.magnets.size(), 1u);
  EXPECT_EQ(bare.magnets[0].mode, PulsingMagnet::Mode::Attract);
  EXPECT_FLOAT_EQ(bare.magnets[0].Range, 5.0f);
  EXPECT_FLOAT_EQ(bare.cannons[0].fireRate, 3.0f);
  EXPECT_TRUE(bare.cannons[0].isAutomatic);
  EXPECT_FLOAT_EQ(bare.pathFollowers[0].m_speed, 0.9f);
  EXPECT_EQ(bare.pathFollowers[0].m_points, (std::vector<Vector3>{{1, 0, 0}}));

  // A missing mode falls back to the default, but an unknown one is an error and must not quietly
  // become Attract.
  EXPECT_THROW(nlohmann::json::parse(R"({"magnets": [{"mode": "Sideways"}]})").get<TrackProps>(), JsonFieldError);
}

TEST(TrackPropsJson, ProblemsNameEachUnusableProp) {
  TrackProps props = OneOfEach();
  // The untouched set has to be free of problems first, so that each message further down comes
  // from one of the edits that follow.
  EXPECT_TRUE(props.Problems().empty());
  props.magnets[0].Range = 0;
  props.alternatingCutouts[0].cutouts.clear();
  props.cannons[0].projectileTag = "LAVA";
  props.spongeMachines[0].position.x = NAN;
  // This point is appended to the two already there, so its zero-based number in the message is 2.
  props.pathFollowers[0].m_points.push_back({1000, 0, 0});
  props.movingObstacles[0].size.y = -1;
  const auto problems = props.Problems();
  // The messages follow the order of the prop lists, not the order of the edits above: the sponge
  // machine comes before the cannon although it was spoiled after it. Magnet and cannon numbers
  // are places in their own lists, hence the zeros.
  const std::vector<std::string> expected = {
      "magnet 0 \"Magnet\": a time or size is not positive",
      "alternating cutout 0 \"Gate\": it has no cutouts",
      "sponge machine 0 \"Sponger\": a value is not finite",
      "cannon 0 \"Gun\": tag \"LAVA\" is not a material type",
      "moving obstacle 0 \"Block\": its size is not positive",
      "path follower 0 \"Roamer\": point 2: it lies beyond the coordinate range",
  };
  EXPECT_EQ(problems, expected);
  TrackAsset track;
  track.props = props;
  // The track has nothing set but its props, so its list must match theirs exactly, with no prefix
  // and nothing added.
  EXPECT_EQ(track.Problems(), expected) << "a track's problems include its props'";
}

class TrackPropBuild : public EngineTests::EngineTest {};

TEST_F(TrackPropBuild, EveryKindBecomesItsComponentWithItsPieces) {
  TrackAsset track;
  track.name = "yard";
  track.props = OneOfEach();
  GameObject& root = TrackBuilder::Build(track);
  Transform* props = root.transform().Find("Props");
  ASSERT_NE(props, nullptr);

  // The search returns the first match under the root, which is unambiguous because the set holds
  // one prop of each kind.
  auto* magnet = root.GetComponentInChildren<PulsingMagnet>();
  ASSERT_NE(magnet, nullptr);
  EXPECT_EQ(magnet->mode, PulsingMagnet::Mode::Repulse);
  EXPECT_EQ(magnet->transform().position(), Vector3(1, 0, 2));
  EXPECT_TRUE(magnet->circle);

  auto* gate = root.GetComponentInChildren<AlternatingCutout>();
  ASSERT_NE(gate, nullptr);
  ASSERT_EQ(gate->cutouts.size(), 2u);
  ASSERT_EQ(gate->signs.size(), 2u);
  EXPECT_FLOAT_EQ(gate->swapTime, 0.5f);
  // Both cutouts are checked in full. They have to start disabled, or ships would run into them
  // before the row gives them their turn.
  for (const auto& cutout : gate->cutouts) {
    auto* box = cutout->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(cutout->CompareTag("MATERIAL_TYPE_CUTOUT"));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(box->enabled()) << "dark until its turn";
    EXPECT_EQ(box->size(), Vector3(4, 6, 2));
    EXPECT_EQ(cutout->layer(), TrackLayers::Zones);
  }

  EXPECT_FLOAT_EQ(root.GetComponentInChildren<Buoy>()->m_bobAmplitude, 0.4f);
  EXPECT_FLOAT_EQ(root.GetComponentInChildren<EngineRumble>()->m_range, 0.25f);
  auto* fan = root.GetComponentInChildren<AutoRotateAnimation>();
  EXPECT_EQ(fan->m_rotateKind, AutoRotateAnimation::RotateKind::Wrap);
  EXPECT_TRUE(fan->m_rotateTransform);

  auto* sponger = root.GetComponentInChildren<SpongeMachine>();
  ASSERT_NE(sponger, nullptr);
  EXPECT_NEAR(Vector3::Dot(sponger->transform().forward(), Vector3::right), 1.0f, 1e-4f) << "yaw 90 faces +x";
  ASSERT_TRUE(sponger->spongePrefab);
  ASSERT_TRUE(sponger->telegraphPrefab);
  // A prefab is judged by an instance of it, which is what the machine will put into the scene
  // when it runs.
  GameObject* sponge = Object::Instantiate(sponger->spongePrefab);
  ASSERT_NE(sponge, nullptr);
  EXPECT_TRUE(sponge->CompareTag("MATERIAL_TYPE_SPONGE"));
  EXPECT_NE(sponge->GetComponent<BoxCollider>(), nullptr);
  GameObject* marker = Object::Instantiate(sponger->telegraphPrefab);
  ASSERT_NE(marker, nullptr);
  ASSERT_NE(marker->GetComponent<Telegraph>(), nullptr);
  EXPECT_TRUE(marker->GetComponent<Telegraph>()->circle);

  auto* gun = root.GetComponentInChildren<LevelCannon>();
  ASSERT_NE(gun, nullptr);
  EXPECT_FLOAT_EQ(gun->projectileSpeed, 20.0f);
  // A projectile is handed out inactive, already carrying the tag and radius from the cannon's
  // entry; firing it is a separate step.
  LevelProjectile* shot = gun->GetProjectile();
  ASSERT_NE(shot, nullptr);
  EXPECT_TRUE(shot->CompareTag("MATERIAL_TYPE_SLOW"));
  EXPECT_FLOAT_EQ(shot->sphereCollider->radius(), 1.0f);
  EXPECT_FALSE(shot->Active());

  auto* block = root.GetComponentInChildren<MovingObstacle>();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->moveDir, -1);
  EXPECT_TRUE(block->CompareTag("MATERIAL_TYPE_PUSH_BACK"));
  auto* roamer = root.GetComponentInChildren<FollowPathObject>();
  ASSERT_NE(roamer, nullptr);
  EXPECT_FALSE(roamer->m_loop);
  EXPECT_EQ(roamer->m_points.size(), 2u);

  // They run: a few seconds of frames move what moves.
  const Vector3 blockAt = block->transform().position();
  const Vector3 roamerAt = roamer->transform().position();
  Tick(120);
  EXPECT_NE(block->transform().position(), blockAt);
  EXPECT_NE(roamer->transform().position(), roamerAt);
  // Shots go into a pool that the cannon keeps, so it still holds them after the frames above.
  EXPECT_FALSE(gun->projectilePool.empty());
}

TEST_F(TrackPropBuild, AnUnusablePropIsLoggedAndLeftOut) {
  TrackAsset track;
  track.name = "yard";
  // Every number here is usable, so the tag is the one reason for leaving the cannon out, and the
  // log line can be matched whole.
  track.props.cannons.push_back({"Gun", {10, 1, 0}, 0, 1, 1, 3, true, 0.5f, "LAVA"});
  // A name and a position are enough: the defaults for the remaining fields make a magnet that can
  // be built.
  track.props.magnets.push_back({"Magnet", {0, 0, 0}});
  GameObject& root = TrackBuilder::Build(track);
  EXPECT_EQ(root.GetComponentInChildren<LevelCannon>(), nullptr);
  EXPECT_NE(root.GetComponentInChildren<PulsingMagnet>(), nullptr) << "the rest is built";
  EXPECT_TRUE(console.Contains(LogType::Error,
                               "[Track] yard: cannon 0 \"Gun\" left out: tag \"LAVA\" is not a material type"));
}

TEST(ShippedTrackProps, EveryPropKindIsOnSomeTrack) {
  // The set gathers kinds over the four tracks together, so no single track has to carry them all,
  // and repeats count once.
  std::set<std::string> kinds;
  for (const char* name : {"oval", "circuit", "sbends", "narrows"}) {
    std::string error;
    const auto track = TrackAsset::Load(name, &error);
    ASSERT_TRUE(track) << error;
    // A prop with a problem would be left out when the track is built, so merely being listed in
    // the file is not enough to count.
    EXPECT_TRUE(track->Problems().empty()) << name;
    const TrackProps& p = track->props;
    if (!p.magnets.empty()) kinds.insert("magnet");
    if (!p.alternatingCutouts.empty()) kinds.insert("alternating cutout");
    if (!p.buoys.empty()) kinds.insert("buoy");
    if (!p.engineRumbles.empty()) kinds.insert("engine rumble");
    if (!p.rotators.empty()) kinds.insert("rotator");
    if (!p.spongeMachines.empty()) kinds.insert("sponge machine");
    if (!p.cannons.empty()) kinds.insert("cannon");
    if (!p.movingObstacles.empty()) kinds.insert("moving obstacle");
    if (!p.pathFollowers.empty()) kinds.insert("path follower");
  }
  // Nine matches the nine checks above; a new kind of prop needs both a line there and a higher
  // number here.
  EXPECT_EQ(kinds.size(), 9u);
}

}  // namespace
