// A back-end store the program cannot use (a damaged file; a read-only folder shows the same
// way): the road says what is wrong and ends, leaving nothing behind (the sanitizer build
// checks for leaks at exit).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "road/MainRoad.hpp"
#include "platform/engine/TempFolder.hpp"

namespace {

TEST(BrokenStore, TheRoadSaysWhatIsWrongWithTheStoreAndEnds) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "backend");
  std::ofstream(folder / "backend" / "backend.sqlite", std::ios::binary) << std::string(8192, 'x');
  Aerorig::MainRoadOptions options;
  options.dataFolder = folder.path();
  const Aerorig::MainRoadResult result = Aerorig::RunMainRoad(options, nullptr);
  EXPECT_NE(result.failure.find("the back-end did not start"), std::string::npos) << result.failure;
  EXPECT_NE(result.failure.find((folder / "backend" / "backend.sqlite").string()), std::string::npos) << result.failure;
  EXPECT_TRUE(result.races.empty());
}

}  // namespace
