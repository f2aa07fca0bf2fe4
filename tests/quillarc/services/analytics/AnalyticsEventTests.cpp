#include <gtest/gtest.h>

#include <map>
#include <string>

#include "quillarc/framework/LogCapture.hpp"
#include "quillarc/services/analytics/AnalyticsValidation.hpp"
#include "quillarc/services/analytics/EventCollection.hpp"
#include "quillarc/services/analytics/EventTypes.hpp"

using namespace Quillarc::Framework::Systems::Analytics;

TEST(EventCollection, TextFormIsCompactJsonAndEmptyHasNone) {
  EXPECT_EQ(EventCollection().ToJson(), std::nullopt);
  const EventCollection fromText(std::map<std::string, std::string>{{"gems", "x"}, {"gold", "12"}});
  ASSERT_EQ(fromText.Count(), 1u) << "a value that is no integer is left out";
  EXPECT_EQ(fromText.ToJson(), R"([{"id":"gold","amount":12}])");
  EventCollection added;
  added.Add(std::nullopt, 5);
  added.Add("b", -1);
  added.Add("a", 2);
  EXPECT_EQ(added.ToJson(), R"([{"id":"b","amount":-1},{"id":"a","amount":2}])") << "kept in the order added";
}

TEST(AnalyticsValidation, RulesReportTheirFailures) {
  struct Case {
    AnalyticsRule rule;
    AnalyticsValue value;
    std::optional<std::string> failure;
  } cases[] = {
      {AnalyticRequired{}, AnalyticsValue{}, "Required field not set"},
      {AnalyticRequired{}, AnalyticsValue{std::string()}, std::nullopt},
      {AnalyticLength{3}, AnalyticsValue{std::string("abcd")}, "String length of 4 is larger than max Length attribute setting of 3"},
      {AnalyticLength{3}, AnalyticsValue{std::string("\xC3\xA9t\xC3\xA9")}, std::nullopt},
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
  EXPECT_EQ(GenerateAttributeSchema(AnalyticLength{8}, AnalyticsFieldKind::Text),
            (std::map<std::string, std::string>{{"maxLength", "8"}}));
  EXPECT_EQ(GenerateAttributeSchema(AnalyticLength{8}, AnalyticsFieldKind::Collection),
            (std::map<std::string, std::string>{{"maxItems", "8"}}));
  EXPECT_TRUE(GenerateAttributeSchema(AnalyticRange{1, 2}, AnalyticsFieldKind::Text).empty());
}

TEST(EventTypes, NamesAndVersionsAreUniqueAndARepeatIsRefused) {
  QuillarcTests::LogCapture log;
  EXPECT_EQ(TypeUtility::FindEventTypes().size(), 22u);
  EXPECT_FALSE(TypeUtility::ValidateEventNames({{"SessionStart", 1}, {"RaceFinished", 1}, {"SessionStart", 1}}));
  EXPECT_EQ(log.Count("Duplicate event type found! (SessionStart1)"), 1u);
  EXPECT_TRUE(TypeUtility::ValidateEventNames({{"SessionStart", 1}, {"SessionStart", 2}}));
}
