/*
 * Runs the engine's Localization object through lookups, language changes and source loading. Its
 * fixture starts with one global source in English, French and Arabic, and tables built from
 * inline JSON are added beside it. The current language is state inside that object, so the order
 * of SetCurrentLanguage calls within a test matters. Refusals show up in return values, in the
 * error string or in the captured console entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.hpp"
#include "platform/engine/localization/Localization.hpp"

using namespace Platform;
using namespace EngineTests;

namespace {

class LocalizationTest : public EngineTest {
 protected:
  // Initialised from engine, so the base fixture must have created it by then; C++ constructs base
  // classes before members, which gives that order.
  Localization& localization = Localization::Of(*engine);

  // A refused table comes back as null. EXPECT_TRUE records the reason but does not stop, so the
  // caller still receives that null.
  static std::shared_ptr<const LocalizationTable> Table(const char* text, const char* name = "test") {
    std::string error;
    auto table = LocalizationTable::FromJson(nlohmann::json::parse(text), name, &error);
    EXPECT_TRUE(table) << error;
    return table;
  }
};

TEST_F(LocalizationTest, TheGlobalSourceLoadsWithItsDefaultLanguage) {
  ASSERT_EQ(localization.sources().size(), 1u);
  EXPECT_EQ(localization.currentLanguage(), "English");
  EXPECT_EQ(localization.currentLanguageCode(), "en");
  EXPECT_FALSE(localization.isRightToLeft());
  EXPECT_EQ(localization.GetTranslation("Tooltip Title"), "Tooltip Title");
  EXPECT_EQ(localization.GetTranslation("Language_names/Portuguese"), "Portuguese");
  EXPECT_EQ(localization.GetAllLanguages(), (std::vector<std::string>{"English", "French", "Arabic"}));
  // ASSERT is needed because the next line dereferences the pointer, and TermName gives null for a
  // number it does not have.
  ASSERT_TRUE(localization.TermName(0));
  EXPECT_EQ(*localization.TermName(0), "Tooltip Title");
  EXPECT_TRUE(console.entries().empty());
}

TEST_F(LocalizationTest, LookupsFollowTheLanguageAndFallBack) {
  // The gaps are deliberate cases: TRACK has an empty French text and no Arabic one, and
  // Only_French has no English text to fall back to.
  localization.AddSource(Table(R"({
    "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"},
                  {"name": "Arabic", "code": "ar", "rightToLeft": true}],
    "terms": [{"term": "Skvgame_Lobby_LABEL_LAPS", "texts": {"en": "Laps", "fr": "Tours", "ar": "لفات"}},
              {"term": "Skvgame_Lobby_LABEL_TRACK", "texts": {"en": "Track", "fr": ""}},
              {"term": "Only_French", "texts": {"fr": "Seulement"}}]})"));
  struct Case {
    const char* language;
    const char* term;
    std::optional<std::string> text;
  };
  const Case cases[] = {
      {"en", "Skvgame_Lobby_LABEL_LAPS", "Laps"},
      {"French", "Skvgame_Lobby_LABEL_LAPS", "Tours"},
      {"fr", "Skvgame_Lobby_LABEL_TRACK", "Track"},  // an empty text falls back to the default language
      {"ar", "Skvgame_Lobby_LABEL_TRACK", "Track"},
      {"en", "Only_French", std::nullopt},  // neither the language nor the default has it
      {"fr", "Only_French", "Seulement"},
      {"fr", "Tooltip Title", "Titre de l'info-bulle"},  // from the global source
      {"en", "Missing term", std::nullopt},
  };
  // A language may be given by name or by code, so "French" and "fr" select the same one.
  // Comparing optionals keeps "no translation" distinct from an empty text.
  for (const Case& c : cases) {
    ASSERT_TRUE(localization.SetCurrentLanguage(c.language));
    EXPECT_EQ(localization.TryGetTranslation(c.term), c.text) << c.language << " " << c.term;
  }
  // Unlike TryGetTranslation, a miss here hands back the term itself.
  EXPECT_EQ(localization.GetTranslation("Missing term"), "Missing term");
  // The loop left the language at "en", so Arabic is selected again for the checks below.
  ASSERT_TRUE(localization.SetCurrentLanguage("ar"));
  EXPECT_TRUE(localization.isRightToLeft());
  EXPECT_EQ(localization.currentLanguage(), "Arabic");
  // Numbered terms count the global source's list.
  EXPECT_EQ(localization.TryGetTranslation(std::size_t{4}), "الإنجليزية");
  EXPECT_FALSE(localization.TryGetTranslation(std::size_t{999}));
  EXPECT_EQ(localization.TermName(999), nullptr);
}

TEST_F(LocalizationTest, ChangingTheLanguageRaisesOnLocalizeOnlyOnAChange) {
  std::vector<std::string> seen;
  // The handler reads the language while the event is being raised, so the codes it records also
  // prove that the new language is already in place by then.
  localization.OnLocalize().Add([&] { seen.push_back(localization.currentLanguageCode()); });
  EXPECT_TRUE(localization.SetCurrentLanguage("fr"));
  EXPECT_TRUE(localization.SetCurrentLanguage("French"));  // the same language
  // An unknown language returns false and leaves French current, which makes the following "en" a
  // real change. Four calls therefore give two events: fr, then en.
  EXPECT_FALSE(localization.SetCurrentLanguage("Klingon"));
  EXPECT_TRUE(localization.SetCurrentLanguage("en"));
  EXPECT_EQ(seen, (std::vector<std::string>{"fr", "en"}));
  EXPECT_TRUE(console.Contains(LogType::Warning, "Klingon"));
  EXPECT_EQ(localization.currentLanguage(), "English");
}

TEST_F(LocalizationTest, BadSourcesAreRefusedWithTheReason) {
  // These are all valid JSON, so parse succeeds and the refusal comes from FromJson. Among the
  // cases are a language without a code, a repeated code, a repeated term, a text in an undeclared
  // language and terms given as an object.
  for (
      const char* bad :
      {R"({"languages": [{"name": "English"}]})",
       R"({"languages": [{"name": "English", "code": "en"}, {"name": "Other", "code": "en"}]})",
       R"({"languages": [{"name": "English", "code": "en"}], "terms": [{"term": "A"}, {"term": "A"}]})",
       R"({"languages": [{"name": "English", "code": "en"}], "terms": [{"term": "A", "texts": {"de": "x"}}]})",
       R"({"languages": [{"name": "English", "code": "en"}], "terms": {"A": "x"}})",
       R"({"terms": [{"term": "A", "texts": {"en": 5}}]})", R"("text")"}) {
    // Declared inside the loop, so a reason left by one case cannot satisfy the check for the
    // next.
    std::string error;
    EXPECT_EQ(LocalizationTable::FromJson(nlohmann::json::parse(bad), "bad", &error), nullptr) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  EXPECT_FALSE(localization.LoadSource("localization/NoSuchSource"));
  EXPECT_TRUE(console.Contains(LogType::Error, "NoSuchSource"));
  // A failed load must leave the source list as it was, with just the global source.
  EXPECT_EQ(localization.sources().size(), 1u);
}

}  // namespace
