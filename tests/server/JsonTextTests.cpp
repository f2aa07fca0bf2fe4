#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/http/JsonText.hpp"

namespace Server {
namespace {

// Every character the library escapes, runs of plain text around them, text beyond ASCII and
// the empty text: each comes out as the library writes it, after what the buffer held.
TEST(JsonText, AStringIsWrittenAsTheJsonLibraryWritesIt) {
  const std::string cases[] = {"",
                               "plain text / with a slash",
                               "\"quoted\" and \\back\\slashed\\",
                               "\b\f\n\r\t",
                               std::string("\x00\x01\x1f\x7f end", 8),
                               "{\"items\":{\"a\":{\"name\":\"line\\nbreak\"}}}",
                               "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x80 \"mixed\"\n"};
  for (const std::string& text : cases) {
    std::string out = "before:";
    AppendJsonString(out, text);
    EXPECT_EQ(out, "before:" + nlohmann::json(text).dump()) << nlohmann::json(text).dump();
  }
}

TEST(JsonText, TextThatIsNoUtf8IsRefusedAsTheLibraryRefusesIt) {
  std::string out;
  EXPECT_THROW(AppendJsonString(out, "bad \xc3( byte"), nlohmann::json::type_error);
  EXPECT_THROW(AppendJsonString(out, "\xff"), nlohmann::json::type_error);
}

}  // namespace
}  // namespace Server
