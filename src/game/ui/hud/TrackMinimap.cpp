/*
 * Turns a track's wall points into a square picture and the world rectangle it covers. The bounds
 * of the walls set the rectangle, which in turn sets the scale used for each point. The picture is
 * registered under its name before any pixel is drawn, so the undrawn case can return early with
 * the same configuration. Drawing then goes from back to front: ground, racing surface, wall
 * edges.
 */
#include "game/ui/hud/TrackMinimap.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "game/ui/framework/NamedSprites.hpp"
#include "platform/engine/rendering/Texture2D.hpp"

namespace SKV {

namespace {

using Point = std::array<float, 2>;

// The margin around the walls, as a share of the larger side, so icons at a wall stay on the picture.
constexpr float kMargin = 0.06f;

const Platform::Color32 kGround{10, 16, 30, 210};
const Platform::Color32 kSurface{70, 90, 120, 255};
const Platform::Color32 kEdge{190, 215, 240, 255};

// Pixels are stored row by row, so (x, y) sits at y * width + x. The vector must be filled to
// width * height before Put is called; Put ignores points outside the picture.
struct Canvas {
  int width;
  int height;
  std::vector<Platform::Color32> pixels;

  void Put(int x, int y, Platform::Color32 colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<std::size_t>(y * width + x)] = colour;
  }
};

// Even-odd fill of every closed wall at once: between an outer and an inner wall is the ring
// the racers fly on.
void FillClosed(Canvas& canvas, const std::vector<std::vector<Point>>& rings) {
  std::vector<float> crossings;
  for (int y = 0; y < canvas.height; ++y) {
    // Samples at the pixel's centre, as the horizontal test below does.
    const float row = static_cast<float>(y) + 0.5f;
    crossings.clear();
    for (const auto& ring : rings)
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const Point& a = ring[i];
        const Point& b = ring[(i + 1) % ring.size()];
        // An edge counts only when its ends lie on different sides of the row. Treating a point on
        // the row as below it counts a shared corner once, and level edges are skipped, so the
        // division can't be by zero.
        if ((a[1] <= row) == (b[1] <= row)) continue;
        crossings.push_back(a[0] + (row - a[1]) / (b[1] - a[1]) * (b[0] - a[0]));
      }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as entry and exit. For 2.2 and 5.7, x runs from 2 to 5, the pixels
    // whose centres lie between them.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(crossings[i] - 0.5f)); static_cast<float>(x) + 0.5f <= crossings[i + 1]; ++x)
        canvas.Put(x, y, kSurface);
  }
}

// Takes at least two steps per pixel along the longer axis, so the line has no gaps. A length of
// 10.2 gives 21 steps, and a zero length still gives one, which keeps the division valid. The
// second Put makes the line two pixels wide.
void Line(Canvas& canvas, Point a, Point b) {
  const float length = std::max(std::abs(b[0] - a[0]), std::abs(b[1] - a[1]));
  const int steps = std::max(1, static_cast<int>(std::ceil(length * 2.0f)));
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    const int x = static_cast<int>(std::floor(a[0] + (b[0] - a[0]) * t));
    const int y = static_cast<int>(std::floor(a[1] + (b[1] - a[1]) * t));
    canvas.Put(x, y, kEdge);
    canvas.Put(x + 1, y, kEdge);
  }
}

}  // namespace

std::optional<MinimapConfig> TrackMinimap(const TrackAsset& track, bool drawn) {
  float minX = std::numeric_limits<float>::max(), minZ = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
  for (const TrackWall& wall : track.walls)
    for (const Point& p : wall.points) {
      minX = std::min(minX, p[0]);
      maxX = std::max(maxX, p[0]);
      minZ = std::min(minZ, p[1]);
      maxZ = std::max(maxZ, p[1]);
    }
  // Without points the bounds keep their starting values, with the minimum above the maximum.
  // Walls that span no width or no depth are turned away as well.
  if (minX > maxX || maxX - minX <= 0.0f || maxZ - minZ <= 0.0f) return std::nullopt;
  // Square, the track centred: the HUD's square panel then shows the whole picture, and an
  // icon placed from the panel's corner lands on the pixel of its world point.
  const float side = (1.0f + 2.0f * kMargin) * std::max(maxX - minX, maxZ - minZ);
  // The centre must be worked out before the bounds are overwritten. Walls spanning 100 by 50 give
  // a side of 112, so the shorter axis gets the wider margin.
  const float centreX = (minX + maxX) / 2.0f, centreZ = (minZ + maxZ) / 2.0f;
  minX = centreX - side / 2.0f;
  maxX = centreX + side / 2.0f;
  minZ = centreZ - side / 2.0f;
  maxZ = centreZ + side / 2.0f;

  MinimapConfig config;
  config.Origin = {minX, minZ};
  config.Dimensions = {maxX - minX, maxZ - minZ};
  const float scale = kMinimapPixels / std::max(config.Dimensions.x, config.Dimensions.y);
  Canvas canvas{std::max(1, static_cast<int>(std::lround(config.Dimensions.x * scale))),
                std::max(1, static_cast<int>(std::lround(config.Dimensions.y * scale))), {}};
  config.Sprite = {"Minimap_" + track.name,
                   {static_cast<float>(canvas.width), static_cast<float>(canvas.height)}};
  config.InitialSprite = config.Sprite;
  auto texture = std::make_shared<Platform::Texture2D>(config.Sprite.name, canvas.width, canvas.height);
  UI::SetNamedSprite(config.Sprite.name, config.Sprite.size,
                     Platform::Sprite::Create(texture, {0.0f, 0.0f, config.Sprite.size.x, config.Sprite.size.y}));
  if (!drawn) return config;

  canvas.pixels.assign(static_cast<std::size_t>(canvas.width * canvas.height), kGround);

  // World x and z to pixels, row 0 at the bottom as the icons count from the bottom.
  const auto toPixels = [&](const Point& p) -> Point {
    return {(p[0] - minX) / config.Dimensions.x * static_cast<float>(canvas.width),
            (p[1] - minZ) / config.Dimensions.y * static_cast<float>(canvas.height)};
  };
  std::vector<std::vector<Point>> rings;
  for (const TrackWall& wall : track.walls) {
    // Open walls and those with fewer than three points enclose no area; they still get their
    // edges below.
    if (!wall.closed || wall.points.size() < 3) continue;
    auto& ring = rings.emplace_back();
    for (const Point& p : wall.points) ring.push_back(toPixels(p));
  }
  FillClosed(canvas, rings);
  for (const TrackWall& wall : track.walls) {
    // Four points make four segments when closed, the last leading back to the first, and three
    // when open. Subtracting at most the size keeps an empty wall at zero instead of wrapping
    // around.
    const std::size_t segments = wall.closed ? wall.points.size() : wall.points.size() - std::min<std::size_t>(1, wall.points.size());
    for (std::size_t i = 0; i < segments; ++i)
      Line(canvas, toPixels(wall.points[i]), toPixels(wall.points[(i + 1) % wall.points.size()]));
  }

  texture->SetPixels32(canvas.pixels);
  return config;
}

}  // namespace SKV
