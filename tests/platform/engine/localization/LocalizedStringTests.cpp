/*
 * Checks that LocalizedString keeps a term and translates it at each read, so one object follows a
 * change of language.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/localization/LocalizedString.hpp"

using namespace Platform;

namespace {

class LocalizedStringTest : public EngineTests::EngineTest {};

TEST_F(LocalizedStringTest, ResolvesInTheCurrentLanguageWhenRead) {
  LocalizedString title("Tooltip Title");
  EXPECT_EQ(title.ToString(), "Tooltip Title");
  ASSERT_TRUE(Localization::Of(*engine).SetCurrentLanguage("fr"));
  EXPECT_EQ(title.ToString(), "Titre de l'info-bulle");
  ASSERT_TRUE(title.TryTranslation());

  EXPECT_FALSE(LocalizedString("No such term").TryTranslation()) << "unlike GetTranslation, not the term's name";
  // ToString turns a miss into an empty string, and a default-constructed object reads the same
  // way.
  EXPECT_EQ(LocalizedString("No such term").ToString(), "");
  EXPECT_EQ(LocalizedString().ToString(), "");
}

// Uses plain TEST instead of the fixture, so this test creates no engine; the same term does
// resolve in the test above.
TEST(LocalizedStringWithoutEngine, IsEmpty) {
  EXPECT_FALSE(LocalizedString("Tooltip Title").TryTranslation());
}

}  // namespace
