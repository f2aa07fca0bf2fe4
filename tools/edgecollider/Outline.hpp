#pragma once
// Outline: runs the edge-collider generator on a picture shown as a sprite, centred on the
// origin, and collects the colliders it writes, in world units.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace EdgeColliderTool {

class Outline {
 public:
  struct Collider {
    std::string name;
    std::vector<Platform::Vector2> points;
  };

  // In an engine of its own, so a caller needs none. No colliders, and the reason in *error,
  // when the picture at that scale has corners beyond the range of a float (a tiny
  // pixelsPerUnit): its points would all be infinite.
  static std::vector<Collider> Generate(const Platform::Texture2D& picture, float pixelsPerUnit = 100.0f,
                                        std::string* error = nullptr);

  // {"picture", "width", "height", "pixelsPerUnit", "colliders": [{"name", "points": [[x, y], ...]}]}
  static nlohmann::json ToJson(const Platform::Texture2D& picture, float pixelsPerUnit,
                               const std::vector<Collider>& colliders);
};

}  // namespace EdgeColliderTool
