#include "game/net/PeerText.hpp"

namespace SKV::PeerText {

std::string DisplayName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Without its brackets no tag is read as one; UTF-8 continuation bytes are all >= 0x80.
    if (c == '<' || c == '>' || byte < 0x20 || byte == 0x7F) continue;
    shown.push_back(c);
  }
  return shown;
}

}  // namespace SKV::PeerText
