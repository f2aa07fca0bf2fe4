#include "game/ui/layout/LoadingScreenPicker.hpp"

#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/engine/ui/RawImage.hpp"

namespace SKV {

void LoadingScreenPicker::Start() {
  auto* screen = m_loadingScreen.Get();
  if (!screen || m_textures.empty()) return;
  Platform::RandomGenerator random(m_randomSeed);
  screen->SetTexture(m_textures[static_cast<std::size_t>(random.Range(0, static_cast<int>(m_textures.size())))]);
}

}  // namespace SKV
