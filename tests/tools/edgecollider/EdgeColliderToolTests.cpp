// The edge-collider tool on pictures it reads from PNG files: a filled square, a ring, an
// empty picture and files that are not PNGs.

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "Command.hpp"
#include "Outline.hpp"
#include "PngTexture.hpp"
#include "platform/engine/TempFolder.hpp"

namespace {

using EdgeColliderTool::Outline;
using EdgeColliderTool::PngTexture;
using Platform::Vector2;

// Writes a white picture with black where `black(x, row)` holds; rows count from the top,
// as PNG stores them.
std::filesystem::path WritePng(const std::filesystem::path& file, int width, int height,
                               const std::function<bool(int, int)>& black) {
  // Each pixel takes four bytes, all 255 at first, which is opaque white. The loop below clears
  // just the first three of a black pixel, so its alpha stays 255 and it loads as (0, 0, 0, 255).
  std::vector<png_byte> pixels(static_cast<std::size_t>(width * height) * 4, 255);
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x)
      if (black(x, row)) std::memset(&pixels[static_cast<std::size_t>(row * width + x) * 4], 0, 3);
  png_image image;
  // libpng's simplified interface wants the structure zeroed before the version is set, since it
  // reads fields that are not filled in here.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 tells libpng that the rows lie back to back, as `pixels` holds them. The
  // check is an EXPECT because an ASSERT returns without a value and would not compile in a
  // function that returns a path.
  EXPECT_TRUE(png_image_write_to_file(&image, file.string().c_str(), 0, pixels.data(), 0, nullptr)) << image.message;
  return file;
}

// Drops the grouping into colliders, for checks that concern where the points lie and not how they
// are joined.
std::vector<Vector2> AllPoints(const std::vector<Outline::Collider>& colliders) {
  std::vector<Vector2> all;
  for (const auto& c : colliders) all.insert(all.end(), c.points.begin(), c.points.end());
  return all;
}

// GoogleTest builds a new fixture object for each test, so each has a `folder` of its own to write
// its pictures into.
class EdgeColliderTool : public ::testing::Test {
 protected:
  TempFolder folder;
};

TEST_F(EdgeColliderTool, RowsAreReadBottomFirst) {
  // One black pixel in the top row, second column.
  const auto file = WritePng(folder / "corner.png", 4, 3, [](int x, int row) { return x == 1 && row == 0; });
  std::string error;
  const auto picture = PngTexture::Load(file, &error);
  ASSERT_NE(picture, nullptr) << error;
  EXPECT_EQ(picture->width(), 4);
  EXPECT_EQ(picture->height(), 3);
  EXPECT_EQ(picture->name(), "corner");
  // Row 0 of 3 from the top becomes y = 3 - 1 - 0 = 2. The white pixel at (1, 0) on the next line
  // would be the black one if the rows were not flipped.
  EXPECT_EQ(picture->GetPixel32(1, 2), Platform::Color32(0, 0, 0, 255));
  EXPECT_EQ(picture->GetPixel32(1, 0), Platform::Color32(255, 255, 255, 255));
}

TEST_F(EdgeColliderTool, AFilledSquareIsCoveredWithinItsBounds) {
  // Black from column 8 to 23 and row 8 to 23 of 32: world -8 to 7 at one pixel a unit.
  const auto file = WritePng(folder / "square.png", 32, 32,
                             [](int x, int row) { return x >= 8 && x <= 23 && row >= 8 && row <= 23; });
  const auto picture = PngTexture::Load(file);
  ASSERT_NE(picture, nullptr);
  const auto colliders = Outline::Generate(*picture, 1.0f);
  ASSERT_FALSE(colliders.empty());
  // The limits start inside out, so the first point inside the expected bounds replaces all four
  // of them.
  float minX = 100, maxX = -100, minY = 100, maxY = -100;
  for (Vector2 p : AllPoints(colliders)) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // The origin is the middle of the picture: column 8 gives 8 - 16 = -8 and column 23 gives 7.
  // Rows 8 to 23 from the top are 23 to 8 from the bottom, so y has the same range.
  EXPECT_GE(minX, -8.0f);
  EXPECT_LE(maxX, 7.0f);
  EXPECT_GE(minY, -8.0f);
  EXPECT_LE(maxY, 7.0f);
  // The black pixels span 15 units each way. Asking for more than 10 leaves the tool free to
  // choose its points, yet fails when one side of the square is left out.
  EXPECT_GT(maxX - minX, 10.0f) << "the square's width is spanned";
  EXPECT_GT(maxY - minY, 10.0f) << "and its height";
  // A collider is a line, and a single point would give it no edge.
  for (const auto& c : colliders) EXPECT_GE(c.points.size(), 2u);
}

