/*
 * Reads sound names from a JSON table, loads the sounds and plays them through the services
 * screen's audio. Each step tolerates a gap: a table that fails to load becomes an empty object, a
 * field without an entry becomes a null sound, and a null sound is logged but not played.
 */
#include "game/cards/view/CardSounds.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "kit/audio/ISound.hpp"
#include "kit/audio/SoundLibrary.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/core/Console.hpp"
#include "quillarc/root/widgets/AudioCueManager.hpp"

namespace CardCollection::CardSounds {

namespace {

nlohmann::json Table() {
  std::string error;
  std::optional<nlohmann::json> loaded = Platform::Resources::LoadJson("cards/CardSounds", &error);
  if (loaded && loaded->is_object()) return std::move(*loaded);
  Platform::Console::LogError("[CardOpening] No sound table: " + error);
  return nlohmann::json::object();
}

}  // namespace

Sound Load(std::string_view field) {
  const nlohmann::json table = Table();
  const auto name = table.find(std::string(field));
  // A value that isn't a string counts as absent, since get would throw on it.
  if (name == table.end() || !name->is_string()) return nullptr;
  return Tessarine::Audio::SoundLibrary().LoadSound(name->get<std::string>());
}

void Play(const Sound& sound, std::string_view name) {
  Platform::Console::Log("[Audio] Play sound: " + (sound ? sound->name() : std::string(name)));
  if (sound) Quillarc::PlayServicesSound(*sound);
}

}  // namespace CardCollection::CardSounds
