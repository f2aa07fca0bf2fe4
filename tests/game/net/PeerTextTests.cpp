// What a peer's name looks like once this device shows it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/net/PeerText.hpp"

namespace {

TEST(PeerText, NamesLoseMarkupControlsAndDirectionChangesAndKeepTheRest) {
  struct Case {
    const char* name;
    std::string published;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"plain", "Bolt", "Bolt"},
      {"tags", "<b>Bolt</b>", "bBolt/b"},
      {"ASCII controls", "Bo\x01lt\n\x7F", "Bolt"},
      {"other scripts and emoji", "\xC3\x89lan \xE6\x98\x9F \xF0\x9F\x9A\x80", "\xC3\x89lan \xE6\x98\x9F \xF0\x9F\x9A\x80"},
      // U+202E right-to-left override: "Bolt" followed by a reversed "txt.exe".
      {"override", "Bolt\xE2\x80\xAE" "exe.txt", "Boltexe.txt"},
      {"every embedding and override", "\xE2\x80\xAA" "a\xE2\x80\xAB" "b\xE2\x80\xAC" "c\xE2\x80\xAD" "d\xE2\x80\xAE", "abcd"},
      {"every isolate", "\xE2\x81\xA6" "a\xE2\x81\xA7" "b\xE2\x81\xA8" "c\xE2\x81\xA9", "abc"},
      // Punctuation of the same block shares their first bytes and stays: a bullet, per mille, asterism.
      {"same block", "\xE2\x80\xA2\xE2\x80\xB0\xE2\x81\x82", "\xE2\x80\xA2\xE2\x80\xB0\xE2\x81\x82"},
      {"a control cut short at the end", "Bolt\xE2\x80", "Bolt\xE2\x80"},
  };
  for (const Case& c : cases) EXPECT_EQ(SKV::PeerText::DisplayName(c.published), c.shown) << c.name;
}

}  // namespace
