#pragma once
// Texture: the base of the picture assets. Nothing is drawn headless, so a texture is its
// name and its size in pixels; the interface reads them (native sizes, render targets).

#include <string>
#include <utility>

namespace Platform {

class Texture {
 public:
  Texture(std::string name, int width, int height) : m_name(std::move(name)), m_width(width), m_height(height) {}
  virtual ~Texture() = default;

  const std::string& name() const noexcept { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  int width() const noexcept { return m_width; }
  int height() const noexcept { return m_height; }

 protected:
  std::string m_name;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace Platform
