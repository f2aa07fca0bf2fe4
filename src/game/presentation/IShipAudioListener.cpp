/*
 * Gets the ship's audio listener from the engine's type search, uncached.
 */
#include "game/presentation/IShipAudioListener.hpp"

#include "platform/engine/core/Object.hpp"

namespace SKV {

IShipAudioListener* IShipAudioListener::Find() {
  return Platform::Object::FindFirstObjectOfType<IShipAudioListener>();
}

}  // namespace SKV
