/*
 * Asks the engine for the first IGrabEmote_Game on every Find call.
 */
#include "game/presentation/IGrabEmote_Game.hpp"

#include "platform/engine/core/Object.hpp"

namespace SKV {

IGrabEmote_Game* IGrabEmote_Game::Find() { return Platform::Object::FindFirstObjectOfType<IGrabEmote_Game>(); }

}  // namespace SKV
