#pragma once
// Other players' names go into rich text: as they stand, a name could carry tags (a colour, a
// size, a closing tag that ends ours) or bidirectional controls that turn the rest of the line
// round. EscapeRichText makes a name show as typed, tags included, and drops those controls.

#include <string>
#include <string_view>

namespace SKV::UI {

std::string EscapeRichText(std::string_view name);

}  // namespace SKV::UI
