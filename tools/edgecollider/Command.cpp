/*
 * Takes one picture from the command line to JSON text: the arguments are parsed, the PNG is
 * loaded, its colliders are generated, and the text goes to a file or to the given stream. Each
 * stage needs the result of the one before it, and the first to fail ends the run. The parser's
 * status is returned as it stands; later failures print one line and give 1.
 */
#include "Command.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Outline.hpp"
#include "PngTexture.hpp"
#include "ToolCommandLine.hpp"

namespace EdgeColliderTool {

namespace {

int Failure(std::ostream& err, const std::string& reason) {
  err << "edgecollider: " << reason << "\n";
  return 1;
}

// A scale written plainly: a positive, finite number of pixels.
const CLI::Validator PixelsPerUnit(
    [](std::string& text) -> std::string {
      char* end = nullptr;
      const float value = std::strtof(text.c_str(), &end);
      // strtof stops at the first character it cannot use, so "100px" leaves end on the p and is
      // refused. "1e50" overflows to infinity and fails isfinite.
      if (text.empty() || !end || *end != '\0' || !std::isfinite(value) || value <= 0.0f)
        return "takes a positive number of pixels, not \"" + text + "\"";
      return {};
    },
    "");

}  // namespace

int RunCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::string picture, output, scale = "100";
  CLI::App app("The collision outline of a track picture: its pure black pixels as edge colliders, in world "
               "units, as JSON.",
               "edgecollider");
  app.add_option("picture", picture, "the track's picture")->type_name("PICTURE.png")->required();
  app.add_option("--ppu", scale, "pixels per world unit (default 100)")->type_name("N")->check(PixelsPerUnit);
  app.add_option("--out", output, "write the JSON here instead of to standard output")->type_name("FILE.json");
  if (const std::optional<int> ended = ToolCommandLine::Parse(app, arguments, out, err)) return *ended;
  // The text is either the default or has passed the same conversion in PixelsPerUnit, so it is
  // not tested again.
  const float pixelsPerUnit = std::strtof(scale.c_str(), nullptr);

  std::string error;
  const auto texture = PngTexture::Load(picture, &error);
  if (!texture) return Failure(err, error);
  const auto colliders = Outline::Generate(*texture, pixelsPerUnit, &error);
  // The text in error marks the failure, not an empty list: a picture that yields no colliders is
  // still written.
  if (!error.empty()) return Failure(err, picture + ": " + error);
  const std::string text = Outline::ToJson(*texture, pixelsPerUnit, colliders).dump(2) + "\n";
  if (output.empty()) {
    out << text;
    out.flush();
    return out ? 0 : Failure(err, "cannot write the output");
  }
  std::ofstream file(output, std::ios::binary);
  file << text;
  // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows in
  // the test below. A file that did not open fails the same test.
  file.close();
  if (!file) return Failure(err, "cannot write " + output);
  err << picture << ": " << colliders.size() << " colliders -> " << output << "\n";
  return 0;
}

}  // namespace EdgeColliderTool
