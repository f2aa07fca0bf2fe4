#include "game/net/PeerText.hpp"

namespace SKV::PeerText {

namespace {

// The embedding, override and isolate controls (U+202A..U+202E, U+2066..U+2069) turn the text
// after them around, so a name could make a nametag or a result line read as another. In
// UTF-8 they are E2 80 AA..AE and E2 81 A6..A9.
bool IsBidiControl(std::string_view name, std::size_t at) {
  if (at + 2 >= name.size() || static_cast<unsigned char>(name[at]) != 0xE2) return false;
  const auto second = static_cast<unsigned char>(name[at + 1]);
  const auto third = static_cast<unsigned char>(name[at + 2]);
  return (second == 0x80 && third >= 0xAA && third <= 0xAE) || (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

}  // namespace

std::string DisplayName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const auto byte = static_cast<unsigned char>(c);
    if (IsBidiControl(name, i)) {
      i += 2;
      continue;
    }
    // Without its brackets no tag is read as one; UTF-8 continuation bytes are all >= 0x80.
    if (c == '<' || c == '>' || byte < 0x20 || byte == 0x7F) continue;
    shown.push_back(c);
  }
  return shown;
}

}  // namespace SKV::PeerText
