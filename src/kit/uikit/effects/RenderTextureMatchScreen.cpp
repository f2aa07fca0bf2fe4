/*
 * Compares the screen's size with the last applied one each frame and rebuilds the texture when
 * either side differs.
 */
#include "kit/uikit/effects/RenderTextureMatchScreen.hpp"

#include "platform/engine/device/Screen.hpp"

void RenderTextureMatchScreen::Update() {
  if (Platform::Screen::width() != screenWidth || Platform::Screen::height() != screenHeight) Resize();
}

void RenderTextureMatchScreen::Resize() {
  if (!renderTexture) return;
  // Recorded only when there is a texture, so Update can try again until one is set. A 1920 by
  // 1080 screen gives 960 by 540.
  screenWidth = Platform::Screen::width();
  screenHeight = Platform::Screen::height();
  // A created texture keeps its size until released.
  renderTexture->Release();
  renderTexture->SetWidth(screenWidth / 2);
  renderTexture->SetHeight(screenHeight / 2);
  renderTexture->Create();
  if (Platform::Camera* camera = renderCamera.Get())
    camera->SetAspect(static_cast<float>(screenWidth) / static_cast<float>(screenHeight));
}
