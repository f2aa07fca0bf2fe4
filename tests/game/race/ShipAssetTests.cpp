// The ship's data assets as the game ships them, and reading them.

#include <filesystem>
#include <fstream>

#include "RaceTestSupport.hpp"
#include "game/race/ship/ShipAssets.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace RaceTests {
namespace {

// Reads the ship's handling, constants and booster assets and checks their values, their defaults,
// their allowed ranges and the input flag bits derived from them. Some tests load the shipped
// files, others parse a JSON text straight into the asset type. The range tests go through
// LoadFrom, which writes a text into a temporary folder and points the resource root there for a
// single load. That root is shared by all loads, so LoadFrom has to put it back before shipped
// files can be read again.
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
  // Comparing the JSON forms covers all serialized fields at once and catches a change made only
  // in the asset or only in the defaults. The literal values above catch both being changed
  // together.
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
  // The size is asserted, not just expected, because reading entry 0 of an empty list would be
  // undefined.
  ASSERT_EQ(left->boostLines.size(), 1u);
  ASSERT_EQ(right->boostLines.size(), 1u);
  // Position and angle change sign from one side to the other, so an edit to one booster's asset
  // needs the opposite edit in the other.
  EXPECT_FLOAT_EQ(left->boostLines[0].angularOffset, -14.4f);
  EXPECT_FLOAT_EQ(right->boostLines[0].angularOffset, 14.4f);
  EXPECT_FLOAT_EQ(left->boostLines[0].lineLength, 4.0f);
  EXPECT_FLOAT_EQ(left->boostLines[0].powerScale, 2.3f);
}

TEST(ShipAssets, FieldsLeftOutKeepTheirDefaultsAndAWrongTypeIsNamed) {
  // One text serves two types: the ship data takes thrustScale from it and the flame data takes
  // boostLines. A key meant for the other type does not make either read fail.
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
    // Reached only if the read did not throw. An exception of another type is not caught here and
    // fails the test as well.
    ADD_FAILURE() << "a text where a number belongs must fail";
  } catch (const Platform::JsonFieldError& e) {
    EXPECT_EQ(e.path(), "linearDrag");
  }
}

// Each asset read from a text of its own, as the loader reads the shipped file.
template <typename T>
std::shared_ptr<const T> LoadFrom(TempFolder& folder, const char* name, const std::string& text,
                                  std::string& error) {
  const std::filesystem::path file = folder.path() / (std::string(name) + ".json");
  // Names such as "ships/ShipDataSO" contain a folder, and an output stream does not create
  // missing folders.
  std::filesystem::create_directories(file.parent_path());
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the load reads it. Opening it also truncates, so a later case under the same name
  // replaces the earlier text.
  std::ofstream(file) << text;
  const std::filesystem::path shipped = Platform::Resources::Root();
  Platform::Resources::SetRoot(folder.path());
  // An out-of-range value comes back as an empty pointer with the error filled in, so the line
  // that restores the root still runs after such a failure.
  auto asset = SKV::ShipAssets::Load<T>(name, error);
  Platform::Resources::SetRoot(shipped);
  return asset;
}

