#pragma once
// Texts that other devices publish and this device shows: names go into nametags, result
// lists and object names, so they may carry no markup, no control characters and nothing that
// turns the direction of the text around.

#include <string>
#include <string_view>

namespace SKV::PeerText {

// The name without the angle brackets of text tags, control characters and the
// bidirectional embedding, override and isolate controls; the rest stays as it was.
std::string DisplayName(std::string_view name);

}  // namespace SKV::PeerText
