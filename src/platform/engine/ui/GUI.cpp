/*
 * Records texture draws in a per-engine list that is valid for one frame number. DrawTexture()
 * works out the covered screen area and the visible part of the texture, then appends them;
 * ThisFrame() returns a copy of the list. Old draws are dropped lazily, by the first accepted draw
 * of a new frame.
 */
#include "platform/engine/ui/GUI.hpp"

#include <algorithm>

#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/rendering/Texture.hpp"

namespace Platform {

namespace {
struct Frame {
  // Starts at -1 so that the first draw counts as a new frame.
  std::int64_t frame = -1;
  std::vector<GUI::TextureDraw> draws;
};
const EngineLocal<Frame> s_frame;
}  // namespace

void GUI::DrawTexture(Rect position, std::shared_ptr<const Texture> texture, ScaleMode scaleMode) {
  if (!texture || position.width <= 0.0f || position.height <= 0.0f) return;
  Frame& frame = s_frame.Get();
  if (frame.frame != Time::frameCount()) {
    frame.frame = Time::frameCount();
    frame.draws.clear();
  }
  TextureDraw draw{position, position, Rect(0.0f, 0.0f, 1.0f, 1.0f), std::move(texture)};
  const float aspect = static_cast<float>(draw.texture->width()) / static_cast<float>(std::max(draw.texture->height(), 1));
  const float room = position.width / position.height;
  if (scaleMode == ScaleMode::ScaleToFit) {
    // The whole texture, as large as fits, in the middle.
    const float w = aspect > room ? position.width : position.height * aspect;
    const float h = aspect > room ? position.width / aspect : position.height;
    // A 200x100 texture in a 100x100 rectangle has aspect 2 against room 1, giving 100x50 placed
    // 25 down.
    draw.shown = Rect(position.x + (position.width - w) * 0.5f, position.y + (position.height - h) * 0.5f, w, h);
  } else if (scaleMode == ScaleMode::ScaleAndCrop) {
    // The rectangle filled, the texture's overflow cut off evenly.
    if (aspect > room) {
      // The same texture cropped shows share 1 / 2 = 0.5 of its width, from u 0.25 to 0.75.
      const float share = room / aspect;
      draw.uv = Rect((1.0f - share) * 0.5f, 0.0f, share, 1.0f);
    } else {
      const float share = aspect / room;
      draw.uv = Rect(0.0f, (1.0f - share) * 0.5f, 1.0f, share);
    }
  }
  frame.draws.push_back(std::move(draw));
}

std::vector<GUI::TextureDraw> GUI::ThisFrame() {
  const Frame* frame = s_frame.Find();
  // The list may still hold an earlier frame's draws, so the number is checked here as well.
  if (!frame || frame->frame != Time::frameCount()) return {};
  return frame->draws;
}

}  // namespace Platform