TEST_F(EdgeColliderTool, ARingGivesAnOutlineAllRoundAtItsRadius) {
  const auto file = WritePng(folder / "ring.png", 64, 64, [](int x, int row) {
    const float r = std::hypot(x - 32.0f, row - 32.0f);
    return r >= 20.0f && r <= 22.0f;
  });
  const auto picture = PngTexture::Load(file);
  ASSERT_NE(picture, nullptr);
  const auto colliders = Outline::Generate(*picture, 1.0f);
  ASSERT_FALSE(colliders.empty());
  EXPECT_LE(colliders.size(), 3u) << "the ring chains into a few long lines";
  // Row 32 from the top of 64 is row 31 from the bottom: the centre lies at (0, -1).
  const Vector2 centre(0, -1);
  // One flag for each quarter round the centre, so that an outline of just one arc does not pass.
  bool quadrant[4] = {};
  for (Vector2 p : AllPoints(colliders)) {
    p = p - centre;
    const float r = p.magnitude();
    // The ring is black from radius 20 to 22; the extra 0.01 on either side absorbs float
    // rounding.
    EXPECT_GE(r, 19.99f);
    EXPECT_LE(r, 22.01f);
    // The sign of x adds 0 or 1 and the sign of y adds 0 or 2, so each quarter has its own index:
    // (-15, 15) sets 1 and (-15, -15) sets 3.
    quadrant[(p.x >= 0 ? 0 : 1) + (p.y >= 0 ? 0 : 2)] = true;
  }
  for (bool q : quadrant) EXPECT_TRUE(q) << "every quarter of the ring is outlined";
}

TEST_F(EdgeColliderTool, AnEmptyPictureHasNoColliders) {
  const auto file = WritePng(folder / "empty.png", 16, 16, [](int, int) { return false; });
  const auto picture = PngTexture::Load(file);
  ASSERT_NE(picture, nullptr);
  const auto colliders = Outline::Generate(*picture, 100.0f);
  EXPECT_TRUE(colliders.empty());
  const nlohmann::json json = Outline::ToJson(*picture, 100.0f, colliders);
  // The key must hold an empty array and not null, so a reader can loop over it without a special
  // case.
  EXPECT_EQ(json["colliders"], nlohmann::json::array());
  EXPECT_EQ(json["width"], 16);
  EXPECT_EQ(json["picture"], "empty");
}

