/*
 * Reads the shipped avatar list from its JSON asset and builds a sprite for each avatar that
 * describes one. Shipped loads the asset on first use; the from_json overloads, which the JSON
 * library finds by argument type, fill the list, and AvatarSprite loads the pictures. A picture
 * that cannot be loaded costs only that picture, while a missing id or sprite name throws out of
 * the conversion.
 */
#include "quillarc/root/utils/SocialScriptable.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/rendering/ImageConversion.hpp"
#include "platform/engine/rendering/Texture2D.hpp"

namespace Quillarc {

std::shared_ptr<const SocialScriptable> SocialScriptable::Shipped() {
  // A static local is initialised once, even when threads race for it. A failed load is kept too:
  // later calls return the same null without another try or log line.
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

namespace {

// The sprite's picture from the file it names beside the assets; the sprite by name and size
// alone when it names none or the file is missing or no picture, which is told.
std::shared_ptr<Platform::Sprite> AvatarSprite(const nlohmann::json& sprite) {
  const std::string name = sprite.at("name").get<std::string>();
  const Platform::Vector2 size{sprite.value("width", 256.0f), sprite.value("height", 256.0f)};
  const auto picture = sprite.find("picture");
  // Naming no picture is a normal case, so nothing is logged.
  if (picture == sprite.end()) return Platform::Sprite::Create(name, size);
  const std::string file = picture->get<std::string>();
  std::string error;
  std::shared_ptr<Platform::Texture2D> texture;
  if (const std::optional<std::string> bytes = Platform::Resources::LoadPictureFile(file, &error))
    texture = Platform::ImageConversion::LoadImage(
        name, std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  if (!texture) {
    // An empty error here means that the file was read but did not decode, so the message is made
    // from the file name instead.
    Platform::Console::LogError("[Avatars] " + name + ": " + (error.empty() ? file + " is no picture" : error));
    return Platform::Sprite::Create(name, size);
  }
  // The sprite covers the whole texture at its real size; the width and height in the JSON count
  // only when there is no picture to show.
  auto shown = Platform::Sprite::Create(
      texture, Platform::Rect(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())));
  // Gives this sprite the same name as the ones created by name and size, so it is known by it
  // either way.
  shown->SetName(name);
  return shown;
}

}  // namespace

void from_json(const nlohmann::json& j, Avatar& v) {
  v.id = j.at("id").get<std::string>();
  // A missing price leaves the default 0, but one present as null or text throws.
  if (auto price = j.find("price"); price != j.end()) v.price = price->get<std::int32_t>();
  // Anything but an object, such as null, leaves the avatar without a sprite.
  if (auto sprite = j.find("sprite"); sprite != j.end() && sprite->is_object()) v.sprite = AvatarSprite(*sprite);
}

void from_json(const nlohmann::json& j, SocialScriptable& v) {
  // Without this key the list stays empty, and GetAvatarById then returns null.
  if (auto avatars = j.find("avatars"); avatars != j.end()) v.avatars = avatars->get<std::vector<Avatar>>();
  if (auto names = j.find("userNames"); names != j.end()) v.userNames = names->get<std::string>();
}

}  // namespace Quillarc
