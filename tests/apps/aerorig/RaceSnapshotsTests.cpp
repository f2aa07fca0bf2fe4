// Pictures of a race: numbered frames while it runs and the screens at their moments, one
// picture at a moment, and the errors that stop them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "CommandLine.hpp"
#include "road/DevicesRace.hpp"
#include "road/MainRoad.hpp"
#include "race/RaceCommand.hpp"
#include "race/RacePicture.hpp"
#include "race/RaceSnapshots.hpp"
#include "race/SnapshotCommand.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/rendering/ImageConversion.hpp"
#include "platform/vendors/qr/QrCodes.hpp"

namespace {

namespace fs = std::filesystem;

// Takes pictures during real races by handing each frame to RaceSnapshots::AfterFrame, then judges
// the files left on disk by name, size and content. The folder is opened before the race, and the
// snapshots' error is read after it. Other tests go through the whole command line and look at its
// exit code, what it told on stderr and what it left in the folder. These helpers read the files
// back; a file that cannot be opened gives an empty string here, which the size reader below takes
// for no PNG.
std::string Bytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Width and height of a PNG file, from its header; (0, 0) when it is none.
std::pair<int, int> PngSize(const fs::path& path) {
  const std::string bytes = Bytes(path);
  // Twenty-four bytes hold the 8 of the signature, the first chunk's 4 of length and 4 of type,
  // and 4 each for width and height. Checking the size first keeps the comparison at 12 and the
  // reads up to byte 23 inside the string.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  const auto word = [&](std::size_t at) {
    int value = 0;
    // PNG stores its numbers with the highest byte first: 00 00 05 00 gives 5 * 256 + 0 = 1280.
    // The cast matters where char is signed, as a byte of 0x80 or more would otherwise be added as
    // a negative number.
    for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

// The order of a directory_iterator is unspecified, so the names are sorted. With zero-padded
// frame numbers in front, the order of names is the order of the pictures, and the tests below
// rely on that.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs a command in this process, with its name put before the arguments, and returns its exit
// code.
int Command(const char* command, std::vector<std::string> args) {
  args.insert(args.begin(), command);
  return Aerorig::RunCommandLine(args);
}

TEST(RaceSnapshots, ARaceLeavesNumberedPicturesAndItsResultsScreenAtItsMoment) {
  TempFolder folder;
  std::string error;
  auto snapshots = Aerorig::RaceSnapshots::Open(folder / "race", 4.0f, error);
  ASSERT_TRUE(snapshots) << error;
  Aerorig::RaceOptions options;
  options.bots = 2;
  options.laps = 1;
  options.seed = 3;
  // AfterFrame's answer is passed on as the callback's own, so the snapshots can stop the race
  // when a picture fails. The lambda holds a reference, so snapshots has to outlive the race.
  options.afterFrame = [&] { return snapshots->AfterFrame(); };
  const Aerorig::RaceResult result = Aerorig::RunOfflineRace(options, nullptr);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  ASSERT_TRUE(result.ended);
  EXPECT_TRUE(snapshots->error().empty()) << snapshots->error();

  const std::vector<std::string> names = Names(folder / "race");
  // Counts every file in the folder, so a stray one fails as surely as a missing picture.
  ASSERT_EQ(static_cast<int>(names.size()), snapshots->written());
  ASSERT_GT(names.size(), 4u);
  // Numbered from 1 without a gap, in the order they were taken.
  for (std::size_t i = 0; i < names.size(); ++i) {
    char prefix[32];
    // Index 0 gives frame-0001. As the names are sorted, a gap shows at once: with frame-0001
    // followed by frame-0003, index 1 looks for frame-0002 and fails. The longest 64-bit number
    // still fits the 32 characters.
    std::snprintf(prefix, sizeof prefix, "frame-%04zu", i + 1);
    EXPECT_TRUE(names[i].starts_with(prefix)) << names[i];
    EXPECT_EQ(PngSize(folder / "race" / names[i]), std::make_pair(Aerorig::RacePicture::kWidth, Aerorig::RacePicture::kHeight))
        << names[i];
  }
  const auto placement = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with("-placement.png"); });
  const auto results = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with("-results.png"); });
  // Offline the race goes straight to its results; a placement screen, where one shows,
  // comes before them.
  ASSERT_NE(results, names.end());
  // The results screen is pictured once, however many frames it stays up.
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with("-results.png"); }), 1);
  EXPECT_TRUE(placement == names.end() || placement < results);
  // The race moves between two timed pictures.
  EXPECT_NE(Bytes(folder / "race" / names[1]), Bytes(folder / "race" / names[2]));
}

