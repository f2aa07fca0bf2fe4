/*
 * Draws one sprite at random when the object starts and keeps it. The empty list is ruled out
 * first, because the draw needs at least one index to choose from.
 */
#include "game/ui/layout/LoadingScreenPicker.hpp"

#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

namespace {
const Platform::EngineLocal<Platform::RandomGenerator> s_draws;
}  // namespace

void LoadingScreenPicker::Start() {
  auto* screen = m_loadingScreen.Get();
  if (!screen || m_textures.empty()) return;
  const int pick = s_draws.Get().Range(0, static_cast<int>(m_textures.size()));
  screen->SetSprite(m_textures[static_cast<std::size_t>(pick)]);
}

}  // namespace SKV