TEST_F(EdgeColliderTool, FilesThatAreNotPicturesAreRefusedWithTheReason) {
  const auto good = WritePng(folder / "good.png", 16, 16, [](int x, int) { return x == 3; });
  std::ifstream in(good, std::ios::binary);
  // The first iterator stands in its own parentheses, since otherwise the line would declare a
  // function. The first half of these bytes still begins with the PNG signature, so truncated.png
  // can be refused only by reading further than that.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  struct Case {
    const char* name;
    std::string content;
  };
  const Case cases[] = {
      {"text.png", "not a picture at all"},
      {"truncated.png", bytes.substr(0, bytes.size() / 2)},
      {"empty-file.png", ""},
  };
  for (const Case& c : cases) {
    // The stream is a temporary that closes at the end of this statement, so the content is on
    // disk before Load opens the file.
    std::ofstream(folder / c.name, std::ios::binary) << c.content;
    std::string error;
    EXPECT_EQ(PngTexture::Load(folder / c.name, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
  }
  std::string error;
  EXPECT_EQ(PngTexture::Load(folder / "missing.png", &error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

// What one run of the command leaves behind. The tests below expect status 0 for success, 1 when a
// picture or an output fails, and 2 for wrong arguments.
struct CommandRun {
  int status;
  std::string out, err;
};

CommandRun Command(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  // Runs the command inside the test process, with string streams in place of the console. The
  // leading `::` is needed: without it the name would find the fixture class above, not the tool's
  // namespace.
  const int status = ::EdgeColliderTool::RunCommand(arguments, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace

TEST_F(EdgeColliderTool, TheCommandWritesTheOutlineWhereItIsAsked) {
  const auto file = WritePng(folder / "line.png", 16, 16, [](int x, int) { return x == 3; });
  const CommandRun printed = Command({file.string(), "--ppu", "1"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  // The whole of `out` is parsed, so any message printed beside the JSON would fail here.
  EXPECT_EQ(nlohmann::json::parse(printed.out)["picture"], "line");

  const auto written = folder / "line.json";
  const CommandRun toFile = Command({file.string(), "--out", written.string()});
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  std::ifstream in(written);
  EXPECT_EQ(nlohmann::json::parse(in)["width"], 16);
  // The report of the written file goes to `err`, so text in `err` does not by itself mean
  // failure.
  EXPECT_NE(toFile.err.find("-> " + written.string()), std::string::npos) << toFile.err;
}

TEST_F(EdgeColliderTool, AnOutputThatCannotBeWrittenIsAnErrorNotASuccess) {
  const auto file = WritePng(folder / "line.png", 16, 16, [](int x, int) { return x == 3; });
  std::filesystem::create_directories(folder / "a-folder");
  // Two ways to fail: the parent folder does not exist, and the path is itself a folder. The last
  // check of the test shows that the tool does not create the missing parent.
  for (const auto& out : {folder / "missing" / "line.json", folder / "a-folder"}) {
    const CommandRun run = Command({file.string(), "--out", out.string()});
    EXPECT_EQ(run.status, 1) << out;
    EXPECT_NE(run.err.find("cannot write " + out.string()), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("colliders ->"), std::string::npos) << "no success is claimed: " << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST_F(EdgeColliderTool, AScaleThatMakesThePointsInfiniteIsAnError) {
  const auto file = WritePng(folder / "line.png", 16, 16, [](int x, int) { return x == 3; });
  // Column 3 of 16 lies 5 pixels left of the middle. At 1e-38 that is 5e38 units, above the
  // largest float of about 3.4e38, although 1 / 1e-38 is still finite; a check of the scale alone
  // could miss it. At 1e-40 even one pixel overflows.
  for (const char* ppu : {"1e-40", "1e-38"}) {
    const CommandRun run = Command({file.string(), "--ppu", ppu});
    EXPECT_EQ(run.status, 1) << ppu;
    EXPECT_TRUE(run.out.empty()) << "no collider is written: " << run.out;
    EXPECT_NE(run.err.find("beyond the range of a float"), std::string::npos) << run.err;
  }
  std::string error;
  const auto picture = PngTexture::Load(file);
  ASSERT_NE(picture, nullptr);
  // An empty result is also what a picture without black gives, so the error text is what tells
  // the two apart.
  EXPECT_TRUE(Outline::Generate(*picture, 1e-40f, &error).empty());
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Command({file.string(), "--ppu", "0.001"}).status, 0) << "small but finite is fine";
}

TEST_F(EdgeColliderTool, WrongArgumentsShowTheUsage) {
  // None of these pictures exists, so status 2 instead of 1 shows that the arguments are judged
  // before a file is opened.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"a.png", "b.png"}, {"a.png", "--ppu", "0"}, {"a.png", "--ppu", "-3"},
        {"a.png", "--ppu", "inf"}, {"a.png", "--ppu", ""}, {"a.png", "--out"}, {"a.png", "--colour"}}) {
    const CommandRun run = Command(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("usage: edgecollider PICTURE.png [--ppu N] [--out FILE.json]"), std::string::npos) << run.err;
  }
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  // The usage text is the same for each misuse; here the reason printed before it is checked too.
  // For a scale of 0 only the option's name is fixed, not the wording after it.
  for (const Case& c : {Case{{"a.png", "--ppu", "1", "--ppu", "2"}, "--ppu is given more than once"},
                        Case{{"a.png", "--out", "x.json", "--out", "y.json"}, "--out is given more than once"},
                        Case{{"a.png", "b.png"}, "unexpected argument b.png"},
                        Case{{"a.png", "--colour"}, "unknown option --colour"},
                        Case{{"a.png", "--ppu", "0"}, "--ppu"}}) {
    const CommandRun run = Command(c.arguments);
    EXPECT_EQ(run.status, 2) << c.reason;
    EXPECT_NE(run.err.find("edgecollider: " + c.reason), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << "nothing runs: " << run.out;
  }
  // The arguments are right here and the picture is missing, hence 1 and not 2.
  const CommandRun missing = Command({(folder / "absent.png").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("absent.png"), std::string::npos) << missing.err;
}

TEST_F(EdgeColliderTool, TheHelpTellsEveryOption) {
  // Help needs no picture, although an empty command line is a misuse, and it goes to `out`
  // because it was asked for.
  const CommandRun help = Command({"--help"});
  EXPECT_EQ(help.status, 0) << help.err;
  for (const char* word : {"PICTURE.png", "--ppu", "--out"}) EXPECT_NE(help.out.find(word), std::string::npos) << help.out;
}
