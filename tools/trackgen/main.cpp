// trackgen: writes the shipped tracks' assets from their designs.
//
//   trackgen --out assets/tracks           rewrite every track
//   trackgen --out assets/tracks --check   compare instead; exit 1 when a file differs
//
// Each design is checked before it is written (walls that cross, a gap too narrow, pieces
// outside the coordinate range); a design that fails is reported and nothing is written.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "JsonText.hpp"
#include "ToolCommandLine.hpp"
#include "TrackDesigns.hpp"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  bool check = false;
  CLI::App app("Writes the shipped tracks' assets from their designs.", "trackgen");
  app.add_option("--out", folder, "the tracks' folder (assets/tracks)")->type_name("DIR")->required();
  app.add_flag("--check", check, "compare with what is there instead of writing; exit 1 when a file differs");
  if (const auto ended = ToolCommandLine::Parse(app, std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr))
    return *ended;
  const std::filesystem::path out = folder;

  int failures = 0;
  for (const TrackGen::TrackDesign& design : TrackGen::Designs()) {
    const SKV::TrackAsset track = TrackGen::Build(design);
    const auto problems = TrackGen::Check(design, track);
    if (!problems.empty()) {
      for (const auto& problem : problems) std::fprintf(stderr, "%s: %s\n", design.name.c_str(), problem.c_str());
      ++failures;
      continue;
    }
    const std::string text = TrackGen::JsonText(nlohmann::json(track));
    const std::filesystem::path file = out / (design.name + ".json");
    if (check) {
      if (ReadFile(file) != text) {
        std::fprintf(stderr, "%s differs from its design; run trackgen --out %s\n", file.string().c_str(),
                     out.string().c_str());
        ++failures;
      }
      continue;
    }
    std::error_code ignored;
    std::filesystem::create_directories(out, ignored);
    std::ofstream(file, std::ios::binary) << text;
    std::printf("%s: %d wall segments, %zu zones, %zu start slots -> %s\n", design.name.c_str(),
                track.WallSegmentCount(), track.zones.size(), track.spawnPoints.size(), file.string().c_str());
  }
  return failures == 0 ? 0 : 1;
}
