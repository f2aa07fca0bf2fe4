#pragma once
// The boost bars' two looks, charging grey and full green, and the frame-rate-bound blend
// between them that the bars and the boost button share.

#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/Graphic.hpp"

namespace SKV::BoostBarColours {

inline Platform::Color Grey() { return {0.7f, 0.7f, 0.7f, 1.0f}; }
inline Platform::Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
// Moves the graphic's colour towards `goal` (alpha towards 1) by ten times the frame time.
void BlendTowards(Platform::UI::Graphic& graphic, Platform::Color goal);

}  // namespace SKV::BoostBarColours
