/*
 * Checks the path from an asset name to a typed value: the name is validated, the file under the
 * root is read as text, the text is parsed as JSON, and the JSON fills a struct whose missing
 * fields keep their defaults. Failures at any of these steps give an empty optional and a message
 * that tells why. The fixture points the static root at a temporary folder, so tests write the
 * assets they need before they load them. The structs at the top are the typed targets, one group
 * for each kind of field rule.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/TempFolder.hpp"
#include "platform/engine/assets/AssetLoader.hpp"

using MathTest::Near;
using Platform::AnimationCurve;
using Platform::Color;
using Platform::Gradient;
using Platform::Resources;
using Platform::Vector3;

namespace ResourcesTest {

// JSON gives the enumerator by name, as in "Heavy", and a name outside this list makes the load
// fail.
AERORIG_ENUM(Handling, int, (Light, 0), (Heavy, 1));

// Nested inside ShipAsset to check that defaults also hold one level down, and that errors name
// the inner field with a dotted path such as left.offset.x.
struct Thruster {
  float power = 2.0f;
  Vector3 offset = Vector3(0, 0, -1);
};
AERORIG_ASSET(Thruster, power, offset);

// The member initialisers are the defaults that a load keeps for absent fields, so the tests
// depend on these values: 40 for maxSpeed, 3 for laps, "Racer" for the name.
struct ShipAsset {
  std::string displayName = "Racer";
  float maxSpeed = 40.0f;
  int laps = 3;
  Handling handling = Handling::Light;
  Vector3 scale = Vector3::one;
  Color tint = Color::white;
  Thruster left;
  std::vector<std::string> tags;
  AnimationCurve speedCurve = AnimationCurve::Linear(0, 0, 1, 1);
  Gradient trail;
};
AERORIG_ASSET(ShipAsset, displayName, maxSpeed, laps, handling, scale, tint, left, tags, speedCurve, trail);

// Integer fields of several widths, as track and ship assets have them.
struct Counts {
  int laps = 3;
  // Eight bits wide, so 255 is the largest value a load accepts, and 264 must be refused, not
  // stored as 264 - 256 = 8.
  std::uint8_t layer = 1;
  std::uint32_t mask = 0;
  std::int64_t stamp = 0;
  std::vector<int> order;
};
AERORIG_ASSET(Counts, laps, layer, mask, stamp, order);

// Float fields, single and double, alone and in a list.
struct Scales {
  float thrust = 1;
  double reach = 1;
  std::vector<float> steps;
};
AERORIG_ASSET(Scales, thrust, reach, steps);

// The plain nlohmann form works too.
struct Plain {
  int a = 1;
  int b = 2;
};
// The WITH_DEFAULT form takes absent keys from a default-constructed object, so {"b": 5} leaves a
// at 1.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Plain, a, b)

}  // namespace ResourcesTest

namespace {

// The asset root is static state shared by the whole test program, so it is set before each test
// and cleared after it. Without the reset, a later test would still resolve names in this test's
// folder.
class ResourcesFixture : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temp / "assets" / "tracks");
    Resources::SetRoot(temp / "assets");
  }
  void TearDown() override { Resources::SetRoot({}); }

  void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps bytes such as \r\n as given. The stream is a temporary, so the file is
    // flushed and closed at the end of this statement, before a test loads it.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Adds the .json ending that the loader also adds, so tests use the same bare name for writing
  // and for loading.
  void Asset(const std::string& name, const std::string& text) { Write(temp / "assets" / (name + ".json"), text); }

  TempFolder temp;
};

}  // namespace

TEST_F(ResourcesFixture, LoadsJsonByNameIncludingSubfolders) {
  Asset("GameManagerConfig", R"({"frameRate": 60})");
  Asset("tracks/oval", R"({"laps": 3, "name": "Oval"})");
  std::string error;
  auto config = Resources::LoadJson("GameManagerConfig", &error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ((*config)["frameRate"], 60);
  auto oval = Resources::LoadJson("tracks/oval", &error);
  ASSERT_TRUE(oval) << error;
  EXPECT_EQ((*oval)["name"], "Oval");
  EXPECT_EQ(Resources::Root(), temp / "assets");
}

TEST_F(ResourcesFixture, NamesThatCouldLeaveTheFolderAreRefused) {
  // The file really exists, so a name that got out of the folder would load it and fail the test,
  // where a missing file would hide the escape behind a "not found".
  Write(temp / "secret.json", R"({"password": "x"})");  // just outside the assets folder
  Asset("tracks/ok", "{}");
  // The explicit length of 22 keeps the zero byte and what follows it in the string; without it
  // the name would end at "tracks/ok", which is valid. "a/../b" would stay inside the folder but
  // is refused too: a ".." part is rejected and not resolved.
  const std::string bad[] = {"",  "../secret", "tracks/../../secret", "..", "tracks/..", (temp / "secret").string(),
                             "/etc/passwd", std::string("tracks/ok\0../../secret", 22), "a/../b"};
  for (const auto& name : bad) {
    EXPECT_FALSE(Resources::IsValidName(name)) << name;
    std::string error;
    EXPECT_FALSE(Resources::LoadJson(name, &error)) << name;
    EXPECT_NE(error.find("not allowed"), std::string::npos) << error;
  }
  // Dots are fine when they belong to a longer part: only a part that is exactly ".." is refused,
  // so "..hidden" and "x/..." pass.
  for (const char* good : {"tracks/ok", "a..b", "..hidden", "x/...", "GameManagerConfig"})
    EXPECT_TRUE(Resources::IsValidName(good)) << good;
  EXPECT_TRUE(Resources::LoadJson("tracks/ok"));
}

TEST_F(ResourcesFixture, MissingOrMalformedFilesGiveNoValueAndSayWhy) {
  std::string error;
  EXPECT_FALSE(Resources::LoadJson("tracks/nowhere", &error));
  EXPECT_NE(error.find("\"tracks/nowhere\" not found"), std::string::npos) << error;

  // A directory that has the asset's file name must count as not found, not as an empty or
  // unreadable file.
  std::filesystem::create_directories(temp / "assets" / "folder.json");  // not a file
  EXPECT_FALSE(Resources::LoadJson("folder", &error));
  EXPECT_NE(error.find("not found"), std::string::npos) << error;

  // In order: an object cut short, an empty file, an unquoted key, a trailing comma, and bytes
  // that are not valid UTF-8. The typed load must fail on each of them as well.
  for (const char* text : {"{\"laps\": 3", "", "{laps: 3}", "[1, 2,]", "\xff\xfe"}) {
    Asset("broken", text);
    error.clear();
    EXPECT_FALSE(Resources::LoadJson("broken", &error)) << text;
    EXPECT_NE(error.find("\"broken\" is not valid JSON"), std::string::npos) << error;
    EXPECT_FALSE(Resources::Load<ResourcesTest::ShipAsset>("broken", &error));
  }

  // Without somewhere to put the error it goes to standard error.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Resources::LoadJson("tracks/nowhere"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("[Resources] asset \"tracks/nowhere\" not found"),
            std::string::npos);
}

TEST_F(ResourcesFixture, TextThenParseGivesWhatALoadGivesErrorsIncluded) {
  // Several read pieces long, with bytes that a text-mode read would change.
  std::string large = "{\"tags\": [";
  // Real line breaks stand between the elements and escaped ones inside the strings, next to a
  // two-byte character. Translating line ends or splitting a character between two reads would
  // therefore change the text or the parsed tags.
  for (int i = 0; i < 6000; ++i) large += (i ? ",\r\n\"\xc3\xa9\\r\\n " : "\"") + std::to_string(i) + "\"";
  large += "],\r\n\"maxSpeed\": 12.5}\n";
  // Guards the test itself: a shorter text might fit in one read and would no longer check how the
  // pieces are joined.
  ASSERT_GT(large.size(), 3u * 16384u);
  Asset("large", large);
  Asset("small", R"({"laps": 5})");
  Asset("broken", "{\"laps\": 3");
  Asset("empty", "");
  // Valid JSON with a field of the wrong type, so LoadJson succeeds while the typed load fails.
  Asset("wrongType", R"({"laps": "five"})");

  for (const char* name : {"large", "small", "broken", "empty", "wrongType", "missing", "../escape"}) {
    SCOPED_TRACE(name);
    std::string loadError, textError, parseError;
    const std::optional<nlohmann::json> loaded = Resources::LoadJson(name, &loadError);
    const std::optional<std::string> text = Resources::LoadText(name, &textError);
    std::optional<nlohmann::json> parsed;
    // A refused or missing name gives no text, so nothing is parsed and parsed stays empty, just
    // as LoadJson gives no value.
    if (text) parsed = Resources::ParseJson(name, *text, &parseError);
    EXPECT_EQ(loaded, parsed);
    // The message must come from the step that failed: reading when there is no text, parsing
    // otherwise. On success both sides are empty.
    EXPECT_EQ(loadError, text ? parseError : textError);

    std::string assetError, fromTextError;
    const auto asset = Resources::Load<ResourcesTest::ShipAsset>(name, &assetError);
    const auto fromText = text ? Resources::Parse<ResourcesTest::ShipAsset>(name, *text, &fromTextError) : std::nullopt;
    EXPECT_EQ(asset.has_value(), fromText.has_value());
    if (asset && fromText) {
      EXPECT_EQ(asset->tags, fromText->tags);
      EXPECT_EQ(asset->laps, fromText->laps);
    }
    // Without text, Parse never ran and its message is empty while Load reports the missing file,
    // so the two are compared only when there was text.
    if (text) {
      EXPECT_EQ(assetError, fromTextError);
    }
  }
  const std::optional<std::string> text = Resources::LoadText("large");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, large);
  EXPECT_EQ(Resources::Load<ResourcesTest::ShipAsset>("large")->tags.size(), 6000u);
}

namespace {
// The value with the kind of every number in it: nlohmann compares 1, 1u and 1.0 as equal.
std::string Typed(const nlohmann::json& value) {
  using Kind = nlohmann::json::value_t;
  // Objects and arrays recurse, and numbers get a letter for their stored kind: [1, -7, 1.0]
  // becomes [u1,i-7,f1.0,]. Comparing these strings shows a 1 that was read as 1.0, which
  // comparing the json values would miss.
  switch (value.type()) {
    case Kind::object: {
      std::string out = "{";
      for (const auto& [key, item] : value.items()) out += nlohmann::json(key).dump() + ":" + Typed(item) + ",";
      return out + "}";
    }
    case Kind::array: {
      std::string out = "[";
      for (const auto& item : value) out += Typed(item) + ",";
      return out + "]";
    }
    case Kind::number_integer: return "i" + value.dump();
    case Kind::number_unsigned: return "u" + value.dump();
    case Kind::number_float: return "f" + value.dump();
    default: return value.dump();
  }
}
}  // namespace

TEST(Resources, ParsingGivesWhatNlohmannsParserGivesValuesKindsAndErrors) {
  // Two thousand nested arrays check that depth alone does not make the two parsers differ.
  const std::string deep = std::string(2000, '[') + std::string(2000, ']');
  // The long integers sit on the edges of the 64-bit types. 18446744073709551615 still fits an
  // unsigned integer and the next number up does not, so it becomes a float. The repeated key "k"
  // checks that the same one of its two values is kept.
  const std::string cases[] = {
      R"({"laps": 3, "name": "circuit", "wall": [[-14.244, 2.0], [0.1, -0.0]], "on": true, "off": null})",
      R"([0, -0, -0.0, -0e0, 1.0, 1e2, -7, 9223372036854775807, 9223372036854775808, 18446744073709551615])",
      R"([18446744073709551616, -9223372036854775808, -9223372036854775809, 123456789012345678901234567890])",
      R"([2.2250738585072011e-308, 1.7976931348623157e308, 4.9e-324, 0.30000000000000004, 1e400, -1e-400])",
      R"({"k": 1, "k": [2], "K": {"k": 3}})",
      R"({"s": "-0,", "t": "\u00e9\ud83d\ude00\n\t\"\\", "u": "é😀"})",
      "\xEF\xBB\xBF{\"bom\": 1}",
      " \r\n\t{ } ",
      "[]", "3", "-0", "\"x\"", "null", "true",
      deep,
      // Not JSON: both refuse, with nlohmann's reason.
      "", "{\"a\": 01}", "[1,]", "{\"a\" 1}", "[\"\xff\"]", "nul", "{} x", "NaN", "[1] [2]", "{\"a\": 1",
  };
  for (const std::string& text : cases) {
    // The nested case is 4000 characters long, so the trace is cut to keep a failure readable.
    SCOPED_TRACE(text.size() > 80 ? text.substr(0, 80) : text);
    std::optional<nlohmann::json> expected;
    std::string reason;
    // The base exception type is caught because a number too large for a double, such as 1e400,
    // makes nlohmann throw out_of_range and not parse_error.
    try {
      expected = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
      reason = e.what();
    }
    std::string error;
    const std::optional<nlohmann::json> parsed = Resources::ParseJson("case", text, &error);
    // An ASSERT, since the lines below dereference parsed whenever expected holds a value.
    ASSERT_EQ(parsed.has_value(), expected.has_value()) << error;
    if (expected) {
      EXPECT_EQ(Typed(*parsed), Typed(*expected));
    } else {
      EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
  }
}

TEST_F(ResourcesFixture, LoadKeepsDefaultsForMissingFields) {
  Asset("ships/racer", R"({
    "maxSpeed": 55.5,
    "handling": "Heavy",
    "scale": {"y": 2},
    "tint": {"r": 0.5, "g": 0.25, "b": 0},
    "left": {"power": 3},
    "tags": ["fast", "red"],
    "speedCurve": {"keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3, "inTangent": "Infinity"}]},
    "unknownField": "ignored"
  })");
  std::string error;
  auto ship = Resources::Load<ResourcesTest::ShipAsset>("ships/racer", &error);
  ASSERT_TRUE(ship) << error;
  EXPECT_EQ(ship->displayName, "Racer");
  EXPECT_EQ(ship->maxSpeed, 55.5f);
  EXPECT_EQ(ship->laps, 3);
  EXPECT_EQ(ship->handling, ResourcesTest::Handling::Heavy);
  // Only y is given, so x and z keep the 1 of the default scale: defaults hold for single
  // components, not just for whole fields.
  EXPECT_TRUE(Near(ship->scale, Vector3(1, 2, 1)));
  EXPECT_TRUE(ship->tint == Color(0.5f, 0.25f, 0, 1));  // alpha kept from white
  EXPECT_EQ(ship->left.power, 3.0f);
  EXPECT_TRUE(Near(ship->left.offset, Vector3(0, 0, -1)));
  EXPECT_EQ(ship->tags, (std::vector<std::string>{"fast", "red"}));
  // The infinite tangent makes the segment hold its first value until time 2. A smooth segment
  // from 1 to 3 would give 2 here.
  EXPECT_EQ(ship->speedCurve.Evaluate(1.0f), 1.0f);  // stepped segment
  EXPECT_TRUE(ship->trail.Evaluate(0.5f) == Color::white);

  Asset("empty", "{}");
  auto defaults = Resources::Load<ResourcesTest::ShipAsset>("empty", &error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->maxSpeed, 40.0f);
  EXPECT_FLOAT_EQ(defaults->speedCurve.Evaluate(0.5f), 0.5f);

  Asset("plain", R"({"b": 5})");
  auto plain = Resources::Load<ResourcesTest::Plain>("plain", &error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->a, 1);
  EXPECT_EQ(plain->b, 5);
}

TEST_F(ResourcesFixture, WrongFieldTypesFailWithTheAssetAndFieldNamed) {
  struct Case {
    const char* json;
    const char* field;
  };
  // The expected path joins nested names with dots, and an element inside a curve's keys is named
  // without its index. The last case is an array where the asset itself should be, so there is no
  // field to name.
  const Case cases[] = {{R"({"maxSpeed": "fast"})", "field 'maxSpeed'"},
                        {R"({"left": {"offset": {"x": "far"}}})", "field 'left.offset.x'"},
                        {R"({"handling": "Floaty"})", "field 'handling'"},
                        {R"({"tags": "one"})", "field 'tags'"},
                        {R"({"speedCurve": {"keys": [{"value": null}]}})", "field 'speedCurve.keys.value'"},
                        {R"([1, 2, 3])", "expected an object"}};
  for (const auto& c : cases) {
    Asset("ships/bad", c.json);
    std::string error;
    EXPECT_FALSE(Resources::Load<ResourcesTest::ShipAsset>("ships/bad", &error)) << c.json;
    EXPECT_NE(error.find("asset \"ships/bad\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
}

TEST_F(ResourcesFixture, IntegerFieldsTakeWholeNumbersWithinTheirRangeOnly) {
  struct Refused {
    const char* json;
    const char* field;
  };
  // The values lie just outside each type's range, have a fraction, or are of another JSON type.
  // In a list the message adds the element's index counted from 0, so the bad second entry is
  // "element 1".
  const Refused refused[] = {
      {R"({"laps": 4294967298})", "field 'laps'"},          // would wrap round to 2
      {R"({"laps": 8.9})", "field 'laps'"},                 // would be cut to 8
      {R"({"laps": 1e300})", "field 'laps'"},               // no int holds it
      {R"({"laps": -2147483649})", "field 'laps'"},
      {R"({"laps": 2147483648.0})", "field 'laps'"},
      {R"({"laps": "4"})", "field 'laps'"},
      {R"({"laps": true})", "field 'laps'"},
      {R"({"layer": 264})", "field 'layer'"},               // would be 8 in a byte
      {R"({"layer": -1})", "field 'layer'"},
      {R"({"mask": 4294967296})", "field 'mask'"},
      {R"({"mask": -0.5})", "field 'mask'"},
      {R"({"stamp": 9223372036854775808})", "field 'stamp'"},
      {R"({"stamp": 9.3e18})", "field 'stamp'"},
      {R"({"order": [1, 4294967297]})", "field 'order': element 1"},
      {R"({"order": [0.5]})", "field 'order': element 0"},
      {R"({"order": 3})", "field 'order'"},
  };
  for (const auto& c : refused) {
    Asset("tracks/counts", c.json);
    std::string error;
    EXPECT_FALSE(Resources::Load<ResourcesTest::Counts>("tracks/counts", &error)) << c.json;
    EXPECT_NE(error.find("asset \"tracks/counts\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << c.json << ": " << error;
  }

  // The exact ends of each range must still be accepted, so a check that is off by one fails here.
  Asset("tracks/counts", R"({"laps": -2147483648, "layer": 255, "mask": 4294967295,
                             "stamp": -9223372036854775808, "order": [2, 0, 1.0]})");
  std::string error;
  auto counts = Resources::Load<ResourcesTest::Counts>("tracks/counts", &error);
  ASSERT_TRUE(counts) << error;
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would have a
  // wider type.
  EXPECT_EQ(counts->laps, -2147483647 - 1);
  EXPECT_EQ(counts->layer, 255);
  EXPECT_EQ(counts->mask, 4294967295u);
  EXPECT_EQ(counts->stamp, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(counts->order, (std::vector<int>{2, 0, 1})) << "a whole number written with a point is still whole";
  Asset("tracks/counts", R"({"laps": 12.0})");
  counts = Resources::Load<ResourcesTest::Counts>("tracks/counts", &error);
  ASSERT_TRUE(counts) << error;
  EXPECT_EQ(counts->laps, 12);
}

TEST_F(ResourcesFixture, FloatFieldsTakeOnlyNumbersTheirTypeHolds) {
  struct Refused {
    const char* json;
    const char* field;
  };
  // The largest float is about 3.403e38, so 3.5e38 is just too big while the 3.4e38 below is
  // accepted. A double takes 1e300 without trouble, so the limit follows the field's type.
  const Refused refused[] = {
      {R"({"thrust": 1e300})", "field 'thrust'"},  // no float holds it: converting it is undefined
      {R"({"thrust": -3.5e38})", "field 'thrust'"},
      {R"({"thrust": "2"})", "field 'thrust'"},
      {R"({"reach": [2]})", "field 'reach'"},
      {R"({"steps": [1, 1e39]})", "field 'steps': element 1"},
  };
  for (const auto& c : refused) {
    Asset("ships/scales", c.json);
    std::string error;
    EXPECT_FALSE(Resources::Load<ResourcesTest::Scales>("ships/scales", &error)) << c.json;
    EXPECT_NE(error.find(c.field), std::string::npos) << c.json << ": " << error;
  }

  Asset("ships/scales", R"({"thrust": 3.4e38, "reach": 1e300, "steps": [0.5, -2, 7]})");
  std::string error;
  auto scales = Resources::Load<ResourcesTest::Scales>("ships/scales", &error);
  ASSERT_TRUE(scales) << error;
  EXPECT_FLOAT_EQ(scales->thrust, 3.4e38f);
  EXPECT_DOUBLE_EQ(scales->reach, 1e300);
  // Whole numbers in the JSON are accepted for floats: -2 and 7 are stored as integers there and
  // converted.
  EXPECT_EQ(scales->steps, (std::vector<float>{0.5f, -2.0f, 7.0f}));
}

TEST_F(ResourcesFixture, RootComesFromTheSettingThenTheEnvironment) {
  // Clears the root that SetUp gave, which would otherwise win over the environment variable.
  Resources::SetRoot({});
  const char* old = std::getenv("AERORIG_ASSETS_DIR");
  // Copied into a string at once, because the pointer from getenv may no longer hold the old value
  // after setenv.
  std::string saved = old ? old : "";
  setenv("AERORIG_ASSETS_DIR", (temp / "env-assets").c_str(), 1);
  EXPECT_EQ(Resources::Root(), temp / "env-assets");
  Resources::SetRoot(temp / "assets");
  EXPECT_EQ(Resources::Root(), temp / "assets");
  unsetenv("AERORIG_ASSETS_DIR");
  Resources::SetRoot({});
  // With neither a setting nor the variable, the root falls back to the assets folder of the
  // source tree named at compile time.
  EXPECT_EQ(Resources::Root(), std::filesystem::path(AERORIG_SOURCE_DIR) / "assets");
  // Puts the variable back for later tests in the same process. If it was unset before, the
  // unsetenv above has already restored that.
  if (old) setenv("AERORIG_ASSETS_DIR", saved.c_str(), 1);
}
