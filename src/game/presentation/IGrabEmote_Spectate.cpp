/*
 * Looks the spectators' display up by its interface type, anew each call.
 */
#include "game/presentation/IGrabEmote_Spectate.hpp"

#include "platform/engine/core/Object.hpp"

namespace SKV {

IGrabEmote_Spectate* IGrabEmote_Spectate::Find() {
  return Platform::Object::FindFirstObjectOfType<IGrabEmote_Spectate>();
}

}  // namespace SKV
