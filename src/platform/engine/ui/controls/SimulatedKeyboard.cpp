/*
 * Stores a key sound and a done sound for each engine and plays them when an input field reports a
 * press. Without stored sounds a press does nothing.
 */
#include "platform/engine/ui/controls/SimulatedKeyboard.hpp"

#include "platform/engine/core/EngineLocal.hpp"

namespace Platform::UI {

namespace {

struct Sounds {
  SimulatedKeyboard::Sound key;
  SimulatedKeyboard::Sound done;
};

const EngineLocal<Sounds> s_sounds;

// Null when no engine is current, in which case the setters drop the sound.
Sounds* Current() { return Engine::Current() ? &s_sounds.Get() : nullptr; }

}  // namespace

void SimulatedKeyboard::SetKeySound(Sound sound) {
  if (Sounds* sounds = Current()) sounds->key = std::move(sound);
}

void SimulatedKeyboard::SetDoneSound(Sound sound) {
  if (Sounds* sounds = Current()) sounds->done = std::move(sound);
}

void SimulatedKeyboard::PressKey() {
  // A copy: the sound may hand the keyboard another one while it plays.
  if (const Sounds* sounds = s_sounds.Find(); sounds && sounds->key) Sound(sounds->key)();
}

void SimulatedKeyboard::PressDone() {
  // Copied before the call, as in PressKey, so that a sound may replace itself.
  if (const Sounds* sounds = s_sounds.Find(); sounds && sounds->done) Sound(sounds->done)();
}

}  // namespace Platform::UI
