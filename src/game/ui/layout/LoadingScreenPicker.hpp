#pragma once
// Shows one of its loading pictures, chosen with equal chances when it starts. The draw comes
// from the component's own generator, so a loading screen never shifts a race.

#include <memory>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class Texture;
}
namespace Platform::UI {
class RawImage;
}

namespace SKV {

class LoadingScreenPicker : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::vector<std::shared_ptr<Platform::Texture>> m_textures;
  Platform::Ref<Platform::UI::RawImage> m_loadingScreen;
  int m_randomSeed = 0;

 protected:
  void Start() override;
};

}  // namespace SKV
