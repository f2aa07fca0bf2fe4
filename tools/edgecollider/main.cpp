// edgecollider: a track's collision outline from its picture. The picture's pure black
// pixels become edge colliders (lines of points in world units, the picture centred on the
// origin), written as JSON.
//
//   edgecollider PICTURE.png [--ppu PIXELS_PER_UNIT] [--out FILE.json]
//
// Exit status: 0 written, 1 the picture cannot be read, 2 wrong arguments.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Outline.hpp"
#include "PngTexture.hpp"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: edgecollider PICTURE.png [--ppu PIXELS_PER_UNIT] [--out FILE.json]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path picture, out;
  float pixelsPerUnit = 100.0f;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--ppu") == 0 && i + 1 < argc) {
      char* end = nullptr;
      pixelsPerUnit = std::strtof(argv[++i], &end);
      if (!end || *end != '\0' || !std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0f) return Usage();
    } else if (argv[i][0] != '-' && picture.empty()) {
      picture = argv[i];
    } else {
      return Usage();
    }
  }
  if (picture.empty()) return Usage();

  std::string error;
  const auto texture = EdgeColliderTool::PngTexture::Load(picture, &error);
  if (!texture) {
    std::fprintf(stderr, "edgecollider: %s\n", error.c_str());
    return 1;
  }
  const auto colliders = EdgeColliderTool::Outline::Generate(*texture, pixelsPerUnit);
  const std::string text = EdgeColliderTool::Outline::ToJson(*texture, pixelsPerUnit, colliders).dump(2) + "\n";
  if (out.empty()) {
    std::fputs(text.c_str(), stdout);
  } else {
    std::ofstream(out, std::ios::binary) << text;
    std::fprintf(stderr, "%s: %zu colliders -> %s\n", picture.string().c_str(), colliders.size(), out.string().c_str());
  }
  return 0;
}
