#pragma once
// The QR code writer and reader: a text drawn as a square picture of dark modules on a light
// ground with the standard quiet zone, and the text read back out of a camera picture.
// libqrencode draws, ZXing reads.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/math/Color32.hpp"

namespace Platform::Qr {

// width x height grey levels, row by row from the top: 0 for a module, 255 for the ground.
// Empty when the text cannot be encoded or the picture is too small for its modules.
std::vector<std::uint8_t> Encode(const std::string& text, int width, int height);

// The text of the first QR code found in the picture (width x height pixels, row by row from
// the top); none when there is none or the picture is malformed.
std::optional<std::string> Decode(std::span<const Color32> pixels, int width, int height);

}  // namespace Platform::Qr
