#pragma once
// TextMesh: a text shown in the world (not on a canvas), with its colour and whether its
// renderer draws it. Headless nothing is drawn; the values are kept for whoever reads them.

#include <string>

#include "platform/engine/math/Color.hpp"
#include "platform/engine/core/Component.hpp"

namespace Platform {

class TextMesh final : public Component {
 public:
  std::string text;
  Color color = Color::white;
  // The mesh renderer's enabled flag.
  bool rendererEnabled = true;
};

}  // namespace Platform
