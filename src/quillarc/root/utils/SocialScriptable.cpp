#include "quillarc/root/utils/SocialScriptable.hpp"

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/Console.hpp"

namespace Quillarc {

std::shared_ptr<const SocialScriptable> SocialScriptable::Shipped() {
  static const std::shared_ptr<const SocialScriptable> shipped = []() -> std::shared_ptr<const SocialScriptable> {
    std::string error;
    std::optional<SocialScriptable> list = Platform::Resources::Load<SocialScriptable>(kAssetName, &error);
    if (!list) {
      Platform::Console::LogError("[Avatars] " + error);
      return nullptr;
    }
    return std::make_shared<const SocialScriptable>(std::move(*list));
  }();
  return shipped;
}

void from_json(const nlohmann::json& j, Avatar& v) {
  v.id = j.at("id").get<std::string>();
  if (auto price = j.find("price"); price != j.end()) v.price = price->get<std::int32_t>();
  if (auto sprite = j.find("sprite"); sprite != j.end() && sprite->is_object())
    v.sprite = Platform::Sprite::Create(sprite->at("name").get<std::string>(),
                                        {sprite->value("width", 256.0f), sprite->value("height", 256.0f)});
}

void from_json(const nlohmann::json& j, SocialScriptable& v) {
  if (auto avatars = j.find("avatars"); avatars != j.end()) v.avatars = avatars->get<std::vector<Avatar>>();
  if (auto names = j.find("userNames"); names != j.end()) v.userNames = names->get<std::string>();
}

}  // namespace Quillarc
