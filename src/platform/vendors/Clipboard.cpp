/*
 * Keeps the last text and label per engine; SetText overwrites both, and the getters return
 * copies.
 */
#include "platform/vendors/Clipboard.hpp"

#include <utility>

#include "platform/engine/core/EngineLocal.hpp"

namespace Platform {

namespace {

struct Clip {
  std::string text;
  std::string label;
};

const EngineLocal<Clip> s_clip;

}  // namespace

void Clipboard::SetText(std::string text, std::string label) {
  Clip& clip = s_clip.Get();
  clip.text = std::move(text);
  clip.label = std::move(label);
}

std::string Clipboard::GetText() {
  const Clip* clip = s_clip.Find();
  // No clip for this engine reads as an empty string, not as an error.
  return clip ? clip->text : std::string();
}

std::string Clipboard::GetLabel() {
  const Clip* clip = s_clip.Find();
  return clip ? clip->label : std::string();
}

}  // namespace Platform
