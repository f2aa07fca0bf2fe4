#pragma once
// EdgeColliderGenerator: an authoring tool that builds a track's collision outline from the
// picture its object shows. The picture's pure black pixels are sampled into points, the
// points chained into lines, each line thinned, and each line written as a 2D edge collider
// on a child object, in world coordinates. Nothing of it runs during a race; the colliders
// are saved with the track (tools/edgecollider runs it on a PNG).
//
// Points are pixel positions: x the column, y the row counted from the bottom.

#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform {
class Texture2D;
}

namespace SKV {

class EdgeColliderGenerator : public Platform::Behaviour {
 public:
  using Line = std::vector<Platform::Vector2>;

  float maxDistanceToConnect = 20.0f;     // pixels between successive points of a line
  float neighborDistanceThreshold = 3.0f;  // pixels between sampled points
  float simplifyDistance = 1.0f;          // length scale of the thinning, pixels
  float simplificationAngle = 5.0f;       // degrees
  float simplificationTolerance = 0.5f;   // least dot product of a gentle turn
  // Taken from the sprite shown on the same object when the generation runs.
  std::shared_ptr<Platform::Texture2D> trackTexture;

  // The whole generation; a picture without pure black pixels touches no collider.
  void DetectAndDrawPointsAndLines();
  std::vector<Platform::Vector2> DetectEdgePoints(const Platform::Texture2D& texture) const;
  std::vector<Line> ConnectLines(const std::vector<Platform::Vector2>& points) const;
  // The first of the nearest points; zero for an empty list.
  static Platform::Vector2 FindClosestPoint(Platform::Vector2 currentPoint, const std::vector<Platform::Vector2>& points);
  // Thins the line in place and returns it; the tolerance is not used.
  Line& NewSimplifyLine(Line& points, float tolerance = 0.0f) const;
  void CreateEdgeColliders(const std::vector<Line>& continuousLines);
  Platform::Vector2 ConvertPixelToWorld(Platform::Vector2 pixelPosition) const;

  // Helpers the generation does not call.
  static void DrawPoints(Platform::Texture2D& texture, const std::vector<Platform::Vector2>& points, Platform::Color color);
  static void DrawLine(Platform::Texture2D& texture, Platform::Vector2 start, Platform::Vector2 end, Platform::Color color);
  // Ramer-Douglas-Peucker: the first and last points stay, and every point farther than
  // `tolerance` from the chord of its span.
  static Line SimplifyLine(const Line& points, float tolerance);
  static float PerpendicularDistance(Platform::Vector2 point, Platform::Vector2 lineStart, Platform::Vector2 lineEnd);

 private:
  static void SimplifyLineRecursive(const Line& points, int first, int last, float tolerance, std::vector<bool>& keep);
};

}  // namespace SKV
