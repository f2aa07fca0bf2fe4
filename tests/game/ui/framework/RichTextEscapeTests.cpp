// Other players' names in rich text: tags show as typed and direction controls are dropped.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/ui/framework/RichTextEscape.hpp"

namespace {

TEST(RichTextEscape, TagsShowAsTypedAndDirectionControlsGo) {
  const std::pair<std::string, std::string> cases[] = {
      {"Juno", "Juno"},
      {"Zo\xC3\xAB", "Zo\xC3\xAB"},  // letters outside ASCII stay
      {"<b>Boss</b>", "<noparse><</noparse>b>Boss<noparse><</noparse>/b>"},
      {"x</color><size=300%>", "x<noparse><</noparse>/color><noparse><</noparse>size=300%>"},
      {"a\xE2\x80\xAEz", "az"},      // right-to-left override
      {"a\xE2\x81\xA6z\xE2\x81\xA9", "az"},  // left-to-right isolate and its end
      {"\xD8\x9C" "ali", "ali"},    // Arabic letter mark
      {"\xE2\x80\x8F" "x", "x"},    // right-to-left mark
      {"\xE2\x80\x94", "\xE2\x80\x94"},  // a dash shares the lead bytes and stays
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(SKV::UI::EscapeRichText(name), shown) << name;
}

}  // namespace
