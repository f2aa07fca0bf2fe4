// The edge-collider generator: sampling a picture's black pixels, chaining and thinning the
// lines, and writing them as edge colliders in world coordinates.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "game/track/building/EdgeColliderGenerator.hpp"
#include "platform/engine/physics2d/EdgeCollider2D.hpp"
#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/rendering/Texture2D.hpp"

namespace {

using namespace SKV;
using Platform::Color;
using Platform::GameObject;
using Platform::Texture2D;
using Platform::Vector2;
using Line = EdgeColliderGenerator::Line;

// A white picture with these pixels black.
Texture2D Picture(int width, int height, const std::vector<std::pair<int, int>>& black) {
  // Filled with white first, since black is what the generator looks for. The listed pixels must
  // lie inside the picture; y counts from the bottom row.
  Texture2D texture("track", width, height);
  std::vector<Platform::Color32> pixels(static_cast<std::size_t>(width * height), Platform::Color32(255, 255, 255, 255));
  texture.SetPixels32(pixels);
  for (auto [x, y] : black) texture.SetPixel(x, y, Color::black);
  return texture;
}

// MakeGenerator() puts the tool on an object with a sprite, for tests that need world positions.
// Tool() is for operations that work on points or textures passed in.
class EdgeColliders : public EngineTests::EngineTest {
 protected:
  // On an object showing a picture 100 x 50 pixels at 10 pixels a unit, centred on (5, 0).
  EdgeColliderGenerator& MakeGenerator(std::shared_ptr<Texture2D> texture) {
    GameObject& object = GameObject::Create("Track picture");
    object.transform().SetPosition({5, 0, 0});
    // The pivot is the middle of the picture, so a picture of 100 x 50 covers 10 x 5 units around
    // the object: x from 0 to 10 and y from -2.5 to 2.5.
    auto sprite = Platform::Sprite::Create(texture, Platform::Rect(0, 0, static_cast<float>(texture->width()),
                                                                   static_cast<float>(texture->height())),
                                           {0.5f, 0.5f}, 10.0f);
    object.AddComponent<Platform::SpriteRenderer>().SetSprite(sprite);
    return object.AddComponent<EdgeColliderGenerator>();
  }
  // For the operations that need no picture.
  EdgeColliderGenerator& Tool() { return GameObject::Create("Tool").AddComponent<EdgeColliderGenerator>(); }
};

// The cases put the threshold above 2.83 and no higher than 3. In the row of three, the middle
// pixel is dropped for being 2.83 from the first, and the last is then kept: it is 5.66 from the
// first, and its distance to a dropped pixel does not count.
TEST_F(EdgeColliders, BlackPixelsAreSampledNoCloserThanTheThreshold) {
  struct Case {
    std::vector<std::pair<int, int>> black;
    std::size_t points;
  };
  const Case cases[] = {
      {{{1, 1}, {3, 1}}, 1},  // 2 apart: one point
      {{{1, 1}, {4, 1}}, 2},  // 3 apart: two points
      {{{1, 1}, {3, 3}}, 1},  // 2.83 apart
      {{{1, 1}, {3, 3}, {5, 5}}, 2},
      {{}, 0},
  };
  EdgeColliderGenerator& generator = Tool();
  for (const Case& c : cases) EXPECT_EQ(generator.DetectEdgePoints(Picture(8, 8, c.black)).size(), c.points);
  Texture2D picture = Picture(8, 8, {});
  picture.SetPixel(2, 5, Color(0, 0, 0, 0));        // black however transparent
  // One step of an 8-bit channel above black, so the match has to be exact and not merely dark.
  picture.SetPixel(6, 5, Color(0, 0, 1.0f / 255));  // not quite black
  const auto points = generator.DetectEdgePoints(picture);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0], Vector2(2, 5)) << "x is the column, y the row from the bottom";
  EXPECT_TRUE(generator.DetectEdgePoints(Texture2D("no pixels", 8, 8)).empty());
}

