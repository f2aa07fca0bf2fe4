/*
 * Takes a track description from C++ values to JSON and back, through files on disk, and through
 * the check that lists what is wrong with it. One small valid track serves the tests that need a
 * complete one; the others start from JSON text. The file tests write into a temporary folder and
 * point the asset root at it, a setting that outlasts a test, so they set it back at the end.
 * Loading has two forms: a plain load reports what it cannot read, and a shared one also hands out
 * the same asset again while its file is unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "game/track/building/TrackAsset.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/TempFolder.hpp"

namespace {

using namespace SKV;
using Platform::Vector3;

// Valid as it stands, which the problem test relies on. The first zone carries the optional boost
// and direction parts and the second carries none, so both forms go through the conversion. The
// wall's tag, layer and height are left at their defaults.
TrackAsset SmallTrack() {
  TrackAsset track;
  track.name = "small";
  TrackWall wall;
  wall.name = "Outer";
  wall.points = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
  wall.closed = true;
  track.walls.push_back(wall);
  TrackZone pad;
  pad.name = "Pad";
  pad.tag = "MATERIAL_TYPE_INSTANT_BOOST";
  pad.center = {0, 1, 10};
  pad.size = {8, 4, 2};
  pad.yaw = 90;
  pad.InstantBoostAmount = TrackInstantBoostAmount{1.5f};
  pad.TrackZoneDir = TrackTrackZoneDir{true, {1, 0, 0}};
  track.zones.push_back(pad);
  TrackZone slow;
  slow.name = "Slow";
  slow.tag = "MATERIAL_TYPE_SLOW";
  slow.size = {10, 4, 10};
  track.zones.push_back(slow);
  TrackFinish finish;
  finish.center = {0, 1, -20};
  finish.size = {40, 6, 2};
  finish.FinishDirection = TrackFinishDirection::Left;
  track.finish = finish;
  track.spawnPoints = {{0, {1.25f, 0, -30}, 12.5f}, {1, {-1.25f, 0, -33}, 12.5f}};
  return track;
}

TEST(TrackAsset, JsonRoundTripKeepsEveryPieceAndMarker) {
  const TrackAsset original = SmallTrack();
  // Kept for the end of the test, where the dump of the asset read back is compared with it; that
  // covers the fields not checked one by one, such as the zone sizes.
  nlohmann::json j = original;
  const TrackAsset back = j.get<TrackAsset>();

  ASSERT_EQ(back.walls.size(), 1u);
  EXPECT_EQ(back.walls[0].points, original.walls[0].points);
  EXPECT_TRUE(back.walls[0].closed);
  EXPECT_EQ(back.walls[0].tag, "MATERIAL_TYPE_SOLID");
  EXPECT_EQ(back.walls[0].layer, TrackLayers::Walls);
  ASSERT_EQ(back.zones.size(), 2u);
  ASSERT_TRUE(back.zones[0].InstantBoostAmount);
  EXPECT_FLOAT_EQ(back.zones[0].InstantBoostAmount->BoostAmount, 1.5f);
  ASSERT_TRUE(back.zones[0].TrackZoneDir);
  EXPECT_EQ(back.zones[0].TrackZoneDir->m_trackWallDir, (Vector3{1, 0, 0}));
  EXPECT_FALSE(back.zones[0].TimedCutoutZone);
  EXPECT_FALSE(back.zones[1].InstantBoostAmount);
  EXPECT_FALSE(back.zones[1].TrackZoneDir);
  ASSERT_TRUE(back.finish);
  EXPECT_EQ(back.finish->FinishDirection, TrackFinishDirection::Left);
  EXPECT_EQ(back.finish->Direction(), (Vector3{-1, 0, 0}));
  ASSERT_EQ(back.spawnPoints.size(), 2u);
  EXPECT_FLOAT_EQ(back.spawnPoints[1].position.x, -1.25f);
  EXPECT_FLOAT_EQ(back.spawnPoints[1].yaw, 12.5f);
  // Written again it is the same text: the files diff cleanly when regenerated.
  EXPECT_EQ(nlohmann::json(back).dump(), j.dump());
}

TEST(TrackAsset, PathsAndRulesKeepTheirFileFormInBothDirections) {
  // The text has to be exactly what the library writes: nlohmann::json keeps object keys sorted,
  // capitals before small letters, and dump adds no spaces. The coordinates 1.5, 0.0 and -2.0 are
  // exact as floats, so they come back with the same digits. There is no finish key, so an unset
  // finish must not be written out.
  const std::string text =
      R"({"name":"loop","paths":[{"isPositionPath":true,"name":"Race","nodes":[{"FinalNode":true,)"
      R"("neighbours":[0],"position":{"x":1.5,"y":0.0,"z":-2.0},"startingNode":true}]}],)"
      R"("rules":{"TotalLaps":3,"Type":"Elimination"},"spawnPoints":[],"version":1,"walls":[],"zones":[]})";
  const TrackAsset track = nlohmann::json::parse(text).get<TrackAsset>();
  ASSERT_EQ(track.paths.size(), 1u);
  EXPECT_EQ(track.paths[0].name, "Race");
  EXPECT_TRUE(track.paths[0].isPositionPath);
  ASSERT_EQ(track.paths[0].nodes.size(), 1u);
  EXPECT_EQ(track.paths[0].nodes[0].position, (Vector3{1.5f, 0, -2}));
  ASSERT_TRUE(track.rules);
  EXPECT_EQ(track.rules->Type, "Elimination");
  EXPECT_EQ(track.rules->TotalLaps, 3);
  EXPECT_EQ(nlohmann::json(track).dump(), text);

  // A path or rules object that leaves fields out keeps a new one's values.
  const TrackAsset bare = nlohmann::json::parse(R"({"paths":[{}],"rules":{}})").get<TrackAsset>();
  EXPECT_FALSE(bare.paths.at(0).isPositionPath);
  EXPECT_TRUE(bare.paths[0].nodes.empty());
  EXPECT_EQ(bare.rules->Type, TrackRules{}.Type);
  EXPECT_EQ(bare.rules->TotalLaps, TrackRules{}.TotalLaps);
}

TEST(TrackAsset, MissingFieldsKeepDefaultsAndUnknownKeysSurvive) {
  const auto j = nlohmann::json::parse(R"({
    "name": "bare",
    "walls": [{"points": [[0, 0], [10, 0]]}],
    "zones": [{"tag": "MATERIAL_TYPE_BOOST"}],
    "finish": {},
    "decals": [{"kind": "arrow", "at": [0, 0]}],
    "lighting": {"sun": 45}
  })");
  const TrackAsset track = j.get<TrackAsset>();
  EXPECT_EQ(track.version, TrackAsset::kVersion);
  EXPECT_FLOAT_EQ(track.walls[0].height, 6.0f);
  EXPECT_FALSE(track.walls[0].closed);
  EXPECT_EQ(track.zones[0].size, Vector3::one);
  EXPECT_EQ(track.zones[0].layer, TrackLayers::Zones);
  // An empty finish object still counts as a finish and takes its defaults; that differs from a
  // track with no finish key, where the finish stays unset.
  ASSERT_TRUE(track.finish);
  EXPECT_TRUE(track.finish->IsDirectionalFinish);
  EXPECT_EQ(track.finish->FinishDirection, TrackFinishDirection::Up);
  EXPECT_TRUE(track.spawnPoints.empty());

  // Keys the asset has no field for are kept on loading and written back, so saving a track does
  // not drop them.
  const nlohmann::json written = track;
  EXPECT_EQ(written["decals"], j["decals"]);
  EXPECT_EQ(written["lighting"], j["lighting"]);
}

TEST(TrackAsset, WrongTypesFailTheLoadNamingTheField) {
  TempFolder temp;
  std::filesystem::create_directories(temp / "assets/tracks");
  {
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before it is loaded. The folder had to be made first, because a file stream creates none.
    std::ofstream(temp / "assets/tracks/typo.json") << R"({"walls": [{"height": "tall"}]})";
    // Cut off in mid-array, so the text cannot be parsed at all and the error is expected to give
    // the file rather than a field.
    std::ofstream(temp / "assets/tracks/cut.json") << R"({"walls": [{"points": [[0, 0)";
    std::ofstream(temp / "assets/tracks/dir.json") << R"({"finish": {"FinishDirection": "Sideways"}})";
  }
  Platform::Resources::SetRoot(temp / "assets");
  std::string error;
  EXPECT_FALSE(TrackAsset::Load("typo", &error));
  EXPECT_NE(error.find("walls"), std::string::npos) << error;
  EXPECT_FALSE(TrackAsset::Load("cut", &error));
  EXPECT_NE(error.find("tracks/cut"), std::string::npos) << error;
  EXPECT_FALSE(TrackAsset::Load("dir", &error));
  EXPECT_NE(error.find("Sideways"), std::string::npos) << error;
  EXPECT_FALSE(TrackAsset::Load("missing", &error));
  EXPECT_FALSE(TrackAsset::Load("../escape", &error));
  // The temporary folder belongs to this test, so the root must not keep pointing at it.
  Platform::Resources::SetRoot({});
}

TEST(TrackAsset, SharedLoadsParseAFileOnceAndNeverServeAnEditedOneStale) {
  TempFolder temp;
  std::filesystem::create_directories(temp / "assets/tracks");
  const auto write = [&](const char* file, const nlohmann::json& j) {
    std::ofstream(temp / "assets/tracks" / file) << j.dump();
  };
  TrackAsset small = SmallTrack();
  write("a.json", small);
  write("b.json", small);
  Platform::Resources::SetRoot(temp / "assets");

  const auto first = TrackAsset::LoadShared("a");
  ASSERT_NE(first, nullptr);
  // Equal pointers mean the file was not parsed into a second asset; equal content would not show
  // that.
  EXPECT_EQ(TrackAsset::LoadShared("a"), first);
  EXPECT_EQ(first->walls.size(), 1u);
  // Another file is another entry, even with the same content.
  const auto other = TrackAsset::LoadShared("b");
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);

  // An edited file is read anew; the asset already handed out stays as it was.
  small.walls[0].height = 9.0f;
  // 9.0 in place of 6.0 leaves the text the same length, so a cache that went by file size alone
  // would miss this edit.
  write("a.json", small);
  const auto edited = TrackAsset::LoadShared("a");
  ASSERT_NE(edited, nullptr);
  EXPECT_NE(edited, first);
  EXPECT_EQ(edited->walls[0].height, 9.0f);
  EXPECT_NE(first->walls[0].height, 9.0f);
  EXPECT_EQ(TrackAsset::LoadShared("a"), edited);

  // A broken edit fails as a plain load does, and mending it is seen at once.
  std::ofstream(temp / "assets/tracks/a.json") << R"({"walls": [{"height": "tall"}]})";
  std::string error;
  EXPECT_EQ(TrackAsset::LoadShared("a", &error), nullptr);
  EXPECT_NE(error.find("walls"), std::string::npos) << error;
  write("a.json", small);
  const auto mended = TrackAsset::LoadShared("a");
  ASSERT_NE(mended, nullptr);
  EXPECT_EQ(mended->walls[0].height, 9.0f);

  // The same name under another asset folder is another file.
  TempFolder second;
  std::filesystem::create_directories(second / "assets/tracks");
  std::ofstream(second / "assets/tracks/a.json") << nlohmann::json(SmallTrack()).dump();
  // Both folders hold an a.json, so the cache has to tell entries apart by more than the track's
  // name.
  Platform::Resources::SetRoot(second / "assets");
  const auto elsewhere = TrackAsset::LoadShared("a");
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_NE(elsewhere, mended);
  EXPECT_NE(elsewhere->walls[0].height, 9.0f);

  error.clear();
  EXPECT_EQ(TrackAsset::LoadShared("missing", &error), nullptr);
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_EQ(TrackAsset::LoadShared("../escape", &error), nullptr);
  EXPECT_FALSE(error.empty());
  Platform::Resources::SetRoot({});
}

TEST(TrackAsset, ProblemsNameEachUnusablePiece) {
  struct Case {
    const char* what;
    void (*spoil)(TrackAsset&);
    const char* expected;
  };
  // Each entry breaks one thing in a new small track. Indices in the messages count from 0, so
  // points[2] is point 2 and zones[1] is zone 1. A coordinate of 401 is already out of range. Two
  // equal points count as one, so they fail like a single point.
  const Case cases[] = {
      {"one point", [](TrackAsset& t) { t.walls[0].points = {{1, 1}}; }, "fewer than two distinct points"},
      {"a repeated point only", [](TrackAsset& t) { t.walls[0].points = {{1, 1}, {1, 1}}; }, "fewer than two"},
      {"a point that is not finite", [](TrackAsset& t) { t.walls[0].points[2][1] = std::nanf(""); }, "point 2 is not finite"},
      {"a point out of range", [](TrackAsset& t) { t.walls[0].points[1][0] = 401; }, "point 1 lies beyond"},
      {"a flat wall", [](TrackAsset& t) { t.walls[0].height = 0; }, "height is not positive"},
      {"a wall layer out of range", [](TrackAsset& t) { t.walls[0].layer = 32; }, "layer 32"},
      {"a wall tag that is no material", [](TrackAsset& t) { t.walls[0].tag = "Wall"; }, "\"Wall\" is not a material type"},
      {"a zone tag that is no material", [](TrackAsset& t) { t.zones[0].tag = ""; }, "zone 0"},
      {"a zone without size", [](TrackAsset& t) { t.zones[1].size.y = 0; }, "zone 1 \"Slow\": its size is not positive"},
      {"a zone far away", [](TrackAsset& t) { t.zones[1].center.z = -500; }, "beyond the coordinate range"},
      {"a boost amount that is not finite",
       [](TrackAsset& t) { t.zones[0].InstantBoostAmount->BoostAmount = std::nanf(""); }, "boost amount"},
      {"a finish line turned by NaN", [](TrackAsset& t) { t.finish->yaw = std::nanf(""); }, "finish line"},
      {"a negative slot", [](TrackAsset& t) { t.spawnPoints[0].spawnIndex = -1; }, "spawn point 0: its index is negative"},
      {"a slot taken twice", [](TrackAsset& t) { t.spawnPoints[1].spawnIndex = 0; }, "spawn point 1: index 0 is taken"},
  };
  // The untouched track gives no problems, so one found below comes from the case's own change.
  EXPECT_TRUE(SmallTrack().Problems().empty());
  for (const Case& c : cases) {
    TrackAsset track = SmallTrack();
    c.spoil(track);
    const auto problems = track.Problems();
    // Exactly one: a broken value must not set off a second message, such as a NaN that is also
    // called out of range.
    ASSERT_EQ(problems.size(), 1u) << c.what;
    EXPECT_NE(problems[0].find(c.expected), std::string::npos) << c.what << ": " << problems[0];
  }
}

TEST(TrackAsset, SegmentCountFollowsClosedAndOpenWalls) {
  TrackAsset track = SmallTrack();
  // A closed wall has as many segments as points, since the last point joins the first: 4. The
  // open one adds 3 - 1 = 2, which makes 6.
  EXPECT_EQ(track.WallSegmentCount(), 4);
  TrackWall open;
  open.points = {{0, 0}, {1, 0}, {2, 0}};
  track.walls.push_back(open);
  EXPECT_EQ(track.WallSegmentCount(), 6);
}

}  // namespace
