/*
 * Checks the building blocks of analytics events on their own, with no service, queue or back-end
 * running. Collections are turned into JSON text, rules are run against single values and asked
 * for their schema entries, and type queries sort C++ types into numbers, dictionaries and
 * sequences. An empty optional means there is nothing to report: no JSON for an empty collection,
 * no failure for a value that passes, no descriptor for a type that is not an event. The tests
 * hand no state to one another, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>
#include <string>

#include "quillarc/framework/LogCapture.hpp"
#include "quillarc/services/analytics/AnalyticsValidation.hpp"
#include "quillarc/services/analytics/EventCollection.hpp"
#include "quillarc/services/analytics/EventTypes.hpp"
#include "quillarc/services/analytics/EconomyEvents.hpp"

using namespace Quillarc::Framework::Systems::Analytics;

TEST(EventCollection, TextFormIsCompactJsonAndEmptyHasNone) {
  // An empty collection gives no text at all rather than "[]", so a caller has to handle the empty
  // optional.
  EXPECT_EQ(EventCollection().ToJson(), std::nullopt);
  const EventCollection fromText(std::map<std::string, std::string>{{"gems", "x"}, {"gold", "12"}});
  ASSERT_EQ(fromText.Count(), 1u) << "a value that is no integer is left out";
  EXPECT_EQ(fromText.ToJson(), R"([{"id":"gold","amount":12}])");
  EventCollection added;
  // An entry without an id is skipped, which is why three calls leave two entries. "b" goes in
  // before "a" so that a collection sorted by id would fail the comparison.
  added.Add(std::nullopt, 5);
  added.Add("b", -1);
  added.Add("a", 2);
  EXPECT_EQ(added.ToJson(), R"([{"id":"b","amount":-1},{"id":"a","amount":2}])") << "kept in the order added";
}

TEST(AnalyticsValidation, RulesReportTheirFailures) {
  // One row is a rule, the value it meets and the exact failure text, or nullopt where the rule
  // accepts. Length is neither bytes nor characters: the second text row has 5 bytes but 3 units
  // and passes a limit of 3, while "a", a four-byte character and "b" make 1 + 2 + 1 = 4 and fail.
  // That literal is split before "b" because b is a hex digit and would otherwise join the escape.
  struct Case {
    AnalyticsRule rule;
    AnalyticsValue value;
    std::optional<std::string> failure;
  } cases[] = {
      {AnalyticRequired{}, AnalyticsValue{}, "Required field not set"},
      {AnalyticRequired{}, AnalyticsValue{std::string()}, std::nullopt},
      {AnalyticLength{3}, AnalyticsValue{std::string("abcd")}, "String length of 4 is larger than max Length attribute setting of 3"},
      {AnalyticLength{3}, AnalyticsValue{std::string("\xC3\xA9t\xC3\xA9")}, std::nullopt},
      // Counted in UTF-16 units: a character past U+FFFF is two, a broken sequence one.
      {AnalyticLength{3}, AnalyticsValue{std::string("a\xF0\x9F\x98\x80" "b")}, "String length of 4 is larger than max Length attribute setting of 3"},
      {AnalyticLength{3}, AnalyticsValue{std::string("ab\xF0\x9F")}, std::nullopt},
      {AnalyticLength{2}, AnalyticsValue{std::string("\xF8\x88")}, std::nullopt},
      {AnalyticLength{3}, AnalyticsValue{}, "Length attribute applied to unsupported type"},
      {AnalyticLength{0}, AnalyticsValue{EventCollection(std::map<std::string, std::int32_t>{{"a", 1}})},
       "Collection count of 1 is larger than max Length attribute setting of 0"},
      {AnalyticRange{1, 5}, AnalyticsValue{std::int32_t{6}}, "Integer value 6 out of range (1,5)"},
      {AnalyticRange{1, 5}, AnalyticsValue{std::int32_t{5}}, std::nullopt},
      {AnalyticRange{1, 5}, AnalyticsValue{2.5}, "Object is a float but min is an int"},
      {AnalyticRange{0.5, 1.5}, AnalyticsValue{std::int32_t{1}}, "Object is an int but min is a float"},
      {AnalyticRange{0.5, 1.5}, AnalyticsValue{2.0}, "Float value 2 out of range (0.5,1.5)"},
      {AnalyticRange{0.5, 1.5}, AnalyticsValue{}, "Range restriction cannot be applied to null value"},
      {AnalyticRange{0.5, 1.5}, AnalyticsValue{true}, "Range attribute does not support this type"},
  };
  for (const Case& c : cases) EXPECT_EQ(Validate(c.rule, c.value), c.failure);
  // The same limit is published under a different key for text than for a collection, so the field
  // kind has to be passed along with the rule.
  EXPECT_EQ(GenerateAttributeSchema(AnalyticLength{8}, AnalyticsFieldKind::Text),
            (std::map<std::string, std::string>{{"maxLength", "8"}}));
  EXPECT_EQ(GenerateAttributeSchema(AnalyticLength{8}, AnalyticsFieldKind::Collection),
            (std::map<std::string, std::string>{{"maxItems", "8"}}));
  // A range means nothing for text; the schema then gets no entry instead of an error.
  EXPECT_TRUE(GenerateAttributeSchema(AnalyticRange{1, 2}, AnalyticsFieldKind::Text).empty());
}

TEST(EventTypes, NamesAndVersionsAreUniqueAndARepeatIsRefused) {
  QuillarcTests::LogCapture log;
  EXPECT_EQ(TypeUtility::FindEventTypes().size(), 22u);
  // Only the name and version together must be unique. RaceFinished shares version 1 with
  // SessionStart and does not clash; the third entry repeats both parts, and the log line joins
  // them as "SessionStart1".
  EXPECT_FALSE(TypeUtility::ValidateEventNames({{"SessionStart", 1}, {"RaceFinished", 1}, {"SessionStart", 1}}));
  EXPECT_EQ(log.Count("Duplicate event type found! (SessionStart1)"), 1u);
  EXPECT_TRUE(TypeUtility::ValidateEventNames({{"SessionStart", 1}, {"SessionStart", 2}}));
}

// The kinds a catalogue and a schema ask about.
TEST(EventTypes, KindsAreToldApartAsTheCatalogueAndTheSchemaAskThem) {
  EXPECT_TRUE(TypeUtility::IsNumericType<std::uint8_t>());
  EXPECT_TRUE(TypeUtility::IsNumericType<std::int64_t>());
  EXPECT_TRUE(TypeUtility::IsNumericType<std::optional<std::uint16_t>>()) << "a nullable number is a number";
  EXPECT_TRUE(TypeUtility::IsNumericType<float>());
  EXPECT_TRUE(TypeUtility::IsNumericType<AnalyticsDecimal>());
  // The language counts bool as an arithmetic type, so it has to be excluded on purpose.
  EXPECT_FALSE(TypeUtility::IsNumericType<bool>());
  EXPECT_FALSE(TypeUtility::IsNumericType<std::string>());
  EXPECT_FALSE(TypeUtility::IsNumericType<std::optional<std::string>>());

  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument in two.
  EXPECT_TRUE((TypeUtility::IsDictionaryType<std::map<std::string, std::int32_t>>()));
  EXPECT_FALSE(TypeUtility::IsDictionaryType<std::vector<std::int32_t>>());
  EXPECT_FALSE((TypeUtility::IsArrayType<std::map<std::string, std::int32_t>>())) << "a map is no array";
  EXPECT_TRUE(TypeUtility::IsArrayType<std::vector<std::int32_t>>());
  EXPECT_TRUE(TypeUtility::IsArrayType<std::string>()) << "text is a sequence of characters";
  EXPECT_TRUE(TypeUtility::IsArrayType<int[3]>());
  EXPECT_FALSE(TypeUtility::IsArrayType<std::int32_t>());

  EXPECT_TRUE((std::is_same_v<TypeUtility::GetEnumeratedType<double[4]>, double>));
  EXPECT_TRUE((std::is_same_v<TypeUtility::GetEnumeratedType<std::vector<std::string>>, std::string>));
  EXPECT_TRUE((std::is_same_v<TypeUtility::GetEnumeratedType<std::map<std::string, std::int32_t>>, std::string>))
      << "a generic kind's first type argument";
  // A type with nothing to enumerate answers void, so callers can test for that instead of failing
  // to compile.
  EXPECT_TRUE((std::is_same_v<TypeUtility::GetEnumeratedType<std::int32_t>, void>));

  const auto descriptor = TypeUtility::GetAnalyticsAttribute<PackOpened>();
  ASSERT_TRUE(descriptor);
  EXPECT_EQ(descriptor->name, "PackOpened");
  EXPECT_EQ(descriptor->version, 1u);
  // A type that is part of an event but is not one itself has no descriptor.
  EXPECT_FALSE(TypeUtility::GetAnalyticsAttribute<EventCollection>());
}
