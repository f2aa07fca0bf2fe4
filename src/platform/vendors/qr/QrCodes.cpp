/*
 * Turns text into a grey picture through libqrencode and reads text from a colour picture through
 * ZXing. Both functions keep no state and report failure by an empty result rather than an error.
 */
#include "platform/vendors/qr/QrCodes.hpp"

// Must stand before the ZXing include: it makes Result::text() return a UTF-8 std::string, which
// Decode returns as it is.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace Platform::Qr {

namespace {
// The standard's quiet zone around the code, in modules.
constexpr int kQuietZone = 4;
}  // namespace

std::vector<std::uint8_t> Encode(const std::string& text, int width, int height) {
  if (width <= 0 || height <= 0) return {};
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
  if (!code) return {};
  // A code 21 modules wide needs 29 with its quiet zone. In a 100 x 120 picture the scale is 100 /
  // 29 = 3, the drawing takes 87 pixels, left is 6 and top is 16.
  const int modules = code->width + 2 * kQuietZone;
  const int side = std::min(width, height);
  if (side < modules) return {};
  // Whole pixels per module, the code centred; the rest is ground.
  const int scale = side / modules;
  const int left = (width - modules * scale) / 2, top = (height - modules * scale) / 2;
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 255);
  for (int y = 0; y < code->width; ++y)
    for (int x = 0; x < code->width; ++x) {
      // The lowest bit of a libqrencode byte says whether the module is dark; the other bits
      // describe its role and must be masked off.
      if (!(code->data[y * code->width + x] & 1)) continue;
      for (int py = 0; py < scale; ++py)
        for (int px = 0; px < scale; ++px) {
          const int gx = left + (x + kQuietZone) * scale + px, gy = top + (y + kQuietZone) * scale + py;
          grey[static_cast<std::size_t>(gy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(gx)] = 0;
        }
    }
  return grey;
}

std::optional<std::string> Decode(std::span<const Color32> pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    return std::nullopt;
  static_assert(sizeof(Color32) == 4);
  // The view refers to the caller's pixels without copying them. RGBX makes the reader ignore the
  // fourth byte, so alpha has no effect.
  const ZXing::ImageView image(reinterpret_cast<const std::uint8_t*>(pixels.data()), width, height, ZXing::ImageFormat::RGBX);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryHarder(true);
  hints.setTryRotate(true);
  const ZXing::Result result = ZXing::ReadBarcode(image, hints);
  if (!result.isValid()) return std::nullopt;
  return result.text();
}

}  // namespace Platform::Qr