TEST_F(EdgeColliders, PointsChainIntoLinesWhileTheGapsStaySmall) {
  EdgeColliderGenerator& generator = Tool();
  // The line goes from each point to the nearest one left, not to the next in the list: from (0,
  // 0) to (10, 0). From there (40, 0) is 30 away, too far, so it starts a second line.
  const std::vector<Line> lines = generator.ConnectLines({{0, 0}, {40, 0}, {10, 0}});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (Line{{0, 0}, {10, 0}}));
  EXPECT_EQ(lines[1], (Line{{40, 0}})) << "a point standing alone is a line of its own";
  EXPECT_EQ(generator.ConnectLines({{0, 0}, {0, 20}, {0, 40}}).size(), 1u) << "20 is close enough";

  EXPECT_EQ(EdgeColliderGenerator::FindClosestPoint({5, 0}, {{0, 0}, {10, 0}, {5, 4}}), Vector2(5, 4));
  EXPECT_EQ(EdgeColliderGenerator::FindClosestPoint({5, 0}, {{0, 0}, {10, 0}}), Vector2(0, 0)) << "first on a tie";
  // An empty list gives zero, which looks the same as a real point at the origin, so a caller has
  // to check for emptiness itself.
  EXPECT_EQ(EdgeColliderGenerator::FindClosestPoint({5, 5}, {}), Vector2::zero);
}

