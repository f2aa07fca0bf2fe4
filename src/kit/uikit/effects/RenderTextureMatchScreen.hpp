#pragma once
// RenderTextureMatchScreen: keeps a render texture at half the screen's resolution (and its
// camera at the screen's aspect), resizing when it starts and whenever the screen's size
// changes.

#include <memory>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/RenderTexture.hpp"

class RenderTextureMatchScreen : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::Camera> renderCamera;
  std::shared_ptr<Platform::RenderTexture> renderTexture;

  // The screen size last applied.
  int screenWidth = 0;
  int screenHeight = 0;

 protected:
  void Start() override { Resize(); }
  void Update() override;

 private:
  void Resize();
};
