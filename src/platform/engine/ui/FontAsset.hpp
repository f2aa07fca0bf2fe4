#pragma once
// FontAsset: a text font as the layout measures it. Headless there are no glyph outlines;
// the metrics are a fixed table in em (multiples of the font size), the same for every
// glyph, so that text sizes are computable by hand:
//   every character advances 0.5 em (spaces too), an inline sprite 1 em,
//   a line is 1.2 em of its largest character high,
//   superscript and subscript characters are set at 0.5 of the size.
// A font carries the material its texts share (outline colour and the like).

#include <map>
#include <memory>
#include <string>

#include "platform/engine/rendering/Material.hpp"

namespace Platform::UI {

class FontAsset {
 public:
  FontAsset(std::string name, std::shared_ptr<Material> material)
      : m_name(std::move(name)), m_material(std::move(material)) {}

  // The font texts use when none is set (per engine).
  static std::shared_ptr<FontAsset> defaultFont();
  // The engine's font of that name, as assets name their fonts: one per name, made on first
  // use with the default font's metrics and a material of its own; the default font for an
  // empty name.
  static std::shared_ptr<FontAsset> Named(const std::string& name);

  const std::string& name() const noexcept { return m_name; }
  const std::shared_ptr<Material>& material() const noexcept { return m_material; }

  float characterAdvance = 0.5f;
  float spriteAdvance = 1.0f;
  float lineHeight = 1.2f;
  float scriptScale = 0.5f;

 private:
  std::string m_name;
  std::shared_ptr<Material> m_material;
};

}  // namespace Platform::UI
