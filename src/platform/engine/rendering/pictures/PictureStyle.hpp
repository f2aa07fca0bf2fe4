#pragma once
// PictureStyle: the colours and sizes a picture is drawn with. Nothing in the scene says
// what a collider looks like, so each kind of object has its colour here, and zones take
// theirs from their tag (the game names its own; the rest take `zone`). Text sizes are
// image pixels for a picture 360 pixels high, scaled with the picture.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.hpp"

namespace Platform {

struct PictureStyle {
  struct TagColor {
    std::string tag;
    Color color;
  };

  Color background{0.07f, 0.08f, 0.11f, 1.0f};
  Color floor{0.17f, 0.19f, 0.24f, 1.0f};
  Color floorOutline{0.80f, 0.84f, 0.92f, 1.0f};
  Color wall{0.40f, 0.45f, 0.58f, 0.85f};
  Color wallEdge{0.88f, 0.91f, 1.0f, 1.0f};
  Color solid{0.55f, 0.50f, 0.45f, 0.9f};  // meshes without a colour
  Color zone{0.30f, 0.55f, 1.0f, 0.40f};
  std::vector<TagColor> zoneColors;
  Color body{0.95f, 0.55f, 0.15f, 1.0f};  // character controllers: the ships
  Color bodyEdge{0.10f, 0.06f, 0.02f, 1.0f};
  Color line{0.95f, 0.95f, 1.0f, 0.9f};  // line renderers without a material colour
  Color particle{1.0f, 0.85f, 0.40f, 0.9f};
  Color worldText = Color::white;
  Color worldTextBacking{0.0f, 0.0f, 0.0f, 0.55f};
  float worldTextPixels = 11.0f;
  // Interface images whose shader shades the screen but for a lit spot (the game names its
  // own): the material's two vectors give the spot's centre and size, fractions of the
  // screen from its lower left. Without pixels such an image would be drawn as a panel over
  // everything under it.
  struct SpotlightShader {
    std::string shader;
    std::string center;
    std::string size;
  };
  std::vector<SpotlightShader> spotlightShaders;
  Color spotlightShade{0.0f, 0.0f, 0.0f, 0.6f};
  float floorOutlinePixels = 1.5f;

  Color ZoneColor(std::string_view tag) const {
    for (const TagColor& entry : zoneColors)
      if (entry.tag == tag) return entry.color;
    return zone;
  }
};

}  // namespace Platform