// Each row is aimed at one rule. In the first, four points with equal steps lose the second and
// the fourth, so even the end of a line can go. The corner survives because its outer sides, 10
// and 20 long, differ by more than the equal-step rule allows.
TEST_F(EdgeColliders, ThinningRemovesNotchesZigZagsAndShortStraightPieces) {
  struct Case {
    const char* what;
    Line line;
    Line thinned;
  };
  const Case cases[] = {
      {"equal steps in a row", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {2, 0}}},
      {"three points stay", {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
      {"a small notch", {{0, 0}, {0.5f, 0.5f}, {1, 0}, {1, 10}}, {{0, 0}, {1, 0}, {1, 10}}},
      {"a corner between long sides", {{0, 0}, {10, 0}, {10, 10}, {30, 10}}, {{0, 0}, {10, 0}, {10, 10}, {30, 10}}},
      {"a short gentle bend", {{0, 0}, {1, 0}, {1.9f, 0.3f}, {1.9f, 20}}, {{0, 0}, {1.9f, 0.3f}, {1.9f, 20}}},
  };
  EdgeColliderGenerator& generator = Tool();
  for (const Case& c : cases) {
    // Thinning changes the line it is given, so it works on a copy and the case table stays as
    // written.
    Line line = c.line;
    EXPECT_EQ(&generator.NewSimplifyLine(line), &line) << "in place";
    EXPECT_EQ(line, c.thinned) << c.what;
  }
}

// The joining and the thinning as their rules read, one point at a time: the answers the
// generator's faster forms must give.
std::vector<Line> JoinedOneAtATime(const std::vector<Vector2>& points, float maxDistance) {
  // Greedy: a line starts at the first point left and keeps taking the point nearest to its end
  // until that one is out of reach. Erasing keeps the list order, which decides both ties and
  // where the next line starts; swapping in the last element would change the answer.
  std::vector<Line> lines;
  std::vector<Vector2> remaining = points;
  while (!remaining.empty()) {
    Line line{remaining.front()};
    remaining.erase(remaining.begin());
    while (!remaining.empty()) {
      std::size_t nearest = 0;
      // The strict comparison below keeps the earlier point when two are equally near.
      for (std::size_t i = 1; i < remaining.size(); ++i)
        if (Vector2::Distance(line.back(), remaining[i]) < Vector2::Distance(line.back(), remaining[nearest]))
          nearest = i;
      // A point exactly at the limit still joins, so a limit of 0 joins only points that coincide.
      if (Vector2::Distance(line.back(), remaining[nearest]) > maxDistance) break;
      line.push_back(remaining[nearest]);
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(nearest));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// Two equal points have no direction, and dividing by their distance would be a division by zero.
// The zero vector returned instead has dot and cross products of 0, so it passes neither the notch
// test nor the equal-step test.
Vector2 UnitOrZero(Vector2 v) { return v.magnitude() > 0.00001f ? v / v.magnitude() : Vector2::zero; }
// Positive when b lies counter-clockwise of a, negative when clockwise. The notch rule needs only
// the sign.
float CrossOf(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Slides a window of four points along the line. After a removal the index stays, so the new
// window at the same place is tested again. Each turn removes a point or moves on, so the loop
// ends.
Line ThinnedOneErasureAtATime(Line points, const EdgeColliderGenerator& settings) {
  if (points.size() <= 3) return points;
  // The angle limit as a cosine: a turn no larger than the limit has a dot product of at least
  // this value, so no angle has to be computed per point.
  const float straight = std::cos(settings.simplificationAngle * Platform::Mathf::Deg2Rad);
  // Written as i + 3 < size because size - 3 would wrap round for an unsigned size below 3.
  for (std::size_t i = 0; i + 3 < points.size();) {
    const Vector2 p0 = points[i], p1 = points[i + 1], p2 = points[i + 2], p3 = points[i + 3];
    const Vector2 d01 = UnitOrZero(p1 - p0), d12 = UnitOrZero(p2 - p1), d02 = UnitOrZero(p2 - p0),
                  d23 = UnitOrZero(p3 - p2);
    const float e = (p1 - p0).magnitude(), h = (p2 - p1).magnitude(), v = (p3 - p2).magnitude();
    const auto at = [&](std::size_t k) { return points.begin() + static_cast<std::ptrdiff_t>(k); };
    // The notch: p1 lies to the left of the straight way from p0 to p2, and its first side is
    // short. For (0, 0), (0.5, 0.5), (1, 0) the two cross products are about -0.71 and +0.71, so
    // the middle point goes.
    if (CrossOf(d01, d02) < 0 && CrossOf(d12, d02) > 0 && e <= settings.simplifyDistance) {
      points.erase(at(i + 1));
    } else if (Vector2::Dot(d01, d23) >= 0.95f && std::fabs(e - v) < 5.0f) {
      // The later point goes first; erasing p1 before it would shift p3 down by one and the wrong
      // point would be removed.
      points.erase(at(i + 3));
      points.erase(at(i + 1));
    } else if (e + h <= 2 * settings.simplifyDistance &&
               (Vector2::Dot(d01, d02) >= straight || Vector2::Dot(d01, d12) >= settings.simplificationTolerance)) {
      points.erase(at(i + 1));
    } else {
      ++i;
    }
  }
  return points;
}

TEST_F(EdgeColliders, JoiningGivesTheLinesOfTheNearestPointRuleTiesIncluded) {
  // Whole-pixel points give many equal distances, where the first in the list must win.
  struct Case {
    int count;
    int side;
    float maxDistance;
  };
  // The table mixes crowded grids, where points coincide and tie, with sparse ones. A reach of 0
  // joins only duplicates, and 1e30 never ends a line, so all points form one.
  const Case cases[] = {{300, 40, 20.0f}, {300, 400, 20.0f}, {200, 60, 0.0f}, {200, 60, 3.0f},
                        {150, 1000, 1e30f}, {1, 10, 20.0f}, {400, 30, 2.5f}, {250, 5000, 300.0f}};
  // The fixed seed makes a failure repeatable with the same standard library; the distributions
  // may give other numbers with another one.
  std::mt19937 random(15);
  EdgeColliderGenerator& generator = Tool();
  for (const Case& c : cases) {
    std::uniform_int_distribution<int> coordinate(0, c.side);
    std::vector<Vector2> points;
    // The order in which the two coordinates are drawn is up to the compiler. That does no harm,
    // as both forms get the same finished list.
    for (int i = 0; i < c.count; ++i)
      points.emplace_back(static_cast<float>(coordinate(random)), static_cast<float>(coordinate(random)));
    // The generator is shared by all cases, so its reach is set each time, to the same value the
    // reference form receives.
    generator.maxDistanceToConnect = c.maxDistance;
    EXPECT_EQ(generator.ConnectLines(points), JoinedOneAtATime(points, c.maxDistance))
        << c.count << " points in " << c.side << " with reach " << c.maxDistance;
  }
  EXPECT_TRUE(generator.ConnectLines({}).empty());
}

TEST_F(EdgeColliders, ThinningInOnePassGivesWhatErasingPointByPointGives) {
  std::mt19937 random(15);
  EdgeColliderGenerator& generator = Tool();
  // Odd rounds take short steps and even rounds longer ones, up to 7. Lines have 5 to 64 points,
  // so none falls under the rule that leaves three or fewer alone.
  for (int round = 0; round < 200; ++round) {
    // Short steps in a wandering direction, with now and then a jag: every rule gets its turn.
    std::uniform_real_distribution<float> step(0.2f, round % 2 ? 1.5f : 7.0f), turn(-0.6f, 0.6f), jag(0, 1);
    Line line{{0, 0}};
    float heading = 0;
    const int length = 4 + round % 60;
    for (int i = 0; i < length; ++i) {
      // About one step in seven turns by 2.5 radians, roughly 143 degrees, which gives sharp
      // notches and zigzags among the gentle turns.
      heading += jag(random) < 0.15f ? 2.5f : turn(random);
      // Half of the steps are exactly 1 long, so that neighbouring equal steps turn up often.
      const float s = jag(random) < 0.5f ? 1.0f : step(random);
      line.push_back(line.back() + Vector2(std::cos(heading), std::sin(heading)) * s);
    }
    Line thinned = line;
    generator.NewSimplifyLine(thinned);
    // Compared exactly, without a tolerance: both forms only remove points, so the ones left must
    // be the same floats. The reference reads its limits from the same generator.
    EXPECT_EQ(thinned, ThinnedOneErasureAtATime(line, generator)) << "round " << round;
  }
}

TEST_F(EdgeColliders, LinesBecomeEdgeCollidersInWorldCoordinates) {
  auto texture = std::make_shared<Texture2D>(Picture(100, 50, {}));
  EdgeColliderGenerator& tool = MakeGenerator(texture);
  // Set by hand, because the conversion is called directly here and not through the whole
  // generation, which takes the texture from the sprite.
  tool.trackTexture = texture;
  // Pixel (0, 0) is 50 left of the middle and 25 below it: 5 - 50/10 = 0 and 0 - 25/10 = -2.5.
  EXPECT_EQ(tool.ConvertPixelToWorld({0, 0}), Vector2(0, -2.5f));
  EXPECT_EQ(tool.ConvertPixelToWorld({100, 50}), Vector2(10, 2.5f));
  EXPECT_EQ(tool.ConvertPixelToWorld({50, 25}), Vector2(5, 0));
  EXPECT_EQ(tool.ConvertPixelToWorld({-20, 80}), Vector2(0, 2.5f)) << "clamped to the picture";

  tool.CreateEdgeColliders({{{0, 0}, {100, 0}, {100, 50}}, {{7, 7}}, {{0, 50}, {50, 25}}});
  auto colliders = tool.GetComponentsInChildren<Platform::EdgeCollider2D>();
  ASSERT_EQ(colliders.size(), 2u) << "a single point makes no collider";
  // The number in the name is the count of points in the line, not its place in the list: the
  // third line passed in becomes EdgeCollider_2.
  EXPECT_EQ(colliders[0]->GetName(), "EdgeCollider_3");
  EXPECT_EQ(colliders[0]->points(), (std::vector<Vector2>{{0, -2.5f}, {10, -2.5f}, {10, 2.5f}}));
  EXPECT_EQ(colliders[1]->GetName(), "EdgeCollider_2");

  // A second run reuses the colliders in order; one left over keeps its old points.
  tool.CreateEdgeColliders({{{50, 25}, {100, 25}}});
  colliders = tool.GetComponentsInChildren<Platform::EdgeCollider2D>();
  ASSERT_EQ(colliders.size(), 2u);
  EXPECT_EQ(colliders[0]->points(), (std::vector<Vector2>{{5, 0}, {10, 0}}));
  EXPECT_EQ(colliders[1]->points(), (std::vector<Vector2>{{0, 2.5f}, {5, 0}}));
}

TEST_F(EdgeColliders, TheGenerationOutlinesTheShownPicture) {
  std::vector<std::pair<int, int>> black;
  // In world units the stroke runs from x = 1 to x = 9 at y = (20 - 25)/10 = -0.5.
  for (int x = 10; x <= 90; ++x) black.emplace_back(x, 20);  // one horizontal stroke
  auto texture = std::make_shared<Texture2D>(Picture(100, 50, black));
  EdgeColliderGenerator& tool = MakeGenerator(texture);
  tool.DetectAndDrawPointsAndLines();
  EXPECT_EQ(tool.trackTexture, texture);
  const auto colliders = tool.GetComponentsInChildren<Platform::EdgeCollider2D>();
  ASSERT_EQ(colliders.size(), 1u);
  const auto& points = colliders[0]->points();
  ASSERT_GE(points.size(), 2u);
  EXPECT_EQ(points.front(), Vector2(1, -0.5f));
  // The far end of the stroke at 9, give or take the sampling and the thinning.
  EXPECT_GE(points.back().x, 8.4f);
  // Sampling every third pixel from 10 ends at 88, so at x = 8.8, and thinning may also take the
  // last point.
  EXPECT_LE(points.back().x, 9.0f);
  for (Vector2 p : points) EXPECT_FLOAT_EQ(p.y, -0.5f);
  // The 81 black pixels give 27 samples at 3 pixels apart, so fewer than 27 means that thinning
  // removed some.
  EXPECT_LT(points.size(), 27u) << "thinned";

  auto blank = std::make_shared<Texture2D>(Picture(100, 50, {}));
  // The search below covers only this object's children, so the collider made for the stroke does
  // not count.
  EdgeColliderGenerator& none = MakeGenerator(blank);
  none.DetectAndDrawPointsAndLines();
  EXPECT_TRUE(none.GetComponentsInChildren<Platform::EdgeCollider2D>().empty());
}

TEST_F(EdgeColliders, DrawingAndTheChordSimplificationHelpers) {
  Texture2D canvas = Picture(8, 8, {});
  // The heights at x = 0 to 4 are 0, 0.5, 1, 1.5 and 2. Halves go to the even row, so 0.5 becomes
  // 0 and 1.5 becomes 2.
  EdgeColliderGenerator::DrawLine(canvas, {0, 0}, {4, 2}, Color::red);
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 2}})
    EXPECT_EQ(canvas.GetPixel32(x, y), Platform::Color32(255, 0, 0, 255)) << x << "," << y;
  EXPECT_EQ(canvas.GetPixel32(1, 1), Platform::Color32(255, 255, 255, 255)) << "0.5 rounds to even";
  // Points are cut down to whole pixels, not rounded as in the line: 6.9 lands on 6.
  EdgeColliderGenerator::DrawPoints(canvas, {{6.9f, 6.9f}}, Color::blue);
  EXPECT_EQ(canvas.GetPixel32(6, 6), Platform::Color32(0, 0, 255, 255));

  EXPECT_FLOAT_EQ(EdgeColliderGenerator::PerpendicularDistance({5, 3}, {0, 0}, {10, 0}), 3.0f);
  const Line line{{0, 0}, {1, 0.1f}, {2, -0.1f}, {3, 5}, {4, 6}, {5, 7}};
  // The point farthest from the chord is kept if it is beyond the tolerance, and the parts on
  // either side are treated the same way. (2, -0.1) is about 1.69 off the full chord and (3, 5)
  // about 1.06 off the next one, so both stay; (4, 6) then lies exactly on the last chord and
  // goes.
  EXPECT_EQ(EdgeColliderGenerator::SimplifyLine(line, 0.5f), (Line{{0, 0}, {2, -0.1f}, {3, 5}, {5, 7}}));
  // With a tolerance larger than the whole shape, just the two ends are left.
  EXPECT_EQ(EdgeColliderGenerator::SimplifyLine(line, 100.0f), (Line{{0, 0}, {5, 7}}));
}

}  // namespace
