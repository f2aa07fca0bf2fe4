#include "Command.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Outline.hpp"
#include "PngTexture.hpp"

namespace EdgeColliderTool {

namespace {

int Usage(std::ostream& err) {
  err << "usage: edgecollider PICTURE.png [--ppu PIXELS_PER_UNIT] [--out FILE.json]\n";
  return 2;
}

int Failure(std::ostream& err, const std::string& reason) {
  err << "edgecollider: " << reason << "\n";
  return 1;
}

}  // namespace

int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::filesystem::path picture, output;
  float pixelsPerUnit = 100.0f;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--out" && i + 1 < arguments.size()) {
      output = arguments[++i];
    } else if (argument == "--ppu" && i + 1 < arguments.size()) {
      const std::string& text = arguments[++i];
      char* end = nullptr;
      pixelsPerUnit = std::strtof(text.c_str(), &end);
      if (text.empty() || !end || *end != '\0' || !std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0f)
        return Usage(err);
    } else if (!argument.empty() && argument[0] != '-' && picture.empty()) {
      picture = argument;
    } else {
      return Usage(err);
    }
  }
  if (picture.empty()) return Usage(err);

  std::string error;
  const auto texture = PngTexture::Load(picture, &error);
  if (!texture) return Failure(err, error);
  const auto colliders = Outline::Generate(*texture, pixelsPerUnit, &error);
  if (!error.empty()) return Failure(err, picture.string() + ": " + error);
  const std::string text = Outline::ToJson(*texture, pixelsPerUnit, colliders).dump(2) + "\n";
  if (output.empty()) {
    out << text;
    out.flush();
    return out ? 0 : Failure(err, "cannot write the output");
  }
  std::ofstream file(output, std::ios::binary);
  file << text;
  file.close();
  if (!file) return Failure(err, "cannot write " + output.string());
  err << picture.string() << ": " << colliders.size() << " colliders -> " << output.string() << "\n";
  return 0;
}

}  // namespace EdgeColliderTool
