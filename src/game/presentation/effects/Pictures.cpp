/*
 * Keeps the mark as an empty service on the engine itself, so its presence alone is the answer and
 * marking twice changes nothing.
 */
#include "game/presentation/effects/Pictures.hpp"

#include "platform/engine/core/Engine.hpp"

namespace SKV::Pictures {

namespace {
struct NoPictures final : Platform::EngineService {};
}  // namespace

void NoneTaken(Platform::Engine& engine) {
  if (!engine.GetService<NoPictures>()) engine.AddService<NoPictures>();
}

bool Taken() {
  const Platform::Engine* engine = Platform::Engine::Current();
  return !engine || !engine->GetService<NoPictures>();
}

}  // namespace SKV::Pictures
