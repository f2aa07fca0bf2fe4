/*
 * Drives LocalizationLookUp through its static calls while the test controls what the engine's
 * Localization knows. Most cases build a small JSON table, add it as a source, and then read terms
 * as text in the current language. Lookup and test meet in the fixture's engine: a language chosen
 * through the localization member decides the text that Get returns. The table has to be added
 * before the first read, and the console gathers the errors a case expects. The last case adds no
 * table and works with the shipped asset.
 */
#include "game/core/managers/LocalizationLookUp.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/localization/Localization.hpp"
#include "platform/engine/localization/LocalizationTable.hpp"

namespace {

using SKV::LocalizationLookUp;
using Term = LocalizationLookUp::Term;

class LocalizationLookUpTest : public EngineTests::EngineTest {
 protected:
  // A term table of the first three terms, in the table's order, with the texts of the
  // languages it lists.
  void AddTermTable(const char* languages) {
    nlohmann::json table = {{"languages", nlohmann::json::parse(languages)}, {"terms", nlohmann::json::array()}};
    const nlohmann::json terms = nlohmann::json::parse(R"([
        {"term": "Skvgame_APPLICATION_NAME", "texts": {"en": "Aerorig", "fr": "Aérorig"}},
        {"term": "Skvgame_Tutorial_TURNINGDIALOGUE0", "texts": {"en": "Turn", "fr": "Tourne"}},
        {"term": "Skvgame_Tutorial_TURNINGDIALOGUE1", "texts": {"en": "Turn again"}}])");
    // Taken by value, because the parsed list is const and each term's texts are replaced below.
    for (nlohmann::json term : terms) {
      nlohmann::json texts = nlohmann::json::object();
      // Keeps a text only if its language code is listed, so a table of French alone holds no
      // English text that could hide the missing language.
      for (const auto& language : table["languages"])
        if (term["texts"].contains(language["code"])) texts[language["code"].get<std::string>()] = term["texts"][language["code"]];
      term["texts"] = texts;
      table["terms"].push_back(term);
    }
    std::string error;
    auto source = Platform::LocalizationTable::FromJson(table, "GameTerms", &error);
    // Stops here when the table did not parse, so a null source is not added.
    ASSERT_TRUE(source) << error;
    localization.AddSource(source);
  }

  Platform::Localization& localization = Platform::Localization::Of(*engine);
};

TEST_F(LocalizationLookUpTest, TermsReadInTheCurrentLanguageAndFollowItsChange) {
  AddTermTable(R"([{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}])");
  EXPECT_EQ(LocalizationLookUp::Get(Term::Skvgame_Tutorial_TURNINGDIALOGUE0), "Turn");
  ASSERT_TRUE(localization.SetCurrentLanguage("French"));
  // Indices count from 0 in the table's language list: English is 0, French is 1.
  EXPECT_EQ(LocalizationLookUp::LangIndex(), 1);
  EXPECT_EQ(LocalizationLookUp::Get(Term::Skvgame_Tutorial_TURNINGDIALOGUE0), "Tourne");
  // Not translated yet: the table's first language stands in.
  EXPECT_EQ(LocalizationLookUp::Get(Term::Skvgame_Tutorial_TURNINGDIALOGUE1), "Turn again");
  EXPECT_TRUE(console.Errors().empty());
}

TEST_F(LocalizationLookUpTest, ALanguageTheTableLacksGivesEmptyTextsAndAnError) {
  AddTermTable(R"([{"name": "French", "code": "fr"}])");
  ASSERT_EQ(localization.currentLanguage(), "English");
  // The table lists French alone while the current language is still English, hence -1 and not a
  // fallback to French.
  EXPECT_EQ(LocalizationLookUp::LangIndex(), -1);
  EXPECT_EQ(LocalizationLookUp::Get(Term::Skvgame_APPLICATION_NAME), "");
  // LangIndex and Get both ran against the missing language, yet the list holds a single error.
  EXPECT_EQ(console.Errors(), std::vector<std::string>{
                                  "LocalizationLookUp: Current language not found or not set in the LanguageSource."});
}

TEST_F(LocalizationLookUpTest, ATermPastTheTableLogsItsNumber) {
  AddTermTable(R"([{"name": "English", "code": "en"}])");
  // The table ends at index 2. This term is the fifth of the enumeration, index 4, and that number
  // has to appear in the message.
  EXPECT_EQ(LocalizationLookUp::Get(Term::Skvgame_Tutorial_TURNINGDIALOGUE3), "");
  EXPECT_EQ(LocalizationLookUp::Get(static_cast<Term>(-1)), "");
  EXPECT_EQ(console.Errors(), (std::vector<std::string>{"LocalizationLookUp: Term index out of range: 4",
                                                         "LocalizationLookUp: Term index out of range: -1"}));
}

TEST_F(LocalizationLookUpTest, ARegionalLanguageReadsItsBaseLanguage) {
  AddTermTable(R"([{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}])");
  std::string error;
  // The second source makes fr-CA a known language but brings no terms, so the text can come only
  // from the plain French of the first table.
  localization.AddSource(Platform::LocalizationTable::FromJson(
      nlohmann::json::parse(R"json({"languages": [{"name": "French (Canada)", "code": "fr-CA"}], "terms": []})json"), "regional",
      &error));
  ASSERT_TRUE(localization.SetCurrentLanguage("fr-CA"));
  EXPECT_EQ(LocalizationLookUp::Get(Term::Skvgame_APPLICATION_NAME), "Aérorig");
}

// The shipped table holds every term, in the order of the enumeration.
TEST_F(LocalizationLookUpTest, TheShippedTableHoldsEveryTermInOrder) {
  auto table = Platform::LocalizationTable::Load(LocalizationLookUp::kSourceAsset);
  ASSERT_TRUE(table);
  // Enumerators count from 0, so the last one plus 1 is the number of terms. Adding a term to the
  // table or to the enumeration alone breaks this line or the name checks below.
  ASSERT_EQ(table->termCount(), static_cast<std::size_t>(Term::Skvgame_Settings_Notifications_MSG_SETTINGS) + 1);
  EXPECT_EQ(table->TermName(0), "Skvgame_APPLICATION_NAME");
  // A term from the middle is compared as well, since two shifts that cancel out would leave the
  // count and both ends intact.
  EXPECT_EQ(table->TermName(static_cast<std::size_t>(Term::Skvgame_MainMenu_UI_BUTTON_RACE)), "Skvgame_MainMenu_UI_BUTTON_RACE");
  EXPECT_EQ(table->TermName(static_cast<std::size_t>(Term::Skvgame_Settings_Notifications_MSG_SETTINGS)),
            "Skvgame_Settings_Notifications_MSG_SETTINGS");
  EXPECT_EQ(LocalizationLookUp::Get(Term::Skvgame_MainMenu_UI_BUTTON_RACE), "RACE");
  ASSERT_TRUE(localization.SetCurrentLanguage("Spanish"));
  EXPECT_EQ(LocalizationLookUp::Get(Term::Skvgame_MainMenu_UI_BUTTON_RACE), "CARRERA");
}

}  // namespace
