#include "game/ui/framework/RichTextEscape.hpp"

namespace SKV::UI {

namespace {

// The UTF-8 form of U+061C, U+200E, U+200F, U+202A to U+202E and U+2066 to U+2069: the marks
// and embeddings, overrides and isolates that change the direction of what follows.
std::size_t BidiControlLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  if (byte(at) == 0xD8 && byte(at + 1) == 0x9C) return 2;
  if (byte(at) != 0xE2) return 0;
  const unsigned second = byte(at + 1), third = byte(at + 2);
  if (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) return 3;
  if (second == 0x81 && third >= 0xA6 && third <= 0xA9) return 3;
  return 0;
}

}  // namespace

std::string EscapeRichText(std::string_view name) {
  std::string safe;
  safe.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    if (const std::size_t control = BidiControlLength(name, i)) {
      i += control;
      continue;
    }
    if (name[i] == '<')
      safe += "<noparse><</noparse>";
    else
      safe += name[i];
    ++i;
  }
  return safe;
}

}  // namespace SKV::UI
