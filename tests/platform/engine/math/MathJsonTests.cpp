/*
 * Checks the JSON form of the maths types and of structs whose fields are listed with the
 * AERORIG_JSON_FIELDS macros. An absent field keeps what the target held, while a field of the
 * wrong type throws JsonFieldError with its path. Both rules also hold inside nested structs and
 * lists.
 */
#include <gtest/gtest.h>

#include "platform/engine/MathTestSupport.hpp"
#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/math/MathJson.hpp"

using MathTest::Near;
using Platform::Color;
using Platform::JsonFieldError;
using Platform::Quaternion;
using Platform::Vector2;
using Platform::Vector3;
using Platform::Vector4;

TEST(MathJson, VectorsQuaternionsAndColoursAsObjects) {
  nlohmann::json j = Vector3(1, 2.5f, -3);
  EXPECT_EQ(j.dump(), R"({"x":1.0,"y":2.5,"z":-3.0})");
  EXPECT_TRUE(Near(j.get<Vector3>(), Vector3(1, 2.5f, -3)));
  EXPECT_TRUE(Near(nlohmann::json(Vector2(4, 5)).get<Vector2>(), Vector2(4, 5)));
  EXPECT_TRUE(nlohmann::json(Vector4(1, 2, 3, 4)).get<Vector4>() == Vector4(1, 2, 3, 4));
  Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_TRUE(nlohmann::json(q).get<Quaternion>() == q);
  // The keys come out as a, b, g, r because nlohmann's default object type sorts them by name.
  EXPECT_EQ(nlohmann::json(Color::red).dump(), R"({"a":1.0,"b":0.0,"g":0.0,"r":1.0})");
  EXPECT_TRUE(nlohmann::json(Color(0.1f, 0.2f, 0.3f, 0.4f)).get<Color>() == Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST(MathJson, MissingComponentsKeepWhatTheTargetHeld) {
  // get starts from a default vector, so absent components are 0. get_to below fills an existing
  // one, whose 1s survive.
  EXPECT_TRUE(Near(nlohmann::json::parse(R"({"y":7})").get<Vector3>(), Vector3(0, 7, 0)));
  Vector3 scale = Vector3::one;
  nlohmann::json::parse(R"({"x":2})").get_to(scale);
  EXPECT_TRUE(Near(scale, Vector3(2, 1, 1)));
  // A default Quaternion has w = 1, so the absent w does not become 0.
  EXPECT_TRUE(nlohmann::json::parse(R"({"y":0.5})").get<Quaternion>() == Quaternion(0, 0.5f, 0, 1));
  Color tint = Color::white;
  nlohmann::json::parse(R"({"g":0})").get_to(tint);
  EXPECT_TRUE(tint == Color(1, 0, 1, 1));
}

TEST(MathJson, WrongShapesNameTheComponent) {
  try {
    nlohmann::json::parse(R"({"x":1,"y":"up"})").get<Vector3>();
    // Without this the test would pass when nothing is thrown.
    FAIL() << "no error";
  } catch (const JsonFieldError& e) {
    EXPECT_EQ(e.path(), "y");
  }
  // Only the object form is accepted, even though an array of three numbers could be read as x, y,
  // z.
  EXPECT_THROW(nlohmann::json::parse("[1,2,3]").get<Vector3>(), JsonFieldError);
  EXPECT_THROW(nlohmann::json::parse("5").get<Color>(), JsonFieldError);
}

namespace JsonFieldsTest {

// The initialisers are the values expected for absent fields, so changing one here means changing
// the checks below.
struct Engine {
  float thrust = 12.5f;
  int count = 2;
};
// Stands in the struct's own namespace, where nlohmann's argument-dependent lookup finds
// conversion functions.
AERORIG_JSON_FIELDS(Engine, thrust, count);

struct Ship {
  std::string name = "Default";
  float maxSpeed = 40.0f;
  Vector3 scale = Vector3::one;
  Engine engine;
  std::vector<Engine> spares;
};
AERORIG_JSON_FIELDS(Ship, name, maxSpeed, scale, engine, spares);

class Secret {
 public:
  int Value() const { return m_value; }
  // Placed inside the class so that it can reach the private m_value, whose name is also the JSON
  // key.
  AERORIG_JSON_FIELDS_INTRUSIVE(Secret, m_value);

 private:
  int m_value = 9;
};

}  // namespace JsonFieldsTest

TEST(JsonFields, MissingFieldsKeepTheirDefaultsAtEveryDepth) {
  // The empty object in spares still creates one Engine, made of defaults. For scale only y
  // changes, and x and z stay 1 because Ship starts it at Vector3::one.
  auto ship = nlohmann::json::parse(R"({"maxSpeed":55,"scale":{"y":3},"engine":{"count":4},"spares":[{}]})")
                  .get<JsonFieldsTest::Ship>();
  EXPECT_EQ(ship.name, "Default");
  EXPECT_EQ(ship.maxSpeed, 55.0f);
  EXPECT_TRUE(Near(ship.scale, Vector3(1, 3, 1)));
  EXPECT_EQ(ship.engine.thrust, 12.5f);
  EXPECT_EQ(ship.engine.count, 4);
  ASSERT_EQ(ship.spares.size(), 1u);
  EXPECT_EQ(ship.spares[0].thrust, 12.5f);

  nlohmann::json written = ship;
  EXPECT_EQ(written["engine"]["count"], 4);
  EXPECT_EQ(written["scale"]["z"], 1.0f);
  EXPECT_EQ(nlohmann::json::parse(R"({"m_value":3})").get<JsonFieldsTest::Secret>().Value(), 3);
  EXPECT_EQ(nlohmann::json::object().get<JsonFieldsTest::Secret>().Value(), 9);
}

TEST(JsonFields, WrongTypeNamesTheFieldPath) {
  struct Case {
    const char* json;
    const char* path;
  };
  // Paths join field names with dots and leave out list positions, as in spares.count. In the
  // scale case both components are wrong and x is reported although z comes first in the text, so
  // the order of the text does not decide.
  const Case cases[] = {{R"({"maxSpeed":"fast"})", "maxSpeed"},
                        {R"({"engine":{"thrust":[1]}})", "engine.thrust"},
                        {R"({"scale":{"z":true,"x":"wide"}})", "scale.x"},
                        {R"({"engine":7})", "engine"},
                        {R"({"spares":[{"count":"two"}]})", "spares.count"},
                        {R"({"name":5})", "name"}};
  for (const auto& c : cases) {
    try {
      nlohmann::json::parse(c.json).get<JsonFieldsTest::Ship>();
      // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << "no error for " << c.json;
    } catch (const JsonFieldError& e) {
      EXPECT_EQ(e.path(), c.path) << e.what();
      // The message must carry the path too, since a log may show only what().
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
    }
  }
}
