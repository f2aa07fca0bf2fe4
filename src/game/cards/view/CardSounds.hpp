#pragma once
// The card collection's sounds: named in one table ("cards/CardSounds", field name to sound)
// and played where every services screen sound plays, with a log line per sound so a run
// shows what was heard.

#include <memory>
#include <string_view>

namespace Tessarine::Audio {
class ISound;
}

namespace CardCollection::CardSounds {

using Sound = std::shared_ptr<Tessarine::Audio::ISound>;

// The sound the table names for a field, or none when it names none.
Sound Load(std::string_view field);
// Logs "[Audio] Play sound: " with the sound's name (`name` for an absent one) and plays it.
void Play(const Sound& sound, std::string_view name);

}  // namespace CardCollection::CardSounds