TEST(ShipAssets, ATunableOutOfItsRangeFailsTheLoadNamingTheAssetAndTheField) {
  TempFolder folder;
  struct Case {
    const char* text;
    const char* field;
  };
  // The values are numbers that a float can hold, even 3e38, whose limit is about 3.4e38. Parsing
  // therefore succeeds and the range check has to refuse them.
  const Case ships[] = {
      {R"({"thrustScale": 1e30})", "field 'thrustScale'"},
      {R"({"thrustScale": -0.06})", "field 'thrustScale'"},
      {R"({"linearDrag": 3e38})", "field 'linearDrag'"},
      {R"({"rotDampening": 1.5})", "field 'rotDampening'"},
      {R"({"gravity": -1e12})", "field 'gravity'"},
  };
  for (const Case& c : ships) {
    // A new text for each case, so that a message left from the case before cannot satisfy the
    // searches below.
    std::string error;
    EXPECT_FALSE(LoadFrom<SKV::ShipDataSO>(folder, "ships/ShipDataSO", c.text, error)) << c.text;
    EXPECT_NE(error.find("asset \"ships/ShipDataSO\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
  // Nested fields are named by a dotted path with list positions counted from 0: the bad value
  // sits in the second boost line, hence boostLines.1.
  const Case flames[] = {
      {R"({"increase": 1e30})", "field 'increase'"},
      {R"({"lineOffset": {"x": 1e30}})", "field 'lineOffset.x'"},
      {R"({"boostLines": [{"lineLength": 4}, {"powerScale": 1e20}]})", "field 'boostLines.1.powerScale'"},
  };
  for (const Case& c : flames) {
    std::string error;
    EXPECT_FALSE(LoadFrom<SKV::FlameDataSO>(folder, "ships/FlameDataSO_Left", c.text, error)) << c.text;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(LoadFrom<SKV::ShipMacros>(folder, "ships/ShipMacros", R"({"PITCH_MAX_ANGLE": 1e30})", error));
  EXPECT_NE(error.find("field 'PITCH_MAX_ANGLE'"), std::string::npos) << error;

  // The edges of a range are in it, and the shipped assets pass.
  const auto edge = LoadFrom<SKV::ShipDataSO>(folder, "ships/ShipDataSO", R"({"thrustScale": 10, "rotDampening": 0})", error);
  ASSERT_TRUE(edge) << error;
  EXPECT_FLOAT_EQ(edge->thrustScale, 10.0f);
  // The root is back at the shipped files, so these four loads put the real assets through the
  // same range check.
  EXPECT_TRUE(SKV::ShipAssets::Load<SKV::ShipDataSO>(SKV::ShipDataSO::kDefaultAssetName, error)) << error;
  EXPECT_TRUE(SKV::ShipAssets::Load<SKV::ShipMacros>(SKV::ShipMacros::kAssetName, error)) << error;
  EXPECT_TRUE(SKV::ShipAssets::Load<SKV::FlameDataSO>(SKV::FlameDataSO::kLeftAssetName, error)) << error;
  EXPECT_TRUE(SKV::ShipAssets::Load<SKV::FlameDataSO>(SKV::FlameDataSO::kRightAssetName, error)) << error;
}

TEST(ShipAssets, TheTokenReaderTakesTextUpToATabOrCommaWithoutQuotes) {
  struct Case {
    std::string text;
    std::string token;
    std::string rest;
  };
  // A separator at the front yields an empty token and is still consumed, and a text without one
  // is taken whole, leaving nothing. Quotes are dropped wherever they stand, so "a""b" reads as
  // ab.
  const Case cases[] = {
      {"1.5,2.5", "1.5", "2.5"}, {"\"4\"\t5", "4", "5"}, {",x", "", "x"},
      {"last", "last", ""},      {"", "", ""},           {"\"a\"\"b\",c", "ab", "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The reader cuts the token and its separator off the text it is given, so it needs a copy
    // that may change. Repeated calls walk along a row this way: "1.5,2.5" gives 1.5 and leaves
    // 2.5 for the next call.
    std::string text = c.text;
    EXPECT_EQ(SKV::ShipMacros::GET_FLOAT_DATA(text), c.token);
    EXPECT_EQ(text, c.rest);
  }
}

TEST(ShipAssets, TheConstantsGiveShipInputItsFlagBits) {
  SKV::ShipMacros macros;
  // A value other than the default shows that the flags are taken from this object; the two bits
  // left alone show their defaults.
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
    // Checked first because assigning through a missing key would quietly add it to the JSON
    // object.
    ASSERT_TRUE(file.contains(name)) << name;
    // Nine different values, 100 to 108, which all fit into eight bits. Two fields swapped
    // anywhere on the way would show up.
    file[name] = bit++;
  }
  const SKV::ShipInputFlags flags = file.get<SKV::ShipMacros>().InputFlags();
  // Must keep the order of the names above, since position i is expected to hold 100 + i:
  // ANALOGUE_BOOST at position 3 reads 103.
  const std::uint8_t read[] = {flags.LEFT_BOOST, flags.RIGHT_BOOST, flags.BOTH_BOOST, flags.ANALOGUE_BOOST,
                               flags.BOOST_DOWN, flags.LEFT_DOWN,   flags.RIGHT_DOWN, flags.LEFT_STICK,
                               flags.RIGHT_STICK};
  for (std::size_t i = 0; i < std::size(read); ++i) EXPECT_EQ(static_cast<std::size_t>(read[i]), 100 + i) << names[i];
}

}  // namespace
}  // namespace RaceTests
