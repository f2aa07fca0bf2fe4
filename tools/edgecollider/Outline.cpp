#include "Outline.hpp"

#include <memory>

#include "game/track/building/EdgeColliderGenerator.hpp"
#include "platform/engine/physics2d/EdgeCollider2D.hpp"
#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"

namespace EdgeColliderTool {

std::vector<Outline::Collider> Outline::Generate(const Platform::Texture2D& picture, float pixelsPerUnit) {
  std::vector<Collider> result;
  Platform::Engine engine;
  Platform::EngineScope scope(engine);
  auto texture = std::make_shared<Platform::Texture2D>(picture);
  auto sprite = Platform::Sprite::Create(
      texture, Platform::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
      {0.5f, 0.5f}, pixelsPerUnit);
  Platform::GameObject& object = Platform::GameObject::Create(picture.name());
  object.AddComponent<Platform::SpriteRenderer>().SetSprite(sprite);
  auto& generator = object.AddComponent<SKV::EdgeColliderGenerator>();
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
