// A track's minimap is drawn from its walls: the ring between the outer and the inner wall is
// the racing surface, the walls are its edges, and a world point lands on the pixel the racers'
// icons are placed at.

#include <gtest/gtest.h>

#include <cmath>

#include "game/ui/framework/NamedSprites.hpp"
#include "game/ui/hud/TrackMinimap.hpp"
#include "platform/engine/rendering/Texture2D.hpp"

namespace {

SKV::TrackWall Square(const char* name, float low, float high) {
  SKV::TrackWall wall;
  wall.name = name;
  wall.points = {{low, low}, {high, low}, {high, high}, {low, high}};
  wall.closed = true;
  return wall;
}

TEST(TrackMinimap, TheRingBetweenTheWallsIsTheSurfaceAndWorldPointsLandWhereTheIconsGo) {
  SKV::TrackAsset track;
  track.name = "square";
  // Wider than deep: the picture is square all the same, the track in its middle.
  track.walls = {Square("Outer", 0.0f, 100.0f), Square("Inner", 30.0f, 70.0f)};
  track.walls[0].points[1][0] = track.walls[0].points[2][0] = 200.0f;
  track.walls[1].points[1][0] = track.walls[1].points[2][0] = 170.0f;

  const auto config = SKV::TrackMinimap(track);
  ASSERT_TRUE(config);
  EXPECT_FLOAT_EQ(config->Dimensions.x, config->Dimensions.y);
  EXPECT_NEAR(config->Origin.y + config->Dimensions.y / 2.0f, 50.0f, 0.01f);
  EXPECT_LT(config->Origin.x, 0.0f);
  EXPECT_LT(config->Origin.y, 0.0f);
  EXPECT_GT(config->Origin.x + config->Dimensions.x, 200.0f);
  EXPECT_GT(config->Origin.y + config->Dimensions.y, 100.0f);
  EXPECT_EQ(config->Sprite.name, "Minimap_square");
  EXPECT_FLOAT_EQ(config->Sprite.size.x, SKV::kMinimapPixels);
  EXPECT_EQ(config->InitialSprite.name, config->Sprite.name);

  // The HUD, the lobby and the results bar find the drawn picture by its name and size.
  const auto sprite = SKV::UI::NamedSprite(config->Sprite.name, config->Sprite.size);
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->texture(), nullptr);
  const Platform::Texture2D& picture = *sprite->texture();
  ASSERT_TRUE(picture.isReadable());
  EXPECT_EQ(picture.width(), static_cast<int>(config->Sprite.size.x));
  EXPECT_EQ(picture.height(), picture.width());

  const auto at = [&](float x, float z) {
    const int px = static_cast<int>(std::floor((x - config->Origin.x) / config->Dimensions.x * picture.width()));
    const int py = static_cast<int>(std::floor((z - config->Origin.y) / config->Dimensions.y * picture.height()));
    return picture.GetPixel32(px, py);
  };
  const Platform::Color32 surface = at(15.0f, 50.0f);
  const Platform::Color32 hole = at(100.0f, 50.0f);
  const Platform::Color32 outside = at(-3.0f, 50.0f);
  EXPECT_GT(surface.b, hole.b) << "the ring between the walls is drawn as the surface";
  EXPECT_EQ(hole.b, outside.b) << "inside the inner wall is no track";
  EXPECT_GT(at(185.0f, 20.0f).b, hole.b) << "the far side of the ring too";
  EXPECT_GT(at(0.0f, 50.0f).b, surface.b) << "the outer wall is the brightest";
  EXPECT_GT(outside.a, 0) << "the ground is a panel the icons read over";
}

// A race that takes no pictures leaves the picture blank; the icons still land on the same
// place, so the HUD reads the same.
TEST(TrackMinimap, AnUndrawnMinimapKeepsItsPlaceAndSize) {
  SKV::TrackAsset track;
  track.name = "undrawn";
  track.walls = {Square("Outer", 0.0f, 100.0f), Square("Inner", 30.0f, 70.0f)};
  const auto drawn = SKV::TrackMinimap(track);
  const auto blank = SKV::TrackMinimap(track, false);
  ASSERT_TRUE(drawn && blank);
  EXPECT_EQ(blank->Origin, drawn->Origin);
  EXPECT_EQ(blank->Dimensions, drawn->Dimensions);
  EXPECT_EQ(blank->Sprite.name, drawn->Sprite.name);
  EXPECT_EQ(blank->Sprite.size, drawn->Sprite.size);
  const auto sprite = SKV::UI::NamedSprite(blank->Sprite.name, blank->Sprite.size);
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->texture(), nullptr);
  EXPECT_EQ(sprite->texture()->width(), static_cast<int>(drawn->Sprite.size.x));
}

TEST(TrackMinimap, ATrackWithoutWallsHasNoMinimap) {
  SKV::TrackAsset track;
  track.name = "empty";
  EXPECT_FALSE(SKV::TrackMinimap(track));
  SKV::TrackWall point;
  point.points = {{5.0f, 5.0f}};
  track.walls = {point};
  EXPECT_FALSE(SKV::TrackMinimap(track)) << "a wall of one point spans nothing";
}

}  // namespace
