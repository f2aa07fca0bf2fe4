/*
 * Builds a small scene around a picture, an object with a sprite renderer and the generator
 * component, and lets the generator trace it. The points are copied out before the scene's engine
 * is destroyed, so the result outlives it. ToJson only reshapes that list, and takes the picture
 * again for its name and size.
 */
#include "Outline.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "game/track/building/EdgeColliderGenerator.hpp"
#include "platform/engine/physics2d/EdgeCollider2D.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"

namespace EdgeColliderTool {

std::vector<Outline::Collider> Outline::Generate(const Platform::Texture2D& picture, float pixelsPerUnit,
                                                 std::string* error) {
  std::vector<Collider> result;
  Platform::Engine engine;
  // Declared after the engine, so it is destroyed first; the scene below is built while it is in
  // force.
  Platform::EngineScope scope(engine);
  // The sprite takes a shared pointer but the caller lends only a reference, so the scene gets its
  // own copy.
  auto texture = std::make_shared<Platform::Texture2D>(picture);
  auto sprite = Platform::Sprite::Create(
      texture, Platform::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
      {0.5f, 0.5f}, pixelsPerUnit);
  Platform::GameObject& object = Platform::GameObject::Create(picture.name());
  object.AddComponent<Platform::SpriteRenderer>().SetSprite(sprite);
  auto& generator = object.AddComponent<SKV::EdgeColliderGenerator>();
  // Every point lands between the picture's corners, so finite corners mean finite points.
  for (Platform::Vector2 corner : {Platform::Vector2(0, 0), Platform::Vector2(static_cast<float>(picture.width()),
                                                                             static_cast<float>(picture.height()))}) {
    // With the pivot in the middle, a picture 200 pixels wide at 100 pixels per unit spans x from
    // -1 to 1. At 1e-38 pixels per unit the same corner would lie near 1e40, past the largest
    // float, about 3.4e38.
    const Platform::Vector2 world = generator.ConvertPixelToWorld(corner);
    if (!std::isfinite(world.x) || !std::isfinite(world.y)) {
      if (error) {
        char scale[32];
        // %g keeps a tiny scale readable, as in 1e-38, where std::to_string would print 0.000000.
        std::snprintf(scale, sizeof scale, "%g", static_cast<double>(pixelsPerUnit));
        *error = std::string("at ") + scale + " pixels per unit the picture's points are beyond the range of a float";
      }
      return result;
    }
  }
  generator.DetectAndDrawPointsAndLines();
  for (const auto* collider : generator.GetComponentsInChildren<Platform::EdgeCollider2D>(true))
    result.push_back({collider->GetName(), collider->points()});
  return result;
}

nlohmann::json Outline::ToJson(const Platform::Texture2D& picture, float pixelsPerUnit,
                               const std::vector<Collider>& colliders) {
  nlohmann::json list = nlohmann::json::array();
  for (const Collider& collider : colliders) {
    nlohmann::json points = nlohmann::json::array();
    // A braced list becomes a JSON object only when its elements are pairs that start with a
    // string, so two floats give the array [x, y].
    for (Platform::Vector2 p : collider.points) points.push_back({p.x, p.y});
    list.push_back({{"name", collider.name}, {"points", std::move(points)}});
  }
  return {{"picture", picture.name()},
          {"width", picture.width()},
          {"height", picture.height()},
          {"pixelsPerUnit", pixelsPerUnit},
          {"colliders", std::move(list)}};
}

}  // namespace EdgeColliderTool
