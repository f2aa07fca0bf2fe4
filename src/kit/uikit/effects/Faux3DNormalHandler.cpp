/*
 * Start makes the hand-over once, reading into a one-element array, and leaves the material as it
 * was when the picture has no secondary texture.
 */
#include "kit/uikit/effects/Faux3DNormalHandler.hpp"

namespace Tessarine::UIKit {

void Faux3DNormalHandler::Start() {
  Platform::UI::Image* image = myImage.Get();
  if (!image || !uiMaterial) return;
  const std::shared_ptr<Platform::Sprite>& picture = image->sprite();
  if (!picture) return;
  if (picture->GetSecondaryTextures(secondaryTextures) > 0)
    uiMaterial->SetTexture(kNormalMap, secondaryTextures[0].texture);
}

}  // namespace Tessarine::UIKit
