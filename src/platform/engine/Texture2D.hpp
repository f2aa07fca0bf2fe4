#pragma once
// Texture2D: a picture asset (data only: name and size; pixels are not kept).

#include <string>

#include "platform/engine/Texture.hpp"

namespace Platform {

class Texture2D final : public Texture {
 public:
  Texture2D(std::string name, int width, int height) : Texture(std::move(name), width, height) {}
};

}  // namespace Platform
