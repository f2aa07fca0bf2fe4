#include <gtest/gtest.h>

#include <string>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/ui/Palette.hpp"

using namespace Platform;
using namespace EngineTests;

namespace {

using PaletteTest = EngineTest;

TEST_F(PaletteTest, EntriesAreFoundByIdOrName) {
  const Palette* palette = Palette::Active();
  ASSERT_TRUE(palette);
  ASSERT_TRUE(palette->Find("tab-active"));
  EXPECT_EQ(palette->Find("Tab Active"), palette->Find("tab-active"));
  EXPECT_TRUE(
      MathTest::Near(Vector3(Vector4(*palette->GetActiveColor("input-invalid"))), {0.95f, 0.3f, 0.3f}));
  Color colour = Color::clear;
  EXPECT_FALSE(palette->TryGetColor("no-such-entry", colour));
  EXPECT_EQ(colour, Color::clear);  // left as it was
  EXPECT_FALSE(palette->GetActiveColor("no-such-entry"));
}

TEST_F(PaletteTest, ACustomPaletteCanReplaceTheAssetAndBadOnesAreRefused) {
  std::string error;
  auto custom =
      Palette::FromJson(nlohmann::json::parse(R"({"entries": [{"id": "a", "color": {"r": 1}}]})"), &error);
  ASSERT_TRUE(custom) << error;
  EXPECT_EQ(custom->Find("a")->color, Color(1, 1, 1, 1));  // missing components keep white
  Palette::SetActive(custom);
  EXPECT_EQ(Palette::Active()->entries().size(), 1u);
  Palette::SetActive(std::nullopt);
  EXPECT_EQ(Palette::Active(), nullptr);

  for (const char* bad :
       {R"({"entries": [{"id": "a"}, {"id": "a"}]})",
        R"({"entries": [{"id": "a", "name": "n"}, {"id": "b", "name": "n"}]})",
        R"({"entries": [{"name": "no id"}]})", R"({"entries": [{"id": "a", "color": "red"}]})"}) {
    EXPECT_FALSE(Palette::FromJson(nlohmann::json::parse(bad), &error)) << bad;
  }
  EXPECT_FALSE(Palette::Load("no-such-palette", &error));
  EXPECT_NE(error.find("not found"), std::string::npos);
}

}  // namespace
