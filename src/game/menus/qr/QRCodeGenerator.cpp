/*
 * Turns a link into a sprite in three steps: the vendor encoder gives grey values, GenerateTexture
 * copies them into a black and white texture, and ReplaceColors makes a recoloured copy for the
 * sprite. The two texture steps are static and keep no state, while the sprite step reads the two
 * overwrite colours of the instance.
 */
#include "game/menus/qr/QRCodeGenerator.hpp"

#include <vector>

#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/rendering/Texture2D.hpp"
#include "platform/vendors/qr/QrCodes.hpp"

namespace SKV {

std::shared_ptr<Platform::Texture2D> QRCodeGenerator::GenerateTexture(const std::string& link, int size) {
  const std::vector<std::uint8_t> grey = Platform::Qr::Encode(link, size, size);
  // An empty result means the link could not be encoded; the null travels on through
  // GenerateQRCodeSprite to its caller.
  if (grey.empty()) return nullptr;
  auto texture = std::make_shared<Platform::Texture2D>("QRCode", size, size);
  std::vector<Platform::Color32> pixels(grey.size());
  // The writer counts rows from the top, the texture from the bottom.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::uint8_t v = grey[static_cast<std::size_t>(y * size + x)];
      // With size 4, source row 0 lands in row 3 (indices 12 to 15) and row 3 in row 0, so the
      // code is not shown upside down.
      pixels[static_cast<std::size_t>((size - 1 - y) * size + x)] = {v, v, v, 255};
    }
  texture->SetPixels32(pixels);
  return texture;
}

std::shared_ptr<Platform::Texture2D> QRCodeGenerator::ReplaceColors(const Platform::Texture2D& texture,
                                                                    Platform::Color black, Platform::Color white) {
  auto replaced = std::make_shared<Platform::Texture2D>(texture.name(), texture.width(), texture.height());
  std::vector<Platform::Color32> pixels = texture.GetPixels32();
  // Converted once here, so the loop only copies 8-bit colours.
  const Platform::Color32 dark = black, light = white;
  for (Platform::Color32& pixel : pixels) pixel = pixel.r == 0 && pixel.g == 0 && pixel.b == 0 ? dark : light;
  replaced->SetPixels32(pixels);
  return replaced;
}

void QRCodeGenerator::Register() {
  IQRCodeGenerator::RegisterMaker([] { return std::make_unique<QRCodeGenerator>(); });
}

std::shared_ptr<Platform::Sprite> QRCodeGenerator::GenerateQRCodeSprite(const std::string& link, int size) const {
  const std::shared_ptr<Platform::Texture2D> drawn = GenerateTexture(link, size);
  if (!drawn) return nullptr;
  std::shared_ptr<Platform::Texture2D> coloured = ReplaceColors(*drawn, _blackPixelColorOverwrite, _whitePixelColorOverwrite);
  const float side = static_cast<float>(size);
  return Platform::Sprite::Create(std::move(coloured), Platform::Rect{0.0f, 0.0f, side, side}, {0.5f, 0.5f});
}

}  // namespace SKV
