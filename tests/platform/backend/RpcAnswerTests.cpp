/*
 * Feeds hand-written JSON bodies to ReadRpcAnswer and checks the payload and id that come back, or
 * that ApiResponseException is thrown. One table holds bodies that must be read and one holds
 * bodies that must be refused. The last test builds a large body with the JSON library and expects
 * its payload back unchanged.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/backend/ApiResponseException.hpp"
#include "platform/backend/RpcAnswer.hpp"

namespace Platform::Backend {

TEST(RpcAnswer, ReadsEveryEnvelopeAsTheJsonLibraryWould) {
  struct Case {
    const char* body;
    const char* id;
    // A std::string rather than a char pointer, because one expected payload ends in a NUL byte;
    // its explicit length of 11 keeps that byte.
    std::string payload;
  };
  const Case cases[] = {
      {R"({"payload":"{\"items\":{}}"})", "RPC", R"({"items":{}})"},
      // Every escape, the ASCII ones by their code too.
      {R"({"payload":"\"\\\/\b\f\n\r\t\u0041\u007e\u0000"})", "RPC", std::string("\"\\/\b\f\n\r\tA~\0", 11)},
      // Past ASCII, written or escaped, and a surrogate pair.
      {"{\"payload\":\"caf\xc3\xa9\"}", "RPC", "caf\xc3\xa9"},
      {R"({"payload":"caf\u00e9 \ud83d\ude80"})", "RPC", "caf\xc3\xa9 \xf0\x9f\x9a\x80"},
      {" {\n \"id\" : \"OWN\" ,\t\"payload\" : \"x\" } \r\n", "RPC", "x"},
      {R"({"other":"a","payload":"b"})", "RPC", "b"},
      // A value that is no string comes as its JSON, a null or none as nothing.
      {R"({"payload":{"a":[1,2]}})", "RPC", R"({"a":[1,2]})"},
      {R"({"payload":null})", "RPC", ""},
      {R"({"payload":"x","count":3})", "RPC", "x"},
      {R"({})", "RPC", ""},
      {"", "RPC", ""},
      // A name given twice: the last one counts.
      {R"({"payload":"first","payload":"last"})", "RPC", "last"},
  };
  for (const auto& c : cases) {
    ApiRpc rpc = ReadRpcAnswer(c.body, c.id);
    EXPECT_EQ(rpc.payload, c.payload) << c.body;
    // An id in the body wins over the one passed in. Only the row containing OWN has one, so the
    // others must come back as "RPC".
    EXPECT_EQ(rpc.id, std::string(c.body).find("OWN") != std::string::npos ? "OWN" : c.id) << c.body;
  }
}

TEST(RpcAnswer, ABodyThatIsNoJsonObjectIsRefused) {
  for (const char* body : {R"({"payload":"x")", R"({"payload":"x"} trailing)", R"(["payload","x"])", R"("text")",
                           "{\"payload\":\"line\nbreak\"}", R"({"payload":"\q"})", R"({"payload":"\u12"})",
                           R"({"payload":"\ud83d"})", "{\"payload\":\"\xff\"}", R"({"payload" "x"})", R"({"payload":"x",})"})
    EXPECT_THROW(ReadRpcAnswer(body, "RPC"), ApiResponseException) << body;
}

TEST(RpcAnswer, ALargePayloadComesBackWhole) {
  nlohmann::json items = nlohmann::json::object();
  for (int i = 0; i < 500; ++i)
    items["card_" + std::to_string(i)] = {{"name", "Card \"" + std::to_string(i) + "\""}, {"count", "1"}, {"note", "a\\b\tc"}};
  // The payload is JSON inside a JSON string, so quotes and backslashes in the cards are escaped
  // twice; reading must undo exactly one layer.
  const std::string payload = nlohmann::json{{"items", items}}.dump();
  const std::string body = nlohmann::json{{"payload", payload}}.dump();
  EXPECT_EQ(ReadRpcAnswer(body, "RPC").payload, payload);
}

}  // namespace Platform::Backend