TEST(RaceSnapshots, BetweenDevicesThePlacementIsPicturedBeforeTheResults) {
  TempFolder folder;
  std::string error;
  // This folder exists already, whereas the test above has Open make one; both have to be
  // accepted.
  auto snapshots = Aerorig::RaceSnapshots::Open(folder.path(), 5.0f, error);
  ASSERT_TRUE(snapshots) << error;
  Aerorig::DevicesRaceOptions options;
  options.devices = 2;
  options.bots = 1;
  options.laps = 1;
  options.seed = 7;
  options.afterFrame = [&] { return snapshots->AfterFrame(); };
  const Aerorig::DevicesRaceResult result = Aerorig::RunDevicesRace(options, nullptr);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  EXPECT_TRUE(result.raced);
  EXPECT_TRUE(snapshots->error().empty()) << snapshots->error();
  const std::vector<std::string> names = Names(folder.path());
  const auto placement = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with("-placement.png"); });
  const auto results = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with("-results.png"); });
  ASSERT_NE(placement, names.end());
  ASSERT_NE(results, names.end());
  // Comparing the iterators compares places in the sorted list, hence the order in which the two
  // were taken. Both were asserted to be found, since end() would make the comparison and the
  // dereference below meaningless.
  EXPECT_LT(placement, results);
  EXPECT_EQ(PngSize(folder / *placement), std::make_pair(Aerorig::RacePicture::kWidth, Aerorig::RacePicture::kHeight));
}

TEST(RaceSnapshots, TheMainRoadLeavesPicturesOfItsRaceAndItsScreens) {
  TempFolder folder;
  std::string error;
  auto snapshots = Aerorig::RaceSnapshots::Open(folder.path(), 5.0f, error);
  ASSERT_TRUE(snapshots) << error;
  Aerorig::MainRoadOptions options;
  options.devices = 2;
  options.races = 1;
  options.laps = 1;
  options.afterFrame = [&] { return snapshots->AfterFrame(); };
  const Aerorig::MainRoadResult result = Aerorig::RunMainRoad(options, nullptr);
  ASSERT_TRUE(result.failure.empty()) << result.failure;
  EXPECT_TRUE(snapshots->error().empty()) << snapshots->error();
  const std::vector<std::string> names = Names(folder.path());
  EXPECT_GT(names.size(), 2u);
  // The garage on the way to the race, the friend link's QR code, the party's voice chat
  // overlay in the lobby, the results, the podium with its ships, and the inbox showing a post
  // after the race.
  for (const char* moment : {"-garage.png", "-qrcode.png", "-voice.png", "-results.png", "-podium.png", "-inbox.png"})
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) { return n.ends_with(moment); }))
        << "no picture ends with " << moment;
  // The code in the picture reads back as the friend link, as a phone pointed at it reads it.
  const auto qr = std::find_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with("-qrcode.png"); });
  // Stops here when there is no such picture, because the iterator is dereferenced next.
  ASSERT_NE(qr, names.end());
  const std::string bytes = Bytes(folder / *qr);
  const auto picture = Platform::ImageConversion::LoadImage(
      "qrcode", std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(picture);
  // Receives the picture as the decoder is given it: top row first, inverted and opaque.
  std::vector<Platform::Color32> top(picture->GetPixels32().size());
  const int w = picture->width(), h = picture->height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // GetPixel32 counts rows from the bottom, so the row is turned over: with a height of 720,
      // row 0 of the copy comes from y = 719. Without this the code would reach the decoder
      // mirrored.
      Platform::Color32 p = picture->GetPixel32(x, h - 1 - y);
      // Inverting each channel makes 0 of 255 and 255 of 0, so light modules on a dark ground
      // become the dark on light of an ordinary QR code.
      top[static_cast<std::size_t>(y * w + x)] = {static_cast<std::uint8_t>(255 - p.r), static_cast<std::uint8_t>(255 - p.g),
                                                  static_cast<std::uint8_t>(255 - p.b), 255};
    }
  const std::optional<std::string> link = Platform::Qr::Decode(top, w, h);
  ASSERT_TRUE(link) << "the picture's code cannot be read";
  // rfind from position 0 can match only at the very start, so this asks for a prefix, which https
  // fulfils as well.
  EXPECT_EQ(link->rfind("http", 0), 0u) << *link;
  for (const std::string& name : names) EXPECT_EQ(PngSize(folder / name), std::make_pair(Aerorig::RacePicture::kWidth, Aerorig::RacePicture::kHeight)) << name;
}

