#pragma once
// GUI: the engine's immediate-mode interface drawing, as a scene object's interface callback
// uses it: what is drawn this frame is drawn over every canvas, and gone by the next frame
// unless drawn again. Positions are in screen pixels from the top left, y down.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/math/Rect.hpp"

namespace Platform {

class Texture;

AERORIG_ENUM(ScaleMode, int, (StretchToFill, 0), (ScaleAndCrop, 1), (ScaleToFit, 2));

class GUI {
 public:
  struct TextureDraw {
    Rect position;  // where it was asked for
    Rect shown;     // the part of the screen the texture covers after its scaling
    Rect uv;        // the part of the texture shown (texture-normalised, from the bottom left)
    std::shared_ptr<const Texture> texture;
  };

  static void DrawTexture(Rect position, std::shared_ptr<const Texture> texture,
                          ScaleMode scaleMode = ScaleMode::StretchToFill);
  // What the current engine drew this frame, in order.
  static std::vector<TextureDraw> ThisFrame();
};

}  // namespace Platform
