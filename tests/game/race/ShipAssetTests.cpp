// The ship's data assets as the game ships them, and reading them.

#include "RaceTestSupport.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace RaceTests {
namespace {

TEST(ShipAssets, TheShippedHandlingAndConstantsAssetsHoldANewAssetsValues) {
  std::string error;
  auto data = Platform::Resources::Load<SKV::ShipDataSO>(SKV::ShipDataSO::kDefaultAssetName, &error);
  ASSERT_TRUE(data) << error;
  const SKV::ShipDataSO fresh;
  EXPECT_FLOAT_EQ(data->rotAccScale, fresh.rotAccScale);
  EXPECT_FLOAT_EQ(data->maxRotSpeed, 5.9f);
  EXPECT_FLOAT_EQ(data->thrustScale, 0.06f);
  EXPECT_FLOAT_EQ(data->linearDrag, 0.0018f);
  EXPECT_FLOAT_EQ(data->initialCollisionDelay, 0.1f);
  EXPECT_EQ(nlohmann::json(*data), nlohmann::json(fresh));

  auto macros = Platform::Resources::Load<SKV::ShipMacros>(SKV::ShipMacros::kAssetName, &error);
  ASSERT_TRUE(macros) << error;
  EXPECT_EQ(nlohmann::json(*macros), nlohmann::json(SKV::ShipMacros{}));
  EXPECT_EQ(macros->HIT_WALL_MASK, 2);
  EXPECT_EQ(macros->ANALOGUE_BOOST, 32);
  EXPECT_FLOAT_EQ(macros->SHIP_COUNT_DOWN_TIMER, 2.99f);
}

TEST(ShipAssets, TheShippedBoostersMirrorEachOther) {
  std::string error;
  auto left = Platform::Resources::Load<SKV::FlameDataSO>(SKV::FlameDataSO::kLeftAssetName, &error);
  auto right = Platform::Resources::Load<SKV::FlameDataSO>(SKV::FlameDataSO::kRightAssetName, &error);
  ASSERT_TRUE(left && right) << error;
  EXPECT_FLOAT_EQ(left->absMax, 1.1f);
  EXPECT_FLOAT_EQ(left->increase, 120.0f);
  EXPECT_FLOAT_EQ(left->leftRightFactor, 1.0f);
  EXPECT_FLOAT_EQ(right->leftRightFactor, -1.0f) << "opposite yaw, or the ship would spin";
  EXPECT_EQ(left->lineOffset, Vector3(-16.0f, 0.0f, 0.0f));
  EXPECT_EQ(right->lineOffset, Vector3(16.0f, 0.0f, 0.0f));
  ASSERT_EQ(left->boostLines.size(), 1u);
  ASSERT_EQ(right->boostLines.size(), 1u);
  EXPECT_FLOAT_EQ(left->boostLines[0].angularOffset, -14.4f);
  EXPECT_FLOAT_EQ(right->boostLines[0].angularOffset, 14.4f);
  EXPECT_FLOAT_EQ(left->boostLines[0].lineLength, 4.0f);
  EXPECT_FLOAT_EQ(left->boostLines[0].powerScale, 2.3f);
}

TEST(ShipAssets, FieldsLeftOutKeepTheirDefaultsAndAWrongTypeIsNamed) {
  const auto partial = nlohmann::json::parse(R"({"thrustScale": 0.08, "boostLines": [{"lineLength": 6}]})");
  SKV::ShipDataSO data;
  partial.get_to(data);
  EXPECT_FLOAT_EQ(data.thrustScale, 0.08f);
  EXPECT_FLOAT_EQ(data.linearDrag, 0.0018f);
  SKV::FlameDataSO flame;
  partial.get_to(flame);
  ASSERT_EQ(flame.boostLines.size(), 1u);
  EXPECT_FLOAT_EQ(flame.boostLines[0].lineLength, 6.0f);
  EXPECT_FLOAT_EQ(flame.boostLines[0].angularOffset, -14.4f) << "a new entry's default";
  EXPECT_FLOAT_EQ(flame.absMax, 1.1f);

  try {
    nlohmann::json::parse(R"({"linearDrag": "heavy"})").get_to(data);
    ADD_FAILURE() << "a text where a number belongs must fail";
  } catch (const Platform::JsonFieldError& e) {
    EXPECT_EQ(e.path(), "linearDrag");
  }
}

TEST(ShipAssets, TheTokenReaderTakesTextUpToATabOrCommaWithoutQuotes) {
  struct Case {
    std::string text;
    std::string token;
    std::string rest;
  };
  const Case cases[] = {
      {"1.5,2.5", "1.5", "2.5"}, {"\"4\"\t5", "4", "5"}, {",x", "", "x"},
      {"last", "last", ""},      {"", "", ""},           {"\"a\"\"b\",c", "ab", "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    EXPECT_EQ(SKV::ShipMacros::GET_FLOAT_DATA(text), c.token);
    EXPECT_EQ(text, c.rest);
  }
}

TEST(ShipAssets, TheConstantsGiveShipInputItsFlagBits) {
  SKV::ShipMacros macros;
  macros.LEFT_BOOST = 64;
  const SKV::ShipInputFlags flags = macros.InputFlags();
  EXPECT_EQ(flags.LEFT_BOOST, 64);
  EXPECT_EQ(flags.RIGHT_BOOST, 2);
  EXPECT_EQ(flags.RIGHT_STICK, 16);
}

TEST(ShipAssets, TheFlagBitsAreFieldsOfTheConstantsFile) {
  const char* const names[] = {"LEFT_BOOST", "RIGHT_BOOST", "BOTH_BOOST", "ANALOGUE_BOOST", "BOOST_DOWN",
                               "LEFT_DOWN",  "RIGHT_DOWN",  "LEFT_STICK", "RIGHT_STICK"};
  nlohmann::json file = nlohmann::json(SKV::ShipMacros{});
  std::uint8_t bit = 100;
  for (const char* name : names) {
    ASSERT_TRUE(file.contains(name)) << name;
    file[name] = bit++;
  }
  const SKV::ShipInputFlags flags = file.get<SKV::ShipMacros>().InputFlags();
  const std::uint8_t read[] = {flags.LEFT_BOOST, flags.RIGHT_BOOST, flags.BOTH_BOOST, flags.ANALOGUE_BOOST,
                               flags.BOOST_DOWN, flags.LEFT_DOWN,   flags.RIGHT_DOWN, flags.LEFT_STICK,
                               flags.RIGHT_STICK};
  for (std::size_t i = 0; i < std::size(read); ++i) EXPECT_EQ(static_cast<std::size_t>(read[i]), 100 + i) << names[i];
}

}  // namespace
}  // namespace RaceTests
