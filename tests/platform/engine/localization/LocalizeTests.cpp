/*
 * Checks that Localize writes its term's translation into the Text on the same object, filling
 * {[NAME]} placeholders from the LocalizationParamsManager beside it. The fixture adds the source
 * in its constructor, before any component looks up a term.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/localization/Localize.hpp"
#include "platform/engine/ui/Text.hpp"

using namespace Platform;
using namespace EngineTests;

namespace {

class LocalizeTest : public EngineTest {
 protected:
  LocalizeTest() {
    std::string error;
    Localization::Of(*engine).AddSource(LocalizationTable::FromJson(nlohmann::json::parse(R"({
      "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
      "terms": [{"term": "count", "texts": {"en": "{[N]} of {[MAX]}, {[N]} in", "fr": "{[N]} sur {[MAX]}"}}]})"),
                                                                     "test", &error));
  }
};

TEST_F(LocalizeTest, TheTermShowsWithEveryParameterFilledAndFollowsValuesAndLanguage) {
  GameObject& object = GameObject::Create("Label");
  auto& label = object.AddComponent<UI::Text>();
  auto& parameters = object.AddComponent<LocalizationParamsManager>();
  auto& text = object.AddComponent<Localize>();
  // The value is set before there is a term; SetTerm must still pick it up.
  parameters.SetParameterValue("N", "2");
  text.SetTerm("count");
  EXPECT_EQ(label.text(), "2 of {[MAX]}, 2 in") << "a parameter not set stays as written";
  parameters.SetParameterValue("MAX", "8");
  // Setting a parameter refreshes the label by itself, with no second SetTerm call.
  EXPECT_EQ(label.text(), "2 of 8, 2 in");
  ASSERT_TRUE(Localization::Of(*engine).SetCurrentLanguage("fr"));
  // Parameters outlive the language change: the French text "{[N]} sur {[MAX]}" is filled with the
  // same 2 and 8.
  EXPECT_EQ(text.Shown(), "2 sur 8");
  text.SetTerm("no/such/term");
  EXPECT_EQ(label.text(), "no/such/term") << "a missing translation shows as its term";
  // A value holding its own placeholder is not filled again.
  EXPECT_EQ(Localize::Fill("{[A]}{[A]}", {{"A", "{[A]}x"}}), "{[A]}x{[A]}x");
}

}  // namespace