TEST(RaceSnapshots, AFolderThatCannotBeWrittenStopsTheCommandBeforeTheRace) {
  TempFolder folder;
  // A plain file takes the place of the folder, so neither it nor anything inside it can be opened
  // as one.
  std::ofstream(folder / "file") << "not a folder";
  std::string error;
  EXPECT_FALSE(Aerorig::RaceSnapshots::Open(folder / "file", 1.0f, error));
  EXPECT_NE(error.find("file"), std::string::npos) << error;
  EXPECT_FALSE(Aerorig::RaceSnapshots::Open(folder / "file" / "inside", 1.0f, error));
  // Code 1 is a command that was understood but could not be done; misused options give 2 in the
  // tests below.
  EXPECT_EQ(Command("race", {"--snapshots", (folder / "file").string()}), 1);
  EXPECT_EQ(Command("race", {"--devices", "2", "--snapshots", (folder / "file").string()}), 1);
}

TEST(RaceSnapshots, OnlyTheLastFolderOfThePathIsMade) {
  TempFolder folder;
  std::string error;
  // Two folders are missing on this path, and Open makes no more than the last one. The error has
  // to name the missing parent, and nothing may be left behind.
  EXPECT_FALSE(Aerorig::RaceSnapshots::Open(folder / "typo" / "pictures", 1.0f, error));
  EXPECT_NE(error.find("typo"), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(folder / "typo")) << "a mistyped path makes no tree";
  EXPECT_TRUE(Aerorig::RaceSnapshots::Open(folder / "pictures", 1.0f, error)) << error;
  EXPECT_TRUE(fs::is_directory(folder / "pictures"));
}

// A disk that fills up under the pictures: the first picture's file is the device that is
// always full.
TEST(RaceSnapshots, AFullDiskStopsTheRaceWithItsCause) {
  const std::vector<std::vector<std::string>> commands = {
      {"race", "--laps", "1", "--bots", "1"},
      {"race", "--devices", "2", "--laps", "1"},
  };
  // Each command is copied rather than referenced, as it gets the path of its own temporary folder
  // appended.
  for (std::vector<std::string> args : commands) {
    TempFolder folder;
    // Writing the first picture follows the link to /dev/full, which can be opened but answers
    // every write with ENOSPC. The failure thus comes while the race runs and not when the folder
    // is opened.
    fs::create_symlink("/dev/full", folder / "frame-0001.png");
    args.insert(args.end(), {"--snapshots", folder.path().string()});
    ::testing::internal::CaptureStderr();
    const int code = Aerorig::RunCommandLine(args);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1) << told;
    // The 0 counts finished pictures: the one that failed is not among them.
    EXPECT_NE(told.find("pictures stopped after 0: cannot write"), std::string::npos) << told;
    // Asking strerror for the text keeps the check in step with the C library's own wording.
    EXPECT_NE(told.find(std::strerror(ENOSPC)), std::string::npos) << told;
  }
}

TEST(RaceSnapshots, OptionsOutOfRangeAreUsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"--snapshots", "x", "--every", "0"},
      {"--snapshots", "x", "--every", "soon"},
      {"--every", "2"},  // without a folder
  };
  for (const auto& args : cases) EXPECT_EQ(Command("race", args), 2) << args[args.size() - 1];
}

TEST(Snapshot, DrawsOnePictureAtTheMomentAsked) {
  TempFolder folder;
  const fs::path out = folder / "oval.png";
  ASSERT_EQ(Command("snapshot", {"--track", "oval", "--at", "6", "--out", out.string()}), 0);
  EXPECT_EQ(PngSize(out), std::make_pair(Aerorig::RacePicture::kWidth, Aerorig::RacePicture::kHeight));
  // The folder holds the asked picture and nothing else, so no working file may stay beside it.
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"oval.png"});
}

TEST(Snapshot, ErrorsAreReportedWithTheirExitCode) {
  TempFolder folder;
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  // The cases with code 1 parse but fail in the doing: an unknown track, a missing folder, a
  // folder in the file's place, a moment the race never reaches. Those with code 2 are refused for
  // their options.
  const std::vector<Case> cases = {
      {{"--track", "moon", "--out", (folder / "a.png").string()}, 1},
      {{"--track", "oval", "--out", (folder / "missing" / "a.png").string()}, 1},
      {{"--track", "oval", "--out", folder.path().string()}, 1},
      {{"--track", "oval", "--at", "200", "--out", (folder / "a.png").string()}, 1},  // the race is over by then
      {{"--track", "oval"}, 2},
      {{"--out", (folder / "a.png").string()}, 2},
      {{"--track", "oval", "--at", "-1", "--out", (folder / "a.png").string()}, 2},
      {{"--track", "oval", "--size", "9", "--out", (folder / "a.png").string()}, 2},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const auto& arg : c.args) line += arg + " ";
    EXPECT_EQ(Command("snapshot", c.args), c.code) << line;
  }
  // Looked at once after all the cases, since they share one folder. It also shows that the
  // missing folder was not made on the way.
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{}) << "no picture from a failed command";
}

}  // namespace
