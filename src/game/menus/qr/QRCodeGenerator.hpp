#pragma once
// Draws a link as a square QR code picture. By default the modules are opaque white on a
// transparent ground, as the sharing popup shows them over its own colour.

#include <memory>
#include <string>

#include "game/core/managers/IQRCodeScanner.hpp"
#include "platform/engine/math/Color.hpp"

namespace Platform {
class Sprite;
class Texture2D;
}  // namespace Platform

namespace SKV {

class QRCodeGenerator final : public Managers::IQRCodeGenerator {
 public:
  // Makes the message manager's generator one of these.
  static void Register();

  Platform::Color _blackPixelColorOverwrite{1.0f, 1.0f, 1.0f, 1.0f};
  Platform::Color _whitePixelColorOverwrite{1.0f, 1.0f, 1.0f, 0.0f};

  // A size x size sprite of the link, pivot at its centre; none when the link cannot be drawn
  // at that size.
  std::shared_ptr<Platform::Sprite> GenerateQRCodeSprite(const std::string& link, int size) const override;
  // The writer's picture: modules black, ground white.
  static std::shared_ptr<Platform::Texture2D> GenerateTexture(const std::string& link, int size);
  // A new picture of the same size: pure black pixels take `black`, every other pixel `white`.
  static std::shared_ptr<Platform::Texture2D> ReplaceColors(const Platform::Texture2D& texture, Platform::Color black,
                                                            Platform::Color white);
};

}  // namespace SKV
