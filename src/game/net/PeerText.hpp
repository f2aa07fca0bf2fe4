#pragma once
// Texts that other devices publish and this device shows: names go into nametags, result
// lists and object names, so they may carry no markup and no control characters.

#include <string>
#include <string_view>

namespace SKV::PeerText {

// The name without the angle brackets of text tags and without control characters; the
// rest of the text stays as it was.
std::string DisplayName(std::string_view name);

}  // namespace SKV::PeerText
