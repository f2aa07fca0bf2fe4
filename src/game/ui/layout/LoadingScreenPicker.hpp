#pragma once
// Shows one of its loading pictures, chosen with equal chances when it starts. The draws come
// from one generator per device, kept apart from the engine's, so a loading screen never
// shifts a race and the next loading screen draws again instead of repeating the first pick.

#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class Sprite;
}
namespace Platform::UI {
class Image;
}

namespace SKV {

class LoadingScreenPicker : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::vector<std::shared_ptr<Platform::Sprite>> m_textures;
  Platform::Ref<Platform::UI::Image> m_loadingScreen;

 protected:
  void Start() override;
};

}  // namespace SKV
